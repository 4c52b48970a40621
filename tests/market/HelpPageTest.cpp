/*
 * Checks the help page's own back handling: while followed links remain, back moves through the
 * web view's history, and only then does it leave the screen. The page borrows two things from the
 * account tab's navigation controller, a place for its progress bar on the navigation bar and the
 * back swipe, and the test follows both from before the push until after the pop.
 */
#include "market/FAQViewController.h"
#include "tests/market/MarketScreens.h"

#include "core/QVNavigationController.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/PanGestureRecognizer.h"

namespace {

class HelpPage : public MarketScreens {
protected:
    // Opens the help page on the account tab, as its about page does.
    std::shared_ptr<FAQViewController> openHelp() {
        driver->selectTab("我的");
        auto help = ui::make<FAQViewController>();
        help->hidesBottomBarWhenPushed = true;
        accountNavigation()->pushViewController(help, true);
        settle();
        return help;
    }
    std::shared_ptr<QVNavigationController> accountNavigation() {
        return std::dynamic_pointer_cast<QVNavigationController>(app->m_mineCtr->navigationController());
    }
    // Compares by identity with the controller's own pan, so other recognizers on the view do not
    // count.
    bool hasBackSwipe() {
        auto navigation = accountNavigation();
        for (const auto& recognizer : navigation->view()->gestureRecognizers())
            if (recognizer == navigation->pan) return true;
        return false;
    }
};

TEST_F(HelpPage, BackWalksBackThroughFollowedLinksThenLeaves) {
    launch();
    // Checked before the push, so that its absence later is known to come from the help page.
    ASSERT_TRUE(hasBackSwipe());
    auto help = openHelp();
    EXPECT_EQ(driver->title(), "常见问题");
    EXPECT_NE(help->_webView->currentURL().find("qvlFAQ.html"), std::string::npos);
    EXPECT_EQ(help->_progressView->superview(), accountNavigation()->navigationBar());
    EXPECT_EQ(help->_progressView->frame().height(), 2);
    // Two points high and starting two above the bar's lower edge, the progress bar ends exactly
    // on that edge.
    EXPECT_EQ(help->_progressView->frame().y(), ui::NavigationBar::kHeight - 2);
    EXPECT_EQ(help->_progressView->progress(), 1.0);
    EXPECT_FALSE(hasBackSwipe());

    // Two links inside the page; the title follows each page's own.
    ASSERT_TRUE(help->_webView->tapLink("账户与安全"));
    settle();
    EXPECT_EQ(driver->title(), help->_webView->title());
    const std::string accountTitle = driver->title();
    ASSERT_TRUE(help->_webView->tapLink("买卖黄金"));
    settle();
    EXPECT_NE(help->_webView->currentURL().find("qvlFAQ-trade.html"), std::string::npos);

    // From the trade page the first press returns to the account page, the second to the first
    // page.
    const char* expected[] = {"qvlFAQ-account.html", "qvlFAQ.html"};
    for (const char* page : expected) {
        ASSERT_TRUE(driver->goBack());
        settle();
        // The same controller is still on top, so the press moved the web page and popped nothing.
        EXPECT_EQ(driver->topController(), help);
        EXPECT_NE(help->_webView->currentURL().find(page), std::string::npos) << page;
    }
    EXPECT_EQ(driver->title(), "常见问题");

    // The third press leaves: the bar comes off the navigation bar and the back swipe is back.
    ASSERT_TRUE(driver->goBack());
    settle();
    EXPECT_EQ(topClass(), "MineViewController");
    EXPECT_EQ(help->_progressView->superview(), nullptr);
    EXPECT_TRUE(hasBackSwipe());
    EXPECT_FALSE(accountTitle.empty());
}

} // namespace
