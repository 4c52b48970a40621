/*
 * Exercises the gesture lock from end to end: setting a pattern, unlocking at launch and on
 * resume, changing it, turning it off and running out of tries. The driver draws on the screen in
 * front, and the results are read from the top controller, GestureLockStore, the user defaults and
 * UserInfo. A new pattern passes through the store in two steps, a first entry and then a saved
 * pattern once the second drawing agrees. Tests launched with a saved pattern meet the lock first
 * and have to draw it before they can reach the tabs.
 */
#include "tests/account/AccountFixture.h"

#include "account/GesturePwdViewController.h"
#include "account/GestureVerifyViewController.h"
#include "account/LoginViewController.h"
#include "account/SecureViewController.h"
#include "core/QVNavigationController.h"

#include "platform/kits/GestureLockStore.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

constexpr const char* kPattern = "14789";

class GestureLock : public AccountFixture {
protected:
    std::shared_ptr<SecureViewController> centre;

    void openSecurityCentre() {
        ASSERT_TRUE(driver->selectTab("我的"));
        centre = ui::make<SecureViewController>();
        centre->DealPWStatus = "6102";
        push(centre);
    }
    // Null when another kind of screen is on top, so the tests also use it to check which screen
    // is showing.
    std::shared_ptr<GesturePwdViewController> gestureScreen() {
        return std::dynamic_pointer_cast<GesturePwdViewController>(driver->topController());
    }
    std::shared_ptr<GestureVerifyViewController> verifyScreen() {
        return std::dynamic_pointer_cast<GestureVerifyViewController>(driver->topController());
    }
    // Looks the screen up on each call, so the text comes from whichever gesture screen is in
    // front now. The fallback text makes a comparison fail readably when neither is.
    std::string message() {
        if (auto screen = gestureScreen()) return screen->msgLabel->text();
        if (auto screen = verifyScreen()) return screen->msgLabel->text();
        return "<no gesture screen>";
    }
    // Call it with one of the two gesture screens on top; unlike message(), it has no value for
    // neither.
    kits::LockMessageLabel::State messageState() {
        if (auto screen = gestureScreen()) return screen->msgLabel->state();
        return verifyScreen()->msgLabel->state();
    }
    std::optional<std::string> first() { return kits::GestureLockStore::firstPattern(); }
    std::optional<std::string> saved() { return kits::GestureLockStore::savedPattern(); }
    // A failed ASSERT returns from this helper alone, and the calling test carries on with its
    // next line. The same holds for switchGesture() and openSecurityCentre().
    void draw(const std::string& pattern) { ASSERT_TRUE(driver->drawPattern(pattern)); }
    // Ended means in both places: the login flag is off in the user defaults and in the session
    // object, the stored token is empty, and neither the first entry nor the saved pattern is
    // left.
    bool sessionEndedOnDevice() {
        auto& defaults = driver->userDefaults();
        return !defaults.boolForKey("isLogin") && !UserInfo::shared().m_isLogin &&
               defaults.stringForKey("token") == std::string() && !first() && !saved();
    }
    std::shared_ptr<LoginViewController> loginScreen() {
        return std::dynamic_pointer_cast<LoginViewController>(driver->topController());
    }
    void switchGesture() { ASSERT_TRUE(driver->tap(centre->_sw)) << driver->lastFailure(); }
};

TEST_F(GestureLock, SettingAPatternTakesTwoAlikeDrawingsOfAtLeastFourNodes) {
    launchLoggedIn({});
    openSecurityCentre();
    // With no pattern saved, turning the switch on opens the setting screen.
    switchGesture();
    auto screen = gestureScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->type, 1);
    EXPECT_TRUE(screen->hidesBottomBarWhenPushed);
    EXPECT_EQ(driver->title(), "手势密码");
    EXPECT_EQ(message(), "为了您的安全信息，请绘制解锁图案");

    using State = kits::LockMessageLabel::State;
    struct Step {
        const char* drawing;
        const char* message;
        State state;
        std::optional<std::string> first;
    };
    // The rows run in order on one screen and build on each other. "123" is too short and is not
    // kept, "1235" becomes the first entry, and then a short and a full-length mismatch both leave
    // that entry standing. In the second stage "123" gets the mismatch message, not the one about
    // length.
    const Step steps[] = {
        {"123", "最少连接4个点，请重新输入", State::WarningWithShake, std::nullopt},
        {"1235", "请再次输入手势密码", State::Warning, "1235"},
        {"123", "两次手势密码不一致", State::WarningWithShake, "1235"},
        {"1236", "两次手势密码不一致", State::WarningWithShake, "1235"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.drawing);
        draw(step.drawing);
        EXPECT_EQ(message(), step.message);
        EXPECT_EQ(messageState(), step.state);
        EXPECT_EQ(first(), step.first);
        EXPECT_FALSE(saved());
    }
    // The info view still marks the first entry, not the later "1236".
    EXPECT_EQ(screen->infoView->markedPattern(), "1235");

    draw("1235");
    // Read through the held pointer: the screen has already been popped, so message() would no
    // longer find it.
    EXPECT_EQ(screen->msgLabel->text(), "设置成功");
    EXPECT_EQ(saved(), "1235");
    // Popped back to the security centre, which heard "UpdateGesture".
    EXPECT_EQ(driver->topController(), centre);
    EXPECT_TRUE(centre->_sw->isOn());
    EXPECT_EQ(centre->_firstSectionLineNum, 3);
    EXPECT_TRUE(driver->findByText("修改手势密码"));
}

