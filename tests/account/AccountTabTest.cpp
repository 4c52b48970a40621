/*
 * Runs the account tab inside the whole application against a simulated gateway whose customers,
 * price and failures the tests control. A test usually stores a customer and session, opens the
 * tab, and then taps or makes the tab appear again. The session has to be stored before openTab,
 * which launches the application, and a planned fault has to be in place before the request it
 * should answer. Outcomes are read from the tab's labels, the shared UserInfo and the number of
 * requests sent to each gateway path.
 */
#include "account/MineViewController.h"
#include "account/SecureViewController.h"
#include "market/PriceTitleView.h"
#include "tests/core/AppFixture.h"
#include "trading/CouponViewController.h"
#include "trading/MygoldsViewController.h"

#include "platform/kits/HighlightLabel.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

class AccountTab : public AppFixture {
protected:
    // Set by openTab and empty before it, so the helpers that read the tab need openTab first.
    std::shared_ptr<MineViewController> tab;

    // A customer with a stored session and these balances, restored at start-up.
    void storeCustomer(const json& balances, const std::string& phone = "13812345678") {
        // The gateway's answer supplies the token and user ID of the session, which the lines
        // below store together with the login flag and the phone number.
        json customer = control("POST", "/control/customers",
                                {{"phone", phone}, {"login", true}, {"balances", balances}});
        auto& defaults = driver->userDefaults();
        defaults.setBool(true, "isLogin");
        defaults.setObject(customer.value("token", ""), "token");
        defaults.setObject(customer.value("userid", ""), "userid");
        defaults.setObject(phone, "Telephone");
        defaults.synchronize();
    }
    // Requests of the home tab, shown first, are not counted.
    std::size_t homeMainPageRequests = 0;

    void openTab() {
        launch();
        // Counted after the launch but before the tab is selected, so later checks can separate
        // the tab's own requests from the home tab's.
        homeMainPageRequests = sent("customer/getMainPageData");
        ASSERT_TRUE(driver->selectTab("我的"));
        tab = app->m_mineCtr;
        driver->advance(0);
    }
    // Leaves the tab for the news tab (which asks the gateway nothing) and comes back: a new appearance.
    void reappear() {
        driver->selectTab("资讯");
        driver->selectTab("我的");
        driver->advance(0);
    }
    std::size_t sent(const std::string& path) { return gatewayRequests(path).size(); }
    std::string topClass() { return std::string(driver->topController()->className()); }
    bool tabBarHidden() { return app->m_TabBarCtr->isTabBarHidden(); }
    // The caption alone is not enough, since a logged-out tab also reads "领黄金". The moving
    // highlight is what marks a reward waiting for a logged-in customer.
    bool signPending() {
        return tab->_signBottomLable->text() == "领黄金" && tab->_signBottomLable->isHighlightMoving() &&
               tab->_leftView->isUserInteractionEnabled();
    }
    // Not the opposite of signPending: a logged-out tab satisfies neither.
    bool signTaken() {
        return tab->_signBottomLable->text() == "已签到" && !tab->_signBottomLable->isHighlightMoving() &&
               !tab->_leftView->isUserInteractionEnabled();
    }
    void tapRow(int section, int row) {
        tab->m_mineTableView->selectRowByUser({section, row});
        driver->advance(0);
    }
    void backToTab() {
        driver->frontNavigation()->popToRootViewController(false);
        driver->advance(0);
    }
};

