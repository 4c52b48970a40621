#pragma once

#include "core/PagedListViewController.h"
#include "delivery/AddressViewControllerDelegate.h"

#include <memory>
#include <string>

// The delivery-address list "我的地址": the customer's addresses from the gateway, reloaded on every
// appearance. As a picker (`chooseAddress`) a row hands its address to the delegate and pops; as the
// plain list it opens the address's detail. "新增" opens the new-address form.
class AddressViewController : public PagedListViewController {
public:
    static constexpr const char* kPath = "person/addressList";
    static constexpr int kSeparatorTag = 100;
    static constexpr int kAddressLabelTag = 101;
    static constexpr double kTallRowHeight = 95;
    static constexpr double kRowHeight = 70;

    std::string_view className() const override { return "AddressViewController"; }

    void viewDidLoad() override;
    void initUI();
    void viewWillAppear(bool animated) override;
    void rightbtnPressed();

    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    // Whether an address text needs more than one 21-point line in the row's width.
    static bool isTall(const std::string& address);

    // Set when an order picks an address from the list.
    bool chooseAddress = false;
    std::weak_ptr<AddressViewControllerDelegate> delegate;

private:
    // There is no paging: the list always shows what page 1 returns.
    void requestList();
};