TEST_F(GestureLock, LeavingTheSettingUnconfirmedDropsTheFirstEntryAndTheSwitchShowsOff) {
    launchLoggedIn({});
    openSecurityCentre();
    switchGesture();
    draw("1235");
    ASSERT_EQ(first(), "1235");
    ASSERT_TRUE(driver->goBack());
    EXPECT_EQ(driver->topController(), centre);
    EXPECT_FALSE(first());
    EXPECT_FALSE(centre->_sw->isOn());

    // The next drawing counts as a first entry again. Had "1235" been left in the store, "1478"
    // would have been a mismatch.
    switchGesture();
    draw("1478");
    EXPECT_EQ(message(), "请再次输入手势密码");
    EXPECT_EQ(first(), "1478");
}

// The status bar's text stays readable over what stands behind it: light over the unlock screen's dark
// background (it hides the navigation bar), dark over the white navigation bar of the verify and
// setting screens.
TEST_F(GestureLock, TheStatusBarTextIsLightOnlyOverTheDarkUnlockScreen) {
    using Style = ui::StatusBarStyle;
    auto style = [&] { return driver->window()->statusBarStyle(); };
    launchLoggedIn({.gesture = kPattern});
    ASSERT_TRUE(gestureScreen());
    EXPECT_EQ(style(), Style::LightContent) << "the lock at launch";
    draw(kPattern);
    EXPECT_EQ(style(), Style::Default) << "the tabs";
    driver->enterBackground();
    // Long enough away for the lock to come back; the unlocking test below pins down the boundary.
    driver->advance(3.5);
    driver->becomeActive();
    ASSERT_TRUE(gestureScreen());
    EXPECT_EQ(style(), Style::LightContent) << "the lock on resume";
    draw(kPattern);

    openSecurityCentre();
    ASSERT_TRUE(driver->tapText("修改手势密码")) << driver->lastFailure();
    ASSERT_TRUE(verifyScreen());
    EXPECT_EQ(style(), Style::Default) << "the verify screen";
    // Drawing the old pattern on the verify screen leads straight to the setting screen.
    draw(kPattern);
    auto setting = gestureScreen();
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->type, GesturePwdViewController::kTypeSet);
    EXPECT_EQ(style(), Style::Default) << "the setting screen";
}

