/*
 * Checks the older account tab and the screens reached from it: what it shows logged in and logged
 * out, where its grid cells lead, and how the account and message pages go on. openOlderTab()
 * starts the app, shows the live account tab first, records how many requests that caused, and
 * then pushes the older page over it. Tests tap through the driver, look at the top controller and
 * pop back before the next tap. Request counts run from the launch, so some checks are made
 * against the recorded numbers.
 */
#include "account/MyAccountViewController.h"
#include "account/MySelfViewController.h"
#include "account/MymessageViewController.h"
#include "account/SecureViewController.h"
#include "market/PriceTitleView.h"
#include "promotions/InviteFriendsViewController.h"
#include "tests/core/AppFixture.h"

#include "platform/kits/HighlightLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace {

// No screen opens the older account tab: the tests push it onto the account tab's navigation.
class OlderAccountScreens : public AppFixture {
protected:
    // Set by openOlderTab(). The tests read its labels directly and pop back to it.
    std::shared_ptr<MySelfViewController> page;
    // Requests of the tabs shown before the older tab.
    std::size_t shownBefore = 0;
    std::size_t queriedBefore = 0;

    // The order matters: the session is stored before the launch that restores it, and the counts
    // are taken after the live tab has sent its own requests but before the older page exists.
    // Whatever is added later belongs to the older page.
    void openOlderTab(bool loggedIn) {
        if (loggedIn) storeLoggedInCustomer("13912345678");
        launch();
        ASSERT_TRUE(driver->selectTab("我的"));
        shownBefore = sent("customer/getMainPageData");
        queriedBefore = sent("signIn/whetherSignIn");
        page = ui::make<MySelfViewController>();
        push(page);
    }
    // Pushes without animation on the navigation in front, then advances by zero so that work
    // already due runs before the test looks at the screen.
    void push(const std::shared_ptr<ui::ViewController>& screen) {
        driver->frontNavigation()->pushViewController(screen, false);
        driver->advance(0);
    }
    // Pops everything above the given screen, which must still be on the front navigation's stack.
    void backTo(const std::shared_ptr<ui::ViewController>& screen) {
        driver->frontNavigation()->popToViewController(screen, false);
        driver->advance(0);
    }
    // Grid cells carry consecutive tags from the base. Index 0 is the sign-in cell, and the others
    // follow in the order of the table used below.
    std::shared_ptr<ui::View> cell(int index) {
        return driver->findByTag(MySelfViewController::kGridTagBase + index);
    }
    std::string topClass() { return std::string(driver->topController()->className()); }
    std::size_t sent(const std::string& path) { return gatewayRequests(path).size(); }
};

// The mask keeps the first three and the last four digits, so 13912345678 shows as 139****5678.
// The moving highlight marks a sign-in that has not been made yet.
TEST_F(OlderAccountScreens, LoggedInItShowsTheMaskedNumberTheTotalAndAPendingSignIn) {
    openOlderTab(true);
    EXPECT_EQ(page->loginInfoLabel->text(), "已登录");
    EXPECT_EQ(page->_userPhoneLable->text(), "139****5678");
    EXPECT_EQ(page->_signBottomLable->text(), "领黄金");
    EXPECT_TRUE(page->_signBottomLable->isHighlightMoving());
    EXPECT_EQ(page->_goldBottomLable->text(), "0");
    EXPECT_EQ(page->_moneyBottomLable->text(), "0.00");
    EXPECT_TRUE(page->titleView->showsPriceLabel());
    // Built and shown: the query with the overlay, then the query and the data of the appearance.
    EXPECT_EQ(sent("signIn/whetherSignIn"), queriedBefore + 2);
    EXPECT_EQ(sent("customer/getMainPageData"), shownBefore + 1);
}