TEST_F(AccountTab, LoggedOutItAsksNothingAndEveryEntryButAboutLeadsToLogin) {
    openTab();
    EXPECT_EQ(tab->loginInfoLabel->text(), "您还未登录");
    EXPECT_EQ(tab->_signBottomLable->text(), "领黄金");
    EXPECT_FALSE(tab->_signBottomLable->isHighlightMoving());
    EXPECT_EQ(tab->_goldBottomLable->text(), "0.00");
    // Without a session neither path is asked at all, not even by the home tab during the launch.
    EXPECT_EQ(sent("signIn/whetherSignIn"), 0u);
    EXPECT_EQ(sent("customer/getMainPageData"), 0u);
    EXPECT_TRUE(tab->navigationItem().hidesBackButton());
    EXPECT_TRUE(tab->titleView->showsPriceLabel());

    // The two panels open the login screen and leave the tab bar in place.
    for (auto panel : {tab->_leftView, tab->_rightView}) {
        // The panels are tapped in turn, with a return to the tab between them, because the login
        // screen covers the tab once it opens.
        ASSERT_TRUE(driver->tap(panel)) << driver->lastFailure();
        EXPECT_EQ(topClass(), "LoginViewController");
        EXPECT_FALSE(tabBarHidden());
        backToTab();
        EXPECT_EQ(tab->_goldBottomLable->text(), "0.00");
    }

    struct Row {
        int section, row;
        const char* opens;
    };
    // Covers the whole menu as section, row and expected screen. Unlike the two panels above, each
    // row hides the tab bar.
    const Row rows[] = {{0, 0, "LoginViewController"}, {1, 0, "LoginViewController"},
                        {1, 1, "LoginViewController"}, {1, 2, "LoginViewController"},
                        {1, 3, "LoginViewController"}, {2, 0, "AboutUsViewController"}};
    for (const auto& r : rows) {
        tapRow(r.section, r.row);
        EXPECT_EQ(topClass(), r.opens) << r.section << "," << r.row;
        EXPECT_TRUE(tabBarHidden());
        // The row must not stay selected once its screen has opened.
        EXPECT_FALSE(tab->m_mineTableView->indexPathForSelectedRow());
        backToTab();
    }
    // Row {1, 3} asks for the trade password state when a customer is logged in; here the login
    // screen comes first and no request goes out.
    EXPECT_EQ(sent("securitySettings/checkWhetherTradePassword"), 0u);
}

TEST_F(AccountTab, LoggedInItMasksTheNumberAndShowsTheFreshTotalAndAPendingSignIn) {
    storeCustomer({{"gold_active", "3.14159"}, {"gold_solid", "5"}});
    control("POST", "/control/price", {{"price", "960.25"}});
    openTab();

    EXPECT_EQ(tab->loginInfoLabel->text(), "138****5678已登录");
    // Built and shown at once: the query of the building (with the overlay) and of the appearance.
    EXPECT_EQ(sent("signIn/whetherSignIn"), 2u);
    // One request beyond those the home tab had already made.
    EXPECT_EQ(sent("customer/getMainPageData"), homeMainPageRequests + 1);
    EXPECT_TRUE(signPending());
    EXPECT_EQ(tab->_signBottomLable->highlightColor, ui::Color(1, 0.5, 0));
    auto shake = tab->_signBottomLable->layer().animationForKey("shake");
    ASSERT_TRUE(shake);
    // The shake is measured from the label's own resting position, 10 points to either side at the
    // same height.
    ui::Point at = tab->_signBottomLable->layer().position();
    EXPECT_EQ(shake->keyPath, "position");
    EXPECT_EQ(shake->fromValue, (ui::Point{at.x + 10, at.y}));
    EXPECT_EQ(shake->toValue, (ui::Point{at.x - 10, at.y}));
    EXPECT_EQ(shake->duration, 0.06);
    EXPECT_TRUE(shake->autoreverses);
    EXPECT_EQ(shake->repeatCount, 3);

    // The shared application of the main-page data.
    UserInfo& info = UserInfo::shared();
    // The current-gold balance is cut to four decimals, not rounded: 3.14159 becomes 3.1415, where
    // rounding would give 3.1416. The total below is formed from the full balance, 3.14159 + 5 =
    // 8.14159.
    EXPECT_EQ(info.m_gold_active, "3.1415");
    EXPECT_EQ(info.gold_all, "8.14159");
    EXPECT_EQ(info.m_gold_active_profit, "3.5%");
    EXPECT_EQ(info.m_nowGoldPrice.get(), "960.25");
    EXPECT_EQ(tab->_goldBottomLable->text(), "8.14159");
    EXPECT_EQ(info.m_nowGoldPriceLabel->text(), "960.25");
    EXPECT_TRUE(tab->titleView->showsPriceLabel());

    // The one price label goes with the tab that comes into view, and comes back.
    driver->selectTab("资讯");
    EXPECT_FALSE(tab->titleView->showsPriceLabel());
    // The label still has a window because it now sits on the news tab; it was moved, not removed.
    EXPECT_TRUE(info.m_nowGoldPriceLabel->window());
    // The news tab is already selected, so this makes only one new appearance: one more sign-in
    // query, from 2 to 3, and one more main-page request.
    reappear();
    EXPECT_TRUE(tab->titleView->showsPriceLabel());
    EXPECT_EQ(sent("signIn/whetherSignIn"), 3u);
    EXPECT_EQ(sent("customer/getMainPageData"), homeMainPageRequests + 2);
}

