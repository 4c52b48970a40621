#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace kits {
class RefreshHeader;
}
namespace ui {
class SegmentedControl;
}
class PriceTitleView;

// The delivery tab's root: the physical-gold products of the gateway, split on the device into three
// kinds by a segmented control. A row opens the product for a logged-in customer, else the login.
// The bar shows the live gold price and no buttons.
class GetGoldViewController : public BaseViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
public:
    static constexpr const char* kPath = "customer/getGoldList";
    static constexpr const char* kCellIdentifier = "mineCell";
    static constexpr double kRowHeight = 80;

    std::string_view className() const override { return "GetGoldViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void initUI();
    void initNav();
    void gotoLoginVC();
    void segAction();

    int numberOfRows(ui::TableView& tableView, int section) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    // The "productType" a segment shows: "2" standard, "1" cultural, "3" others.
    static std::string productTypeForSegment(int segment);

    std::shared_ptr<ui::TableView> m_getGoldTableView;
    std::shared_ptr<PriceTitleView> _titleView;
    std::shared_ptr<ui::SegmentedControl> _segCtr;
    std::shared_ptr<kits::RefreshHeader> _header;
    // Every entry of the last successful answer, and those of the selected kind.
    nlohmann::json _dataSArr = nlohmann::json::array();
    nlohmann::json _teamArr = nlohmann::json::array();

private:
    void requestList();
    std::shared_ptr<ui::TableViewCell> makeCell();
};