// The lock at launch (the window's root) and on the return from the background (over the tab).
TEST_F(GestureLock, UnlockingAtLaunchAndOnResume) {
    struct Case {
        const char* name;
        bool atLaunch;
    };
    for (const Case& c : {Case{"launch", true}, Case{"resume", false}}) {
        SCOPED_TRACE(c.name);
        // A right drawing, after a wrong one.
        freshStart();
        launchLoggedIn({.gesture = kPattern});
        if (!c.atLaunch) {
            auto root = std::dynamic_pointer_cast<ui::NavigationController>(driver->rootController());
            ASSERT_TRUE(root);
            // The resume case also starts behind the launch lock and has to open it before it can
            // choose a tab.
            draw(kPattern);
            ASSERT_TRUE(driver->selectTab("提金"));
            driver->enterBackground();
            // The boundary from both sides: 3.0 away returns to the tab without a lock, 3.5 away
            // brings it up.
            driver->advance(3.0);
            driver->becomeActive();
            EXPECT_EQ(topClass(), "GetGoldViewController");
            driver->enterBackground();
            driver->advance(3.5);
            driver->becomeActive();
        }
        auto lock = gestureScreen();
        ASSERT_TRUE(lock);
        EXPECT_EQ(lock->type, 2);
        EXPECT_EQ(lock->isRootVC, c.atLaunch);
        EXPECT_EQ(driver->title(), ""); // no navigation bar
        EXPECT_TRUE(driver->findByText("忘记手势密码"));
        // Its picture fills the whole screen, under the status bar too.
        const ui::Rect screen = ui::DeviceProfile::current().screenBounds();
        // Checked first because front() on an empty list is undefined.
        ASSERT_FALSE(lock->view()->subviews().empty());
        const auto& picture = *lock->view()->subviews().front();
        EXPECT_EQ(picture.convertRectTo(picture.bounds(), nullptr), screen);
        if (c.atLaunch)
            EXPECT_EQ(driver->rootController(), lock->navigationController());
        else
            EXPECT_TRUE(lock->hidesBottomBarWhenPushed);

        draw("1478"); // wrong, and a prefix of the pattern
        EXPECT_EQ(message(), "密码错误");
        EXPECT_EQ(messageState(), kits::LockMessageLabel::State::WarningWithShake);
        // Neither swipe takes the lock away.
        driver->drag({3, 300}, {300, 300});
        driver->drag({150, 300}, {350, 300});
        EXPECT_EQ(driver->topController(), lock);

        // One wrong drawing does not block the right one. At launch the tab bar controller then
        // takes the lock's place as root; on resume the lock leaves and the tab chosen before
        // shows again.
        draw(kPattern);
        if (c.atLaunch) {
            EXPECT_EQ(driver->rootController(), app->m_TabBarCtr);
            EXPECT_EQ(topClass(), "YTMainViewController");
        } else {
            EXPECT_EQ(topClass(), "GetGoldViewController");
        }
        EXPECT_TRUE(UserInfo::shared().m_isLogin);
    }
}

TEST_F(GestureLock, TheFifthWrongDrawingEndsTheSessionAndOpensTheLogin) {
    for (bool atLaunch : {true, false}) {
        SCOPED_TRACE(atLaunch ? "launch" : "resume");
        freshStart();
        launchLoggedIn({.gesture = kPattern});
        if (!atLaunch) {
            draw(kPattern);
            driver->enterBackground();
            driver->advance(10);
            driver->becomeActive();
        }
        ASSERT_TRUE(gestureScreen());
        // No minimum length applies here, unlike when a pattern is set: one, two and three nodes
        // each use up a try just as "1235" does.
        for (const char* wrong : {"1", "12", "123", "1235"})
            draw(wrong); // short ones count too
        // Four tries used and the lock still up shows that the session ends on the fifth and not
        // before.
        EXPECT_EQ(GesturePwdViewController::wrongDrawings(), 4);
        EXPECT_TRUE(gestureScreen());
        EXPECT_TRUE(UserInfo::shared().m_isLogin);

        if (!atLaunch) {
            // A lock shown again counts from 0.
            driver->enterBackground();
            driver->advance(10);
            driver->becomeActive();
            EXPECT_EQ(GesturePwdViewController::wrongDrawings(), 0);
            // These make eight wrong drawings since the app was opened, yet the session lives on,
            // because the count belongs to one showing of the lock.
            for (const char* wrong : {"1", "12", "123", "1235"})
                draw(wrong);
            EXPECT_TRUE(UserInfo::shared().m_isLogin);
        }
        draw("98765");
        EXPECT_TRUE(sessionEndedOnDevice());
        // The phone number outlives the session in the user defaults.
        EXPECT_EQ(driver->userDefaults().stringForKey("Telephone"), std::string(kPhone));
        auto login = loginScreen();
        ASSERT_TRUE(login);
        EXPECT_TRUE(login->popToRootVC);
        // The login takes over the lock's position: it is the root when the lock was, and
        // otherwise stands over the tabs.
        EXPECT_EQ(login->isRootVC, atLaunch);
        EXPECT_TRUE(login->hidesBottomBarWhenPushed);
        EXPECT_TRUE(gatewayRequests("person/logout").empty()); // nothing sent
    }
}

TEST_F(GestureLock, ForgettingThePatternOpensTheLoginWithoutEndingTheSession) {
    launchLoggedIn({.gesture = kPattern});
    ASSERT_TRUE(driver->tapText("忘记手势密码"));
    auto login = loginScreen();
    ASSERT_TRUE(login);
    EXPECT_TRUE(login->popToRootVC);
    EXPECT_TRUE(login->isRootVC);
    EXPECT_TRUE(UserInfo::shared().m_isLogin);
    // In contrast to the fifth wrong drawing, this way out leaves both the session and the saved
    // pattern as they were.
    EXPECT_EQ(saved(), kPattern);
}