TEST_F(AccountTab, SigningInTakesTheRewardOnceAndAddsItToTheShownTotal) {
    storeCustomer({{"gold_active", "12.3456"}});
    openTab();
    ASSERT_TRUE(signPending());

    ASSERT_TRUE(driver->tap(tab->_leftView));
    ASSERT_EQ(sent("signIn/addSignIn"), 1u);
    // The entry changes as soon as the gateway has answered, while the alert is still open.
    EXPECT_TRUE(signTaken());
    auto alert = driver->frontAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "签到成功！您已获得0.01克黄金");
    EXPECT_EQ(alert->numberOfButtons(), 1);
    // Nothing floats before the alert is closed.
    EXPECT_EQ(tab->_animateLabel->alpha(), 0);
    // Recorded before the alert closes, because closing it moves the label away from this
    // position.
    ui::Point rest = tab->_animateLabel->center();

    // Closing the alert starts the floating reward 30 points above its resting place, fully
    // visible, and adds it to the shown total: 12.3456 + 0.01 = 12.3556.
    ASSERT_TRUE(driver->tapAlertButton("确定"));
    EXPECT_EQ(tab->_animateLabel->text(), "+0.01");
    EXPECT_EQ(tab->_animateLabel->alpha(), 1);
    EXPECT_EQ(tab->_animateLabel->center().y, rest.y - 30);
    EXPECT_EQ(tab->_goldBottomLable->text(), "12.3556");
    EXPECT_EQ(UserInfo::shared().gold_all, "12.3456"); // only the shown figure grows
    // The label fades out within the first half second and is back at its resting place after the
    // second, ready for another run.
    driver->advance(0.5);
    EXPECT_EQ(tab->_animateLabel->alpha(), 0);
    driver->advance(0.5);
    EXPECT_EQ(tab->_animateLabel->center(), rest);

    // The panel no longer takes taps; the next appearance asks the gateway, which says it is taken.
    driver->tap(tab->_leftView);
    // Still one request, so the tap on the disabled panel did not reach the gateway.
    EXPECT_EQ(sent("signIn/addSignIn"), 1u);
    reappear();
    EXPECT_TRUE(signTaken());
    // This figure now comes from a fresh gateway record, which agrees with the sum the tab had
    // worked out for itself.
    EXPECT_EQ(tab->_goldBottomLable->text(), "12.3556");
    EXPECT_EQ(control("GET", "/control/customers?phone=13812345678")["balances"]["gold_active"], "12.3556");
}

TEST_F(AccountTab, TheRewardIsAddedAtFourDecimalsRoundedDown) {
    struct Case {
        const char* shown;
        const char* reward;
        const char* total;
    };
    // The first and last sums fit within four decimals and stay exact. In the second, 1.00005 is
    // cut to 1.0000 and shown as "1".
    const Case cases[] = {
        {"12.3456", "0.1", "12.4456"},
        {"1", "0.00005", "1"},       // rounded down, trailing zeros dropped
        {"2.99999", "0.00009", "3"}, // 3.00008 cut to four decimals
        {"0.5", "0.25", "0.75"},
    };
    int customer = 0;
    for (const auto& c : cases) {
        restart();
        // The counter completes an eleven-digit number, 13912345670 to 13912345673, so each case
        // has a customer of its own with the balance it needs.
        storeCustomer({{"gold_active", c.shown}}, "1391234567" + std::to_string(customer++));
        // Replaces the gateway's answer to the sign-in, so the reward is the case's and not the
        // usual 0.01.
        fault({{"path", "signIn/addSignIn"}, {"respCode", 200}, {"body", {{"rewardG", c.reward}}}});
        openTab();
        ASSERT_EQ(tab->_goldBottomLable->text(), c.shown);
        ASSERT_TRUE(driver->tap(tab->_leftView));
        ASSERT_TRUE(driver->tapAlertButton("确定"));
        EXPECT_EQ(tab->_goldBottomLable->text(), c.total) << c.shown << " + " << c.reward;
        // The floating label shows the reward as the gateway sent it, even when it is too small to
        // change the total.
        EXPECT_EQ(tab->_animateLabel->text(), std::string("+") + c.reward);
    }
}

