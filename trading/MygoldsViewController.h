#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {
class Button;
}

// "我的黄金": the holdings record the opener hands over (the main-page data): the total, yesterday's and
// the accumulated profit, and the rows of current, fixed-term and frozen gold, with entries to the
// records, the fixed-term holdings, the profit list, selling and buying. It asks the gateway for nothing
// and fills its texts once, when its view is built.
class MygoldsViewController : public BaseViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
public:
    static constexpr int kSellTag = 1000;
    static constexpr int kBuyTag = 1001;
    static constexpr int kNoCardAlertTag = 10000;

    std::string_view className() const override { return "MygoldsViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // 卖金 (tag 1000) and 买金 (tag 1001).
    void sellBtnClick(int tag);
    void profitAllBtnClick();
    void alertView(ui::AlertView& alert, int buttonIndex) override;

    int numberOfRows(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    // The main-page record; read keys: gold_all, profit_yes, profit_all, gold_active, gold_solid,
    // gold_freeze (gram texts). A missing one shows "0".
    nlohmann::json m_dic;
    std::vector<std::string> dataList;

private:
    void buildHeader(double width, double scale);
    void buildBottomBar(double width, double height);
    std::shared_ptr<ui::Button> bottomButton(const ui::Rect& frame, const std::string& title,
                                             const ui::Color& color, int tag);
    std::string figure(const char* key) const;
    void pushHidingTabBar(const std::shared_ptr<ui::ViewController>& screen);

    std::shared_ptr<ui::TableView> m_tableView;
    std::weak_ptr<ui::AlertView> m_noCardAlert;
    double m_scale = 1;
};
