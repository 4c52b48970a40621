/*
 * Covers the older login, registration and recovery screens, mostly where they differ from the
 * live ones. The older login is pushed on the account tab, and its two buttons present one shared
 * screen that works as registration or as recovery depending on m_type. Tests seed the gateway,
 * type and tap through the driver, then compare toasts, request bodies, the stored session and the
 * gateway's customer record. A successful registration or recovery dismisses the shared screen and
 * leaves the older login in front, ready for use.
 */
#include "account/DisclaimerViewController.h"
#include "account/NewLoginViewController.h"
#include "account/NewRegisteViewController.h"
#include "account/OlderFormLook.h"
#include "core/MyMD5.h"
#include "core/SessionDefaults.h"
#include "tests/account/AccountScreenFixture.h"

#include "platform/ui/Image.h"
#include "platform/ui/Window.h"

namespace {

using nlohmann::json;

// Opening and typing steps for the older screens. openRegistration() passes through the older
// login, so that screen lies underneath when the presented one is dismissed.
class OlderScreens : public AccountScreenFixture {
protected:
    std::shared_ptr<NewLoginViewController> openLogin() {
        return push(accountTab(), ui::make<NewLoginViewController>());
    }
    // The title of the tapped button chooses the mode: "注册" gives m_type "1" and "忘记密码？" gives
    // "2". The result is null if another kind of screen came to the front.
    std::shared_ptr<NewRegisteViewController> openRegistration(const std::string& entry) {
        openLogin();
        tapButton(entry);
        driver->advance(0);
        return std::dynamic_pointer_cast<NewRegisteViewController>(driver->frontController());
    }
    // Finds the fields by placeholder, so the older login must be in front. That also holds after
    // a finished recovery, where it is called without opening the login again.
    void logIn(const std::string& phone, const std::string& password) {
        fill("请输入手机号", phone);
        fill("请输入密码", password);
        tapButton("登录");
    }
};

TEST_F(OlderScreens, TheOlderLoginChecksAndStoresAsTheLiveOneButKeepsTheHiddenGoldFigures) {
    json seeded = control("POST", "/control/customers", {{"phone", "13800000001"}});
    launch();
    // Planted as true and expected to stay true at the end. The live login resets the same key to
    // false, which is the difference this test pins down.
    driver->userDefaults().setBool(true, SessionDefaults::kMyGoldHideBtnState);
    kits::GestureLockStore::saveFinal(std::string("1478"));
    auto screen = openLogin();
    EXPECT_EQ(driver->title(), "");

    struct Case {
        const char* phone;
        const char* password;
        const char* toast;
    };
    // Same order of checks as the live login: "12345" without a password is told about the
    // password, and only with one about the number.
    for (const Case& c : {Case{"", "", "手机号码不能为空"}, Case{"12345", "", "密码不能为空"},
                          Case{"12345", "abc123", "请输入正确的手机号码"}}) {
        logIn(c.phone, c.password);
        EXPECT_EQ(toastTexts().back(), c.toast);
        waitOutToasts();
    }
    // One look after the loop is enough: had any of the three refused inputs been sent, the list
    // would not be empty.
    EXPECT_TRUE(gatewayRequests("customer/login").empty());

    logIn("13800000001", "abc123");
    EXPECT_EQ(stackClasses(accountTab()), std::vector<std::string>{"MineViewController"});
    EXPECT_TRUE(UserInfo::shared().m_isLogin);
    EXPECT_EQ(stored(SessionDefaults::kUserId), seeded["userid"]);
    EXPECT_EQ(stored(SessionDefaults::kIsLogin), true);
    EXPECT_EQ(stored(SessionDefaults::kMyGoldHideBtnState), true);
    EXPECT_FALSE(kits::GestureLockStore::savedPattern());
    EXPECT_EQ(kits::PushClient::shared().recordsOf("setTags").size(), 1u);
    EXPECT_EQ(gatewayRequests("customer/login").back()["body"]["username"], "13800000001");
}

TEST_F(OlderScreens, TheOlderLoginPopsOrReplacesTheRootButNeverPopsToTheRoot) {
    struct Case {
        const char* name;
        bool popToRootVC;
        bool isFromGesture;
        bool isRootVC;
        bool rootReplaced;
    };
    const Case cases[] = {
        {"no flags", false, false, false, false},
        {"unlock screen over a tab", true, false, false, false},
        {"verify screen", false, true, false, false},
        {"unlock screen at launch", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        storeLoggedInCustomer("13800138000");
        std::shared_ptr<ui::NavigationController> navigation;
        if (c.isRootVC) { // the unlock screen at launch, as the window's root
            AccountScreens::install(std::make_shared<AccountScreensWithStandInLock>());
            kits::GestureLockStore::saveFinal(std::string("14789"));
            launch();
            navigation = std::dynamic_pointer_cast<ui::NavigationController>(driver->rootController());
        } else {
            launch();
            // The home tab hides its navigation bar, which the older login leaves as it is.
            navigation = accountTab();
            // Gives the stack a middle level. Without it, popping one screen and popping to the
            // root would both end on the account tab and could not be told apart.
            push(navigation, ui::make<StandInScreen>("GesturePwdViewController"));
        }
        auto screen = ui::make<NewLoginViewController>();
        screen->popToRootVC = c.popToRootVC;
        screen->isFromGesture = c.isFromGesture;
        screen->isRootVC = c.isRootVC;
        push(navigation, screen);

        logIn("13800138000", "abc123");
        EXPECT_EQ(rootIsTabFrame(), true);
        if (!c.rootReplaced) {
            // Two entries left means that only the login was popped; a pop to the root would leave
            // just the first.
            EXPECT_EQ(stackClasses(navigation),
                      (std::vector<std::string>{"MineViewController", "GesturePwdViewController"}));
        } else {
            EXPECT_EQ(topClass(), "YTMainViewController");
        }
    }
}

// Back with popToRootVC set logs the customer out but still pops one level only. The logout leaves
// an empty token and a stored false, not missing keys.
TEST_F(OlderScreens, TheOlderLoginsBackFromTheUnlockScreenEndsTheSession) {
    storeLoggedInCustomer("13800138000");
    launch();
    auto navigation = accountTab();
    push(navigation, ui::make<StandInScreen>("GesturePwdViewController"));
    auto screen = ui::make<NewLoginViewController>();
    screen->popToRootVC = true;
    push(navigation, screen);
    ASSERT_TRUE(driver->goBack());
    EXPECT_EQ(stackClasses(navigation),
              (std::vector<std::string>{"MineViewController", "GesturePwdViewController"}));
    EXPECT_FALSE(UserInfo::shared().m_isLogin);
    EXPECT_EQ(stored(SessionDefaults::kToken), "");
    EXPECT_EQ(stored(SessionDefaults::kIsLogin), false);
}

// The button has three states: grey but tappable at the start, coloured and tappable once the box
// is ticked, and grey and deaf after it is unticked. The first and the last look the same, so
// touches are tested as well as the colour.
TEST_F(OlderScreens, TheAgreementBoxTurnsTheSubmitButtonOnAndOff) {
    launch();
    auto screen = openRegistration("注册");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->m_type, "1");
    // At start grey, but it takes touches.
    EXPECT_EQ(screen->_RegistButton->backgroundColor(), NewRegisteViewController::idleSubmitColor());
    // The toast about the empty number proves that the grey button took the tap.
    tapButton("注册");
    EXPECT_EQ(toastTexts().back(), "请输入手机号");
    waitOutToasts();

    ASSERT_TRUE(driver->tap(screen->_SelectedButton));
    EXPECT_EQ(screen->_RegistButton->backgroundColor(), OlderFormLook::actionColor());
    ASSERT_TRUE(driver->tap(screen->_SelectedButton));
    EXPECT_EQ(screen->_RegistButton->backgroundColor(), NewRegisteViewController::idleSubmitColor());
    const std::size_t toasts = toastTexts().size();
    // The tap's result is not checked, since the button is expected to refuse it; the unchanged
    // number of toasts is the proof.
    driver->tap(screen->_RegistButton);
    EXPECT_EQ(toastTexts().size(), toasts); // deaf to touches
}

TEST_F(OlderScreens, TheOlderRegistrationSendsNoCodePurposeAndDismissesOnSuccess) {
    launch();
    auto screen = openRegistration("注册");
    fill("请输入手机号", "13700000009");
    tapButton("获取验证码");
    // The whole body is compared, so any field beside the phone would fail the test.
    EXPECT_EQ(gatewayRequests("customer/sendCode").back()["body"], (json{{"phone", "13700000009"}}));
    EXPECT_EQ(toastTexts().back(), "获取成功");
    driver->advance(1);
    // The countdown starts at 60, so one second later the title shows 59.
    EXPECT_EQ(screen->_getCodeButton->currentTitle(), "重新获取59秒");
    waitOutToasts();

    fill("请输入验证码", smsCode("13700000009"));
    fill("请输入密码", "abc123");
    // Differs from the first entry in the last character only, to trigger the comparison of the
    // two passwords.
    fill("请再次输入密码", "abc124");
    ASSERT_TRUE(driver->tap(screen->_finishButton)); // the keyboard bar lies over the buttons
    ASSERT_TRUE(driver->tap(screen->_SelectedButton));
    tapButton("注册");
    EXPECT_EQ(toastTexts().back(), "两次密码输入不一样");
    waitOutToasts();
    fill("请再次输入密码", "abc123");
    ASSERT_TRUE(driver->tap(screen->_finishButton));
    tapButton("注册");
    EXPECT_EQ(topClass(), "NewLoginViewController");
    // Registration is presented over the tab bar controller, so success must leave nothing
    // presented there.
    EXPECT_FALSE(app->m_TabBarCtr->presentedViewController());
    // The gateway holds the MD5 digest of the password, which shows that the corrected entry was
    // the one registered.
    EXPECT_EQ(customer("13700000009")["passwordDigest"], MyMD5::md5("abc123"));
}

// Recovery uses the registration screen with the agreement parts hidden, so its submit button must
// have the active colour from the start. The second half checks that a refused code request stops
// the countdown and gives the button back.
TEST_F(OlderScreens, RecoveryHidesTheAgreementAndAFailedCodeRequestEndsTheCountdown) {
    launch();
    auto screen = openRegistration("忘记密码？");
    EXPECT_EQ(screen->m_type, "2");
    EXPECT_FALSE(driver->isVisible(screen->_SelectedButton));
    EXPECT_FALSE(driver->isVisible(screen->_bottom_bgView));
    EXPECT_FALSE(driver->isVisible(screen->_loginButton));
    EXPECT_EQ(screen->_RegistButton->currentTitle(), "确定");
    EXPECT_EQ(screen->_RegistButton->backgroundColor(), OlderFormLook::actionColor());

    fault({{"path", "customer/sendCode"}, {"respCode", 1012}, {"respMsg", "验证码发送过于频繁，请稍后再试"}});
    fill("请输入手机号", "13700000010");
    tapButton("获取验证码");
    EXPECT_EQ(toastTexts().back(), "验证码发送过于频繁，请稍后再试");
    // Title and enabled state both return at once, with no need to wait for the 60 seconds to
    // pass.
    EXPECT_EQ(screen->_getCodeButton->currentTitle(), "获取验证码");
    EXPECT_TRUE(screen->_getCodeButton->isEnabled());
    waitOutToasts();
    ASSERT_TRUE(driver->tap(screen->_getCodeButton)); // back at the start: no more ticks pending
    driver->advance(5);
    // 60 less 5 gives 55. A countdown left over from the refused request would take extra seconds
    // off and show a lower number.
    EXPECT_EQ(screen->_getCodeButton->currentTitle(), "重新获取55秒");
}

// Recovery asks for a code without a purpose (the simulator gives a registered number the recovery
// code), needs no agreement, and sets the new password through customer/forgetPwd; a wrong code is
// refused with the screen kept, the right one dismisses it.
TEST_F(OlderScreens, OlderRecoverySetsANewPasswordWithACodeAskedWithoutAPurpose) {
    // Seeded with a password of its own, so the digest shows whether a step changed it.
    control("POST", "/control/customers", {{"phone", "13800000012"}, {"password", "old123"}});
    launch();
    auto screen = openRegistration("忘记密码？");
    ASSERT_TRUE(screen);
    fill("请输入手机号", "13800000012");
    tapButton("获取验证码");
    EXPECT_EQ(gatewayRequests("customer/sendCode").back()["body"], (json{{"phone", "13800000012"}}));
    EXPECT_EQ(toastTexts().back(), "获取成功");
    waitOutToasts();
    const std::string code = smsCode("13800000012");
    ASSERT_EQ(code.size(), 6u);

    struct Case {
        std::string code;
        const char* toast; // the refusal, or nothing when the password is set
    };
    // Normally "000000", but "111111" when that happens to be the real code, so the wrong code
    // always differs from the right one.
    const std::string wrongCode = code == "000000" ? "111111" : "000000";
    // The wrong code has to come first, because the right one dismisses the screen that both rows
    // type into.
    for (const Case& c : {Case{wrongCode, "验证码错误或已失效"}, Case{code, nullptr}}) {
        SCOPED_TRACE(c.code);
        const std::size_t toasts = toastTexts().size();
        fill("请输入验证码", c.code);
        fill("请输入密码", "new456");
        fill("请再次输入密码", "new456");
        ASSERT_TRUE(driver->tap(screen->_finishButton)); // the keyboard bar lies over the buttons
        // Counted just before the tap. Both rows must send a request, as the code is judged by the
        // gateway and not on the device.
        const std::size_t sent = gatewayRequests("customer/forgetPwd").size();
        tapButton("确定");
        const auto requests = gatewayRequests("customer/forgetPwd");
        ASSERT_EQ(requests.size(), sent + 1) << (toastTexts().empty() ? "" : toastTexts().back());
        EXPECT_EQ(requests.back()["body"]["phone"], "13800000012");
        EXPECT_EQ(requests.back()["body"]["code"], c.code);
        if (c.toast) {
            EXPECT_EQ(toastsSince(toasts), std::vector<std::string>{c.toast});
            // The same screen object must still be presented, not a new one in its place.
            EXPECT_EQ(app->m_TabBarCtr->presentedViewController(), screen);
            EXPECT_EQ(customer("13800000012")["passwordDigest"], MyMD5::md5("old123"));
            waitOutToasts();
        } else {
            EXPECT_EQ(toastsSince(toasts), std::vector<std::string>{});
            EXPECT_FALSE(app->m_TabBarCtr->presentedViewController());
            EXPECT_EQ(topClass(), "NewLoginViewController");
            EXPECT_EQ(customer("13800000012")["passwordDigest"], MyMD5::md5("new456"));
        }
    }
    // Registration and recovery share the screen and its button, so this makes sure that recovery
    // went only to its own path.
    EXPECT_TRUE(gatewayRequests("customer/register").empty());
    // The dismissed screen has uncovered the older login, and the new password is tried there from
    // start to finish.
    logIn("13800000012", "new456");
    EXPECT_TRUE(UserInfo::shared().m_isLogin);
}

// Opens the agreement from the registration screen and goes back. The same registration object
// must be in front afterwards, so closing the agreement must not dismiss the screen beneath it.
TEST_F(OlderScreens, ThePresentedAgreementCanBeClosed) {
    launch();
    auto screen = openRegistration("注册");
    tapButton("Quorvel服务协议");
    driver->advance(0);
    auto page = std::dynamic_pointer_cast<DisclaimerViewController>(driver->topController());
    ASSERT_TRUE(page);
    EXPECT_EQ(driver->title(), "用户协议");
    EXPECT_EQ(page->_webView->currentURL(), DisclaimerViewController::protocolPageURL());
    ASSERT_TRUE(driver->goBack());
    EXPECT_EQ(driver->frontController(), screen);
}

// The bar with the finish button waits just below the view, rises with the keyboard and returns
// when the button dismisses it.
TEST_F(OlderScreens, TheKeyboardBarFollowsTheKeyboard) {
    launch();
    auto screen = openRegistration("注册");
    // A bar whose top equals the view's height lies entirely outside the visible area.
    const double below = screen->view()->bounds().height();
    EXPECT_EQ(screen->_headerView->frame().y(), below);
    ASSERT_TRUE(driver->tap(field("请输入手机号")));
    const ui::Rect keyboard = driver->window()->keyboard().frame();
    // The keyboard's frame is in window coordinates, so its top edge is converted into the view's
    // before being compared with the bar's lower edge.
    EXPECT_EQ(screen->_headerView->frame().maxY(),
              screen->view()->convertPointFrom({0, keyboard.y()}, nullptr).y);
    ASSERT_TRUE(driver->tap(screen->_finishButton)) << driver->lastFailure();
    EXPECT_FALSE(driver->window()->keyboard().isVisible());
    EXPECT_EQ(screen->_headerView->frame().y(), below);
}

// Runs the same steps on a smaller device. The options come from the parent fixture and only the
// device is changed, so everything else about the launch stays equal.
class OlderScreensOnASmallScreen : public OlderScreens {
protected:
    harness::LaunchOptions launchOptions() override {
        auto options = OlderScreens::launchOptions();
        options.device = "iphone4";
        return options;
    }
};

TEST_F(OlderScreensOnASmallScreen, RegistrationRowsAreShorterOnTheOldBackground) {
    launch();
    auto screen = openRegistration("注册");
    EXPECT_EQ(screen->_tableView->rectForRow({0, 1}).height(), 61);
    const auto& background = screen->view()->backgroundColor();
    // Stops here if there is no background or it is a plain colour, because the next line reads
    // its pattern image.
    ASSERT_TRUE(background && background->isPattern());
    EXPECT_EQ(background->patternImage(), ui::Image::named("dmv_bgImage"));
}

} // namespace
