#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace kits {
class RefreshFooter;
class RefreshHeader;
} // namespace kits

// The delivery-order list "我的订单", ten orders a page: pull down for the first page, pull up for the
// next one; a row opens the order's detail.
class OrderViewController : public BaseViewController,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate {
public:
    static constexpr const char* kPath = "person/orderList";
    static constexpr int kPageSize = 10;

    std::string_view className() const override { return "OrderViewController"; }

    void viewDidLoad() override;
    void initUI();
    ~OrderViewController() override;

    int numberOfRows(ui::TableView& tableView, int section) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    std::shared_ptr<ui::TableView> tableView;
    nlohmann::json dataSArr = nlohmann::json::array();
    std::shared_ptr<kits::RefreshHeader> header;
    std::shared_ptr<kits::RefreshFooter> footer;
    // The page the last pull-up asked for; 1 after the first page.
    int pageNum = 1;

private:
    void requestFirstPage();
    void requestNextPage();
};