// Signs in once, then taps the remaining cells one by one to show that they still work. The
// sign-in cell must ignore a second tap.
TEST_F(OlderAccountScreens, AfterSigningInOnlyTheSignInCellStopsTakingTaps) {
    openOlderTab(true);
    ASSERT_TRUE(driver->tap(cell(0)));
    ASSERT_EQ(sent("signIn/addSignIn"), 1u);
    EXPECT_EQ(page->_signBottomLable->text(), "已签到");
    EXPECT_EQ(page->_signBottomLable->textColor(), ui::Color::rgb(153, 153, 153));
    EXPECT_FALSE(page->_signBottomLable->isHighlightMoving());
    ASSERT_TRUE(driver->tapAlertButton("确定"));
    // Before the sign-in the label reads "0", so the whole figure comes from the reward.
    EXPECT_EQ(page->_goldBottomLable->text(), "0.01"); // added at four decimals, nothing floats
    // The result of this tap is left unchecked because the cell may refuse it; what counts is that
    // no second request is sent.
    driver->tap(cell(0));
    EXPECT_EQ(sent("signIn/addSignIn"), 1u);

    struct Case {
        int index;
        const char* opens; // nullptr: nothing
    };
    const Case cases[] = {{1, "InviteFriendsViewController"}, {2, "NewCouponViewController"},
                          {3, "OrderViewController"},         {4, nullptr},
                          {5, "AddressViewController"},       {6, "AboutUsViewController"},
                          {7, "SecureViewController"},        {8, "FAQViewController"}};
    for (const auto& c : cases) {
        // The screens opened before may have left a toast of their own requests.
        driver->advance(1.5);
        ASSERT_TRUE(driver->tap(cell(c.index))) << c.index << ": " << driver->lastFailure();
        // For the cell that opens nothing, the older page itself must still be on top.
        EXPECT_EQ(topClass(), c.opens ? c.opens : "MySelfViewController") << c.index;
        if (!c.opens) continue;
        EXPECT_TRUE(app->m_TabBarCtr->isTabBarHidden()) << c.index;
        // The cast picks out the one screen that needs more than its class name checked: it must
        // be given its type and a non-empty id.
        if (auto invite = std::dynamic_pointer_cast<InviteFriendsViewController>(driver->topController())) {
            EXPECT_EQ(invite->m_type, "1");
            EXPECT_FALSE(invite->m_id.empty());
        }
        // The security centre opens at once, without asking about the trade password.
        if (auto secure = std::dynamic_pointer_cast<SecureViewController>(driver->topController())) {
            EXPECT_FALSE(secure->DealPWStatus.has_value());
        }
        backTo(page);
    }
    // Counted over the whole test, so a query sent by any cell would show up here.
    EXPECT_EQ(sent("securitySettings/checkWhetherTradePassword"), 0u);
}

// Logged out, the gold label starts at "0.00", where a logged-in customer first sees "0". Tapping
// the sign-in cell leads to the login instead of sending a sign-in.
TEST_F(OlderAccountScreens, LoggedOutTheSignInCellOpensTheLoginWithTheTabBar) {
    openOlderTab(false);
    EXPECT_EQ(page->loginInfoLabel->text(), "您还未登录");
    EXPECT_EQ(page->_userPhoneLable->text(), "");
    EXPECT_EQ(page->_goldBottomLable->text(), "0.00");
    // Cleared before the tap, and the login then opens with the tab bar still showing. The cells
    // in the logged-in test open their screens with it hidden.
    page->hidesBottomBarWhenPushed = false;
    ASSERT_TRUE(driver->tap(cell(0)));
    EXPECT_EQ(topClass(), "LoginViewController");
    EXPECT_FALSE(app->m_TabBarCtr->isTabBarHidden());
    // Zero since the launch, so neither the live tab nor the older one asks about the sign-in
    // without a session.
    EXPECT_EQ(sent("signIn/whetherSignIn"), 0u);
}

TEST_F(OlderAccountScreens, TheAccountAndMessagePagesLeadToTheirSampleScreens) {
    openOlderTab(true);
    ASSERT_TRUE(driver->tap(page->_subView));
    ASSERT_EQ(topClass(), "MyAccountViewController");
    EXPECT_EQ(driver->title(), "我的账户");
    auto account = std::static_pointer_cast<MyAccountViewController>(driver->topController());
    EXPECT_TRUE(driver->findByText("18.0000"));
    EXPECT_TRUE(driver->findByText("+268.46"));
    struct Case {
        const char* tap;
        const char* opens;
    };
    // Each row gives a text on the account page and the screen that a tap at that place must open.
    // The page is popped back to after each one, so every tap starts from the same screen.
    for (const Case& c :
         {Case{"活期金(克)", "CurrentGoldViewController"}, Case{"定期金(克)", "DingqiViewController"},
          Case{"+268.46", "TotalRevenueViewController"}}) {
        auto view = driver->findByText(c.tap);
        ASSERT_TRUE(view) << c.tap;
        // A tap where the label shows: the header or the row's clear button takes it.
        ASSERT_TRUE(driver->tap(view->superviewPointer()->convertPointTo(view->center(), nullptr))) << c.tap;
        EXPECT_EQ(topClass(), c.opens);
        backTo(account);
    }
    // Only the records screen itself asks for its first page.
    EXPECT_EQ(gatewayRequests("customer/getMyActiveGoldList").size(), 1u);

    backTo(page);
    ASSERT_TRUE(driver->tapText("黄金用户"));
    ASSERT_EQ(topClass(), "MymessageViewController");
    EXPECT_EQ(driver->title(), "我的信息");
    auto message = std::static_pointer_cast<MymessageViewController>(driver->topController());
    // The index is section, then row. The row in section 1 must leave the page as it is, while row
    // 3 of section 0 opens the nickname screen.
    message->tableView->selectRowByUser({1, 0});
    driver->advance(0);
    EXPECT_EQ(topClass(), "MymessageViewController");
    message->tableView->selectRowByUser({0, 3});
    driver->advance(0);
    EXPECT_EQ(topClass(), "NicknameViewController");
    EXPECT_TRUE(driver->findByPlaceholder("请输入昵称"));
    // The whole request log is counted, not one path, so saving an empty nickname must send
    // nothing at all.
    std::size_t before = driver->requestLog().size();
    ASSERT_TRUE(driver->tapText("保存"));
    EXPECT_EQ(driver->requestLog().size(), before);
    EXPECT_EQ(topClass(), "NicknameViewController");
}

} // namespace
