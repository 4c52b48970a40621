/*
 * Opens the about page the way a user does and checks its layout and the screens its entries lead
 * to. The tests begin with openAbout, which launches the application and selects the row on the
 * account tab; a stored session must therefore be in place before that call. Screens are
 * identified by the class name of the top controller, and entries are found by tag or by their
 * text.
 */
#include "account/AboutUsViewController.h"
#include "tests/core/AppFixture.h"

#include "platform/foundation/Environment.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

#include <cmath>

namespace {

class AboutPage : public AppFixture {
protected:
    // The about page as the account tab's last row opens it.
    void openAbout() {
        launch();
        ASSERT_TRUE(driver->selectTab("我的"));
        // Section 2, row 0, both counted from zero. The advance that follows runs what is due, so
        // the new screen is on top when it is checked.
        app->m_mineCtr->m_mineTableView->selectRowByUser({2, 0});
        driver->advance(0);
        ASSERT_EQ(topClass(), "AboutUsViewController");
    }
    std::string topClass() { return std::string(driver->topController()->className()); }
    void backToAbout() {
        ASSERT_TRUE(driver->goBack());
        driver->advance(0);
        ASSERT_EQ(topClass(), "AboutUsViewController");
    }
};

TEST_F(AboutPage, ItShowsTheIconNameVersionAndThreeEntriesInARow) {
    openAbout();
    EXPECT_EQ(driver->title(), "关于我们");
    EXPECT_TRUE(app->m_TabBarCtr->isTabBarHidden());
    EXPECT_TRUE(driver->findByText("V1.0.0"));
    EXPECT_TRUE(driver->findByText("常见问题"));

    double width = ui::DeviceProfile::current().screenSize.width;
    // Three buttons 60 wide leave four equal gaps, rounded down to whole points. At a width of 375
    // the gap is 48, which puts the buttons at x = 48, 156 and 264.
    double gap = std::floor((width - 180) / 4);
    const int tags[] = {AboutUsViewController::kCallTag, AboutUsViewController::kFeedbackTag,
                        AboutUsViewController::kAgreementTag};
    const char* captions[] = {"电话客服", "意见反馈", "用户协议"};
    for (int i = 0; i < 3; ++i) {
        auto button = driver->findByTag(tags[i]);
        ASSERT_TRUE(button) << tags[i];
        ui::Rect frame = button->frame();
        EXPECT_EQ(frame, (ui::Rect{gap * (i + 1) + 60.0 * i, 45 + 123 + 10 + 68 + 50, 60, 60}));
        auto caption = driver->findByText(captions[i]);
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->frame().x(), frame.x());
        EXPECT_EQ(caption->frame().y(), frame.maxY() + 14);
    }
}

TEST_F(AboutPage, EachTapOnTheServiceOffersTheCallAgain) {
    openAbout();
    std::string number = foundation::Environment::current().settings->serviceTelephone;
    // Only URLs opened after this point are compared, so the test does not depend on what was
    // opened earlier.
    std::size_t before = driver->openedURLs().size();
    ASSERT_TRUE(driver->tap(driver->findByTag(AboutUsViewController::kCallTag)));
    ASSERT_TRUE(driver->tap(driver->findByTag(AboutUsViewController::kCallTag)));
    ASSERT_EQ(driver->openedURLs().size(), before + 2);
    EXPECT_EQ(driver->openedURLs()[before], "tel:" + number);
    EXPECT_EQ(driver->openedURLs()[before + 1], "tel:" + number);
    EXPECT_EQ(topClass(), "AboutUsViewController");
}

TEST_F(AboutPage, FeedbackNeedsALoginTheAgreementAndTheHelpPageDoNot) {
    openAbout();
    struct Case {
        int tag; // 0: the bar button "常见问题"
        const char* opens;
        const char* title;
    };
    // A null title means that only the class of the opened screen is checked.
    const Case cases[] = {
        {AboutUsViewController::kFeedbackTag, "LoginViewController", nullptr},
        {AboutUsViewController::kAgreementTag, "DisclaimerViewController", "用户协议"},
        {0, "FAQViewController", nullptr},
    };
    for (const auto& c : cases) {
        bool tapped = c.tag ? driver->tap(driver->findByTag(c.tag)) : driver->tapText("常见问题");
        ASSERT_TRUE(tapped) << c.opens << ": " << driver->lastFailure();
        driver->advance(0);
        EXPECT_EQ(topClass(), c.opens);
        EXPECT_TRUE(app->m_TabBarCtr->isTabBarHidden()) << c.opens;
        if (c.title) {
            EXPECT_EQ(driver->topController()->title(), c.title);
        }
        // Each case must start from the about page, because its entries are looked up on the
        // screen in front.
        backToAbout();
    }
}

TEST_F(AboutPage, LoggedInFeedbackOpensTheFeedbackPage) {
    // Stored before the launch inside openAbout. With a session, the same button opens the
    // feedback page instead of the login screen.
    storeLoggedInCustomer();
    openAbout();
    ASSERT_TRUE(driver->tap(driver->findByTag(AboutUsViewController::kFeedbackTag)));
    driver->advance(0);
    EXPECT_EQ(topClass(), "SpitViewController");
    EXPECT_EQ(driver->title(), "意见反馈");
}

} // namespace
