#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"

#include <memory>
#include <string>
#include <vector>

namespace kits {
class HighlightLabel;
}
namespace ui {
class Label;
}
class PriceTitleView;

// The account tab "我的": the login state with the masked mobile number, the daily sign-in that
// rewards gold (flashing and shaking while today's reward is still to be taken), the total gold, and a
// menu into invitations, delivery orders, coupons, addresses, the security centre and the about page.
// Each appearance with a session asks the gateway for the sign-in state and for the main-page data,
// which it applies to the session object. Entries that need a session open the login screen when
// there is none.
class MineViewController : public BaseViewController,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate {
public:
    static constexpr double kPanelHeight = 50;
    static constexpr double kRowHeight = 45;

    std::string_view className() const override { return "MineViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Building.
    void initUI();
    void initNav();

    // Requests: the sign-in state (with the overlay or without), the sign-in itself.
    void signLoadData(bool withHUD);
    void seccressLoadData();

    // Taps on the two panels.
    void signTapAction();
    void goldTapped();
    // Pushes the login screen with the tab bar hidden.
    void gotoLoginVC();
    // Moves the view 10 points right and left of its place, three times.
    void shakeAnimationForView(const std::shared_ptr<ui::View>& view);

    // The reward alert's button.
    void alertView(ui::AlertView& alert, int buttonIndex) override;

    // The menu.
    int numberOfSections(ui::TableView& table) override;
    int numberOfRows(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table,
                                                  const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& table, const ui::IndexPath& indexPath) override;
    double heightForHeader(ui::TableView& table, int section) override;
    std::shared_ptr<ui::View> viewForHeader(ui::TableView& table, int section) override;
    void didSelectRow(ui::TableView& table, const ui::IndexPath& indexPath) override;

    // The mobile number with its characters 4 to 7 replaced by "****" (a number too short for the
    // mask is shown as it is).
    static std::string maskedPhone(const std::string& phone);

    std::shared_ptr<PriceTitleView> titleView;
    std::shared_ptr<ui::Label> loginInfoLabel;
    std::shared_ptr<ui::View> _leftView;
    std::shared_ptr<ui::View> _rightView;
    std::shared_ptr<kits::HighlightLabel> _signBottomLable;
    std::shared_ptr<ui::Label> _goldBottomLable;
    std::shared_ptr<ui::Label> _animateLabel;
    std::string _signInStrGold;
    std::vector<std::string> arrOne;
    std::shared_ptr<ui::TableView> m_mineTableView;

private:
    std::shared_ptr<MineViewController> me();
    void buildHeader(double width);
    void buildSignPanel(double width, double top);
    void buildGoldPanel(double width, double top);
    void buildMenu(double width, double top);
    void showLoggedOut();
    void showLoggedIn();
    void loadMainPageData();
    void showSignState(const nlohmann::json& body);
    void showSignTaken();
    void signedIn(const nlohmann::json& body);
    void floatReward();
    void openHoldings(const nlohmann::json& record);
    void openSecurityCentre();
    void pushHidingTabBar(const std::shared_ptr<ui::ViewController>& screen);
    void pushLoginKeepingTabBar();

    // The reward alert standing now, told apart from the request channel's alerts.
    std::shared_ptr<ui::AlertView> m_rewardAlert;
};
