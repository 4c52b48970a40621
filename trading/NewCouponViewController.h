/*
 * Declares a tabbed list screen that serves as data source and delegate for its own tables. One
 * set of row methods answers for them all, and the table passed into each call is what tells them
 * apart.
 */
#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <vector>

namespace ui {
// Naming the type is enough here, since the header only refers to it and holds it through shared
// pointers.
class Button;
}

// The older three-tab coupon page "优惠券": the tabs "未使用", "已使用" and "已过期" over a pager of
// three tables of fixed sample coupons. It sends no request.
class NewCouponViewController : public BaseViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
public:
    // The starting tags lie 100 apart, so numbers counted up from one start stay clear of the next
    // for up to 100 views.
    static constexpr int kFirstButtonTag = 100;
    static constexpr int kPagerTag = 200;
    static constexpr int kFirstTableTag = 300;
    static constexpr double kMoveSeconds = 0.35;

    std::string_view className() const override { return "NewCouponViewController"; }

    void viewDidLoad() override;
    void TopButtonAction(ui::Button& button);

    int numberOfRows(ui::TableView& tableView, int section) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    int pageWhich = 0;
    std::vector<std::shared_ptr<ui::Button>> buttons;
    std::shared_ptr<ui::View> followView;
    std::shared_ptr<ui::ScrollView> scrollView;

private:
    void _initSubViews();
};