TEST_F(AccountTab, TheSignInStateFollowsTheGatewayAndAFailedQueryChangesNothing) {
    storeCustomer({{"gold_active", "1"}});
    // Opening the tab queries the state twice, once when it is built and once when it appears, so
    // the planned answer has to cover both.
    fault({{"path", "signIn/whetherSignIn"}, {"count", 2}, {"respCode", 200}, {"body", {{"isSign", "1"}}}});
    openTab();
    EXPECT_TRUE(signTaken());

    // Any value but "2" means taken; "2" flashes and shakes again.
    fault({{"path", "signIn/whetherSignIn"}, {"respCode", 200}, {"body", {{"isSign", "2"}}}});
    reappear();
    EXPECT_TRUE(signPending());
    EXPECT_TRUE(tab->_signBottomLable->layer().animationForKey("shake"));

    // Failed queries (a refusal, no connection) leave the state shown before.
    std::size_t toasts = toastTexts().size();
    fault({{"path", "signIn/whetherSignIn"}, {"respCode", 9999}, {"respMsg", "系统繁忙，请稍后再试"}});
    fault({{"path", "customer/getMainPageData"}, {"drop", true}});
    reappear();
    EXPECT_TRUE(signPending());
    EXPECT_EQ(tab->_goldBottomLable->text(), "1");
    // The two answers may come in either order.
    std::vector<std::string> shown = toastTexts();
    std::vector<std::string> latest(shown.begin() + static_cast<long>(toasts), shown.end());
    // Sorting both lists makes the comparison independent of the order in which the answers
    // arrive.
    std::sort(latest.begin(), latest.end());
    std::vector<std::string> expected{"系统繁忙，请稍后再试", "网络链接失败"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(latest, expected);

    // A refused sign-in leaves the entry pending; the customer may tap again.
    driver->advance(1.0);
    // The refusal answers only the first tap. The second gets the gateway's own answer and
    // succeeds, which is why two requests are counted at the end.
    fault({{"path", "signIn/addSignIn"}, {"respCode", 1050}, {"respMsg", "今日已签到"}});
    ASSERT_TRUE(driver->tap(tab->_leftView));
    EXPECT_TRUE(signPending());
    EXPECT_EQ(toastTexts().back(), "今日已签到");
    EXPECT_TRUE(driver->alerts().empty());
    driver->advance(1.0);
    ASSERT_TRUE(driver->tap(tab->_leftView));
    EXPECT_EQ(sent("signIn/addSignIn"), 2u);
    EXPECT_TRUE(signTaken());
}

TEST_F(AccountTab, TheGoldPanelHandsAFreshRecordToTheHoldings) {
    storeCustomer({{"gold_active", "2.5"}, {"gold_solid", "1"}});
    openTab();
    std::size_t before = sent("customer/getMainPageData");

    // With the connection dropped there is no fresh record, so the holdings screen does not open
    // and the account tab stays in front.
    fault({{"path", "customer/getMainPageData"}, {"drop", true}});
    ASSERT_TRUE(driver->tap(tab->_rightView));
    EXPECT_EQ(topClass(), "MineViewController");

    driver->advance(1.0);
    // A text no balance could produce, so any write to the label by the second tap would show up
    // in the last check.
    tab->_goldBottomLable->setText("shown");
    ASSERT_TRUE(driver->tap(tab->_rightView));
    // Both taps sent a request: the dropped one and the one that succeeded.
    EXPECT_EQ(sent("customer/getMainPageData"), before + 2);
    auto holdings = std::dynamic_pointer_cast<MygoldsViewController>(driver->topController());
    ASSERT_TRUE(holdings);
    EXPECT_TRUE(tabBarHidden());
    // The total handed over is the sum of both balances, 2.5 + 1 = 3.5.
    EXPECT_EQ(holdings->m_dic.value("gold_all", ""), "3.5");
    EXPECT_EQ(holdings->m_dic.value("gold_solid", ""), "1");
    EXPECT_EQ(UserInfo::shared().m_gold_active, "2.5");
    EXPECT_EQ(tab->_goldBottomLable->text(), "shown"); // the panel's figure is left alone here
}

TEST_F(AccountTab, LoggedInTheMenuOpensItsScreens) {
    storeCustomer({{"gold_active", "1"}});
    openTab();
    struct Row {
        int section, row;
        const char* opens;
    };
    // Row {1, 3} is left out because it first asks the gateway for the trade password state; the
    // next test covers it.
    const Row rows[] = {{0, 0, "YTInviteFriendsViewController"},
                        {1, 0, "OrderViewController"},
                        {1, 1, "CouponViewController"},
                        {1, 2, "AddressViewController"},
                        {2, 0, "AboutUsViewController"}};
    for (const auto& r : rows) {
        tapRow(r.section, r.row);
        EXPECT_EQ(topClass(), r.opens) << r.section << "," << r.row;
        EXPECT_TRUE(tabBarHidden());
        // The cast succeeds only for the coupon row, so the other rows skip this check.
        if (auto coupons = std::dynamic_pointer_cast<CouponViewController>(driver->topController())) {
            EXPECT_EQ(coupons->fromType, 1);
        }
        backToTab();
    }
}

TEST_F(AccountTab, TheSecurityCentreOpensWithTheTradePasswordStateOrNotAtAll) {
    storeCustomer({{"gold_active", "1"}});
    openTab();
    struct Case {
        const char* name;
        json plan; // null: the gateway's own answer (no trade password set)
        bool opens;
        std::optional<std::string> status;
    };
    // The codes are given once as a number and once as text, and both must reach the screen as
    // text. A missing status means that the gateway reported no trade password.
    const Case cases[] = {
        {"none set", nullptr, true, std::nullopt},
        {"set", {{"respCode", 6102}}, true, "6102"},
        {"frozen", {{"respCode", "6001"}, {"respMsg", "交易密码已冻结"}}, true, "6001"},
        {"no connection", {{"drop", true}}, false, std::nullopt},
    };
    for (const auto& c : cases) {
        if (!c.plan.is_null()) {
            // The cases are constant, so the path is added to a copy.
            json plan = c.plan;
            plan["path"] = "securitySettings/checkWhetherTradePassword";
            fault(plan);
        }
        tapRow(1, 3);
        auto secure = std::dynamic_pointer_cast<SecureViewController>(driver->topController());
        // An answer such as 6001 still opens the screen and is passed on to it; only the lost
        // connection keeps it closed.
        EXPECT_EQ(secure != nullptr, c.opens) << c.name;
        if (secure) {
            EXPECT_EQ(secure->DealPWStatus, c.status) << c.name;
            EXPECT_TRUE(tabBarHidden());
        }
        backToTab();
        driver->advance(1.0);
    }
    // One request for each of the four cases, so the state is asked for at every opening and not
    // remembered from the last one.
    EXPECT_EQ(sent("securitySettings/checkWhetherTradePassword"), 4u);
}

TEST_F(AccountTab, AForcedUpdateAlertOfTheTabStillOpensTheUpdateAddress) {
    storeCustomer({{"gold_active", "1"}});
    fault({{"path", "signIn/whetherSignIn"},
           {"respCode", 700},
           {"body", {{"dowUrl", "https://store.example/gold"}}}});
    openTab();
    auto alert = driver->frontAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), 10001);
    // Buttons can be tapped by position as well as by title; this is the first one.
    ASSERT_TRUE(driver->tapAlertButton(0));
    EXPECT_EQ(driver->openedURLs().back(), "https://store.example/gold");
    // Closing this alert must not be mistaken for closing the sign-in alert, so no reward floats
    // up and the total stays as it was.
    EXPECT_EQ(tab->_animateLabel->alpha(), 0);
    EXPECT_EQ(tab->_animateLabel->text(), "");
    EXPECT_EQ(tab->_goldBottomLable->text(), "1");
}

