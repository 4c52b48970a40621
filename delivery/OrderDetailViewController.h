#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

class MyScrollView;

// One delivery order "订单详情": its progress steps, the product with what was paid, and the receiver.
// It loads once; on a failure it stays empty.
class OrderDetailViewController : public BaseViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
public:
    static constexpr const char* kPath = "person/orderDetail";

    std::string_view className() const override { return "OrderDetailViewController"; }

    void viewDidLoad() override;
    void initUI();

    int numberOfRows(ui::TableView& tableView, int section) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    double heightForHeader(ui::TableView& tableView, int section) override;
    double heightForFooter(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    // The order to show, set by the list.
    std::string oId;

    std::shared_ptr<MyScrollView> scroll;
    std::shared_ptr<ui::TableView> progressTable;
    nlohmann::json dataDic = nlohmann::json::object();
    nlohmann::json tableDataSource = nlohmann::json::array();

private:
    double addProductPanel(double top, double width);
    double addReceiverPanel(double top, double width);
};