TEST_F(GestureLock, TurningTheLockOffAsksForThePatternFirst) {
    launchLoggedIn({.gesture = kPattern});
    draw(kPattern);
    openSecurityCentre();
    ASSERT_TRUE(centre->_sw->isOn());
    // The tap alone changes nothing in the store; the pattern is removed once it has been drawn
    // correctly on the verify screen.
    switchGesture();
    ASSERT_TRUE(verifyScreen());
    EXPECT_EQ(driver->title(), "关闭手势解锁");
    EXPECT_EQ(message(), "请输入原手势密码");
    draw("1478");
    EXPECT_EQ(message(), "密码错误");
    EXPECT_EQ(saved(), kPattern);

    draw(kPattern);
    EXPECT_EQ(driver->topController(), centre);
    EXPECT_FALSE(saved());
    EXPECT_FALSE(centre->_sw->isOn());
    EXPECT_FALSE(driver->findByText("修改手势密码"));

    // No lock on the next return.
    driver->enterBackground();
    driver->advance(10);
    driver->becomeActive();
    // An absence of 10 is well past the 3.5 that brings up the lock elsewhere, so it is the
    // missing pattern that keeps it away.
    EXPECT_EQ(driver->topController(), centre);
}

TEST_F(GestureLock, ChangingThePatternConfirmedOrAbandoned) {
    launchLoggedIn({.gesture = kPattern});
    draw(kPattern);
    openSecurityCentre();
    ASSERT_TRUE(driver->tapText("修改手势密码"));
    ASSERT_TRUE(verifyScreen());
    EXPECT_EQ(driver->title(), "修改手势解锁");
    draw(kPattern);
    // The old pattern is gone as soon as it is verified.
    EXPECT_FALSE(saved());
    auto setting = gestureScreen();
    ASSERT_TRUE(setting);
    // Set when the screen is reached through the verify screen; leaving it then leads to the
    // account tab and not back to the security centre.
    EXPECT_TRUE(setting->isGoToRootVC);

    // Abandoned: the lock stays off and the verify screen gives way to the account tab.
    ASSERT_TRUE(driver->goBack());
    EXPECT_EQ(topClass(), "MineViewController");
    EXPECT_FALSE(saved());
    EXPECT_FALSE(first());

    // Starts over without a pattern: "1235" twice sets it and returns to the centre, "1235" once
    // more passes the verify screen, and "3578" twice replaces it.
    openSecurityCentre();
    switchGesture();
    draw("1235");
    draw("1235");
    ASSERT_TRUE(driver->tapText("修改手势密码"));
    draw("1235");
    draw("3578");
    draw("3578");
    EXPECT_EQ(saved(), "3578");
    EXPECT_EQ(topClass(), "MineViewController");
}

TEST_F(GestureLock, TheVerifyScreensFifthWrongDrawingEndsTheSessionAndItsForgetButtonDoesNot) {
    launchLoggedIn({.gesture = kPattern});
    draw(kPattern);
    openSecurityCentre();
    ASSERT_TRUE(driver->tapText("修改手势密码"));
    ASSERT_TRUE(driver->tapText("忘记手势密码"));
    auto login = loginScreen();
    ASSERT_TRUE(login);
    // The two ways to the login are told apart by this flag: true through the forget button, false
    // below after the fifth wrong drawing.
    EXPECT_TRUE(login->isFromGesture);
    EXPECT_FALSE(login->popToRootVC);
    EXPECT_TRUE(UserInfo::shared().m_isLogin);
    // The forget button puts the login on top of the verify screen, so going back finds that
    // screen again.
    ASSERT_TRUE(driver->goBack());
    ASSERT_TRUE(verifyScreen());

    for (const char* wrong : {"1", "12", "123", "1235"})
        draw(wrong);
    // The verify screen keeps a static count of its own, apart from the one in
    // GesturePwdViewController.
    EXPECT_EQ(GestureVerifyViewController::wrongDrawings(), 4);
    EXPECT_TRUE(UserInfo::shared().m_isLogin);
    draw("98765");
    EXPECT_TRUE(sessionEndedOnDevice());
    login = loginScreen();
    ASSERT_TRUE(login);
    EXPECT_FALSE(login->isFromGesture);
    // The lock's fifth wrong drawing sets this flag, the verify screen's does not.
    EXPECT_FALSE(login->popToRootVC);
    EXPECT_FALSE(login->isRootVC);
}

} // namespace