TEST_F(AccountTab, ALogoutElsewhereShowsAsLoggedOutAtTheNextAppearance) {
    storeCustomer({{"gold_active", "1"}});
    openTab();
    ASSERT_EQ(tab->_goldBottomLable->text(), "1");
    // Only the shared flag changes, and nothing notifies the tab. It picks up the new state when
    // it next appears.
    UserInfo::shared().m_isLogin = false;
    std::size_t queries = sent("signIn/whetherSignIn");
    reappear();
    EXPECT_EQ(tab->loginInfoLabel->text(), "您还未登录");
    EXPECT_EQ(tab->_goldBottomLable->text(), "0.00");
    EXPECT_EQ(tab->_signBottomLable->text(), "领黄金");
    EXPECT_FALSE(tab->_signBottomLable->isHighlightMoving());
    // The panel still takes taps when logged out, as it then leads to the login screen.
    EXPECT_TRUE(tab->_leftView->isUserInteractionEnabled());
    EXPECT_EQ(sent("signIn/whetherSignIn"), queries);
}

TEST_F(AccountTab, AShortNumberIsShownUnmasked) {
    // The first three digits stay and the next four become stars. Seven digits are the shortest
    // number that can be masked, leaving nothing after the stars; six digits or an empty text come
    // back unchanged.
    EXPECT_EQ(MineViewController::maskedPhone("13800138000"), "138****8000");
    EXPECT_EQ(MineViewController::maskedPhone("1234567"), "123****");
    EXPECT_EQ(MineViewController::maskedPhone("123456"), "123456");
    EXPECT_EQ(MineViewController::maskedPhone(""), "");
}

} // namespace
