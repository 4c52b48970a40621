#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"

#include <memory>
#include <string>

namespace kits {
class RefreshFooter;
class RefreshHeader;
} // namespace kits

// "活期金交易记录": the customer's current-gold movements ("customer/getMyActiveGoldList", twenty a
// page, newest first), pull-down reloading page 1 and pull-up appending the next page. A sale (type
// code "HTM") opens its detail.
class CurrentGoldViewController : public BaseViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
public:
    static constexpr const char* kPath = "customer/getMyActiveGoldList";
    static constexpr const char* kSaleTypeCode = "HTM";

    std::string_view className() const override { return "CurrentGoldViewController"; }

    void viewDidLoad() override;
    void addHeader();
    // Reloads page 1.
    void getData();
    // Appends page `_pageNum` + 1.
    void footerGetData();
    // The "返回" button of type "1": back to the navigation root.
    void leftbtnPressed();

    int numberOfRows(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    // "1" replaces the back button by one that returns to the navigation root.
    std::string type;
    std::shared_ptr<ui::TableView> m_tableView;
    // The records loaded so far, in answer order.
    nlohmann::json m_dataList = nlohmann::json::array();
    // The last page appended by a pull-up; 1 whenever a reload starts.
    int _pageNum = 1;
    std::shared_ptr<kits::RefreshHeader> m_header;
    std::shared_ptr<kits::RefreshFooter> m_footer;

private:
    void firstPageArrived(bool success, const nlohmann::json& data);
    void nextPageArrived(bool success, const nlohmann::json& data);
    void installRootBackButton();
    void addColumnHeader(double width);
    std::shared_ptr<ui::TableViewCell> makeCell(double width);
};
