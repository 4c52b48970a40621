#pragma once

#include "core/PagedListViewController.h"

#include <memory>

namespace kits {
class RefreshFooter;
}

// The delivery-order list "我的订单", ten orders a page: pull down for the first page, pull up for the
// next one; a row opens the order's detail.
class OrderViewController : public PagedListViewController {
public:
    static constexpr const char* kPath = "person/orderList";
    static constexpr int kPageSize = 10;

    std::string_view className() const override { return "OrderViewController"; }

    void viewDidLoad() override;
    void initUI();
    ~OrderViewController() override;

    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    std::shared_ptr<kits::RefreshFooter> footer;
    // The page the last pull-up asked for; 1 after the first page.
    int pageNum = 1;

private:
    void requestFirstPage();
    void requestNextPage();
    void nextPageArrived(bool success, const nlohmann::json& data);
};
