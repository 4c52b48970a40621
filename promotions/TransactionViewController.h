#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace ui {
class Label;
}

class PacketTabs;

// "我的红包": the packets the customer sent ("发出的红包") and received ("收到的红包") on two pages,
// under a header with the page's total grams and number of packets. A sent packet opens its detail.
class TransactionViewController : public BaseViewController,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate {
public:
    static constexpr int kSentTableTag = 100;
    static constexpr int kReceivedTableTag = 101;

    TransactionViewController();
    ~TransactionViewController() override;
    std::string_view className() const override { return "TransactionViewController"; }

    void viewDidLoad() override;
    void _initSubViews();
    // Loads the sent page and the received page.
    void loadData();
    void getLoadData();
    void buttonAction(int page);
    void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& scrollView) override;
    int numberOfRows(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    nlohmann::json m_redPackstList = nlohmann::json::array();
    nlohmann::json _redPackstList = nlohmann::json::array();
    int pageWhich = 0;
    // The last "totalGold" of each page, as the gateway gave it.
    std::optional<std::string> _sumNumber;
    std::optional<std::string> _getSumNumber;
    std::shared_ptr<ui::View> _headerView;
    std::shared_ptr<ui::Label> _sumGiveLable;
    std::shared_ptr<ui::Label> _sumWeightLable;
    std::shared_ptr<ui::Label> _unitLable;
    std::shared_ptr<ui::Label> _sumCountLable;
    std::unique_ptr<PacketTabs> tabs;

private:
    void addHeader();
    void switchTo(int page, bool scroll);
    void pageArrived(int page, bool success, const nlohmann::json& data);
    // Shows a page's own total and count in the header, once that page has loaded.
    void showHeader(int page);
    std::shared_ptr<ui::TableView> table(int page) const;

    // The sent list's totals stand in one column: before the chevron when any of them would reach it.
    bool m_sentWeightsBeforeChevron = false;
};
