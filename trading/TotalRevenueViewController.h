#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"

#include <memory>

namespace kits {
class RefreshFooter;
class RefreshHeader;
} // namespace kits

// "总收益": the customer's profit entries day by day ("customer/getProfitList", twenty a page), with
// pull-down to reload from page 1 and pull-up for the next page.
class TotalRevenueViewController : public BaseViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
public:
    static constexpr const char* kPath = "customer/getProfitList";

    std::string_view className() const override { return "TotalRevenueViewController"; }

    void viewDidLoad() override;
    // Asks for page `page_`.
    void getData();
    void headerRefreshing();
    void footerRefreshing();

    int numberOfRows(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    std::shared_ptr<ui::TableView> m_tableView;
    // The entries shown: {"time", "value"}.
    nlohmann::json m_dataList = nlohmann::json::array();
    // The page last asked for, never below 1.
    int page_ = 1;
    // True while the request in flight reloads from page 1.
    bool isRefreshOrLoad_ = false;
    std::shared_ptr<kits::RefreshHeader> header_;
    std::shared_ptr<kits::RefreshFooter> footer_;

private:
    void answerArrived(bool refresh, bool success, const nlohmann::json& data);
    void stepPageBack();
};
