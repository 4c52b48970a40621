#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"

#include <memory>

namespace kits {
class RefreshHeader;
}

// "我的定期金": every fixed-term holding of the customer ("customer/getMySoildGoldList", one answer),
// each with its product, yield, term, grams held and expected interest; pull-down reloads.
class RegularGoldViewController : public BaseViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
public:
    static constexpr const char* kPath = "customer/getMySoildGoldList";

    std::string_view className() const override { return "RegularGoldViewController"; }

    void viewDidLoad() override;
    void addHeader();
    void getData();

    int numberOfRows(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    std::shared_ptr<ui::TableView> m_tableView;
    // The holdings of the last successful answer.
    nlohmann::json m_dataList = nlohmann::json::array();
    std::shared_ptr<kits::RefreshHeader> m_header;

private:
    void holdingsArrived(bool success, const nlohmann::json& data);
    std::shared_ptr<ui::TableViewCell> makeCell(double width);
};
