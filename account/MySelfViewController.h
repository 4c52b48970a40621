#pragma once

#include "core/BaseViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace kits {
class HighlightLabel;
}
namespace ui {
class Button;
class Label;
class ScrollView;
} // namespace ui
class PriceTitleView;

// The older account tab, which no screen opens: the account tab's work (login state, daily sign-in,
// total gold) in a scrolling page with a header, a gold and cash area and a grid of nine entries.
class MySelfViewController : public BaseViewController {
public:
    // The grid buttons are tagged from here on, in reading order.
    static constexpr int kGridTagBase = 10000;
    static constexpr int kSignInTag = kGridTagBase;

    std::string_view className() const override { return "MySelfViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Building: the page, the grid, the navigation bar.
    void initWithSubViews();
    void _centerButtonViews();
    void initNav();

    // Taps.
    void accountTapAction();
    void messageTapAction();
    void buttonAction(int tag);
    // The reward alert's button.
    void alertView(ui::AlertView& alert, int buttonIndex) override;

    std::shared_ptr<PriceTitleView> titleView;
    std::shared_ptr<ui::Label> loginInfoLabel;
    std::shared_ptr<kits::HighlightLabel> _signBottomLable;
    std::shared_ptr<ui::Label> _goldBottomLable;
    std::string _signInStrGold;
    std::shared_ptr<ui::ScrollView> _ScrollView;
    std::shared_ptr<ui::Label> _userPhoneLable;
    std::shared_ptr<ui::View> _subView;
    std::shared_ptr<ui::Label> _moneyBottomLable;
    std::shared_ptr<ui::View> _bg_View;
    std::vector<std::string> _btnNameArr;
    std::shared_ptr<ui::Button> _btn;

private:
    std::shared_ptr<MySelfViewController> me();
    std::shared_ptr<ui::View> buildHeader(double width);
    void buildGoldArea(double width, double top);
    void addTapAction(const std::shared_ptr<ui::View>& view, void (MySelfViewController::*action)());
    void signLoadData(bool withHUD);
    void showSignState(const nlohmann::json& body);
    void showSignTaken();
    void signIn();
    void signedIn(const nlohmann::json& body);
    void loadMainPageData();
    void push(const std::shared_ptr<ui::ViewController>& screen, bool hidingTabBar = true);

    std::shared_ptr<ui::AlertView> m_rewardAlert;
};
