/*
 * Drives the login screen through the simulated app and compares four places after each step: the
 * toasts and screen stack, the gateway's requests, the session in UserInfo::shared(), and the
 * stored defaults. A test usually seeds customers with control(), launches, arranges answers with
 * fault(), and then types and taps as a user would. The Login fixture supplies the opening and
 * typing steps. LeavingLogin builds on it to open the same screen under the flags of its different
 * openers. Request and toast logs grow during a run, so tests look at the last entry or at the
 * growth since a count taken earlier.
 */
#include "account/LoginViewController.h"
#include "core/MyMD5.h"
#include "core/SessionDefaults.h"
#include "tests/account/AccountScreenFixture.h"

#include "platform/kits/PushClient.h"
#include "platform/ui/TabBarController.h"

namespace {

using nlohmann::json;

// Shared steps for the tests of the login screen. Fields and buttons are found by their
// placeholder and title, so logIn() needs the login screen in front and works whichever way that
// screen was opened.
class Login : public AccountScreenFixture {
protected:
    // Uses a controller with no leaving flags set, so this is the plain case that returns to the
    // account tab. The tests launch first, because the account tab's navigation must exist for the
    // push.
    std::shared_ptr<LoginViewController> openFromAccountTab() {
        return push(accountTab(), ui::make<LoginViewController>());
    }
    // Filling replaces what an earlier call typed, which the loops over cases depend on: an empty
    // string really clears a field left from the previous row.
    void logIn(const std::string& phone, const std::string& password) {
        fill("请输入手机号", phone);
        fill("请输入密码", password);
        tapButton("登录");
    }
};

TEST_F(Login, LocalChecksRunInOrderAndOnlyAPassingInputIsSent) {
    // This customer makes the last row below a wrong password rather than an unknown number. No
    // customer is seeded for "1abcdefghij", so that row gets the other refusal.
    control("POST", "/control/customers", {{"phone", "13800000001"}});
    launch();
    openFromAccountTab();
    struct Case {
        const char* phone;
        const char* password;
        const char* toast;
        bool sent;
    };
    // The rows follow the order of the checks: empty phone, empty password, form of the number,
    // then the gateway. With both fields empty only the phone toast appears, and "12345" with no
    // password complains about the password.
    const Case cases[] = {
        {"", "", "手机号码不能为空", false},
        {"", "abc123", "手机号码不能为空", false},
        {"12345", "", "密码不能为空", false}, // the number is not checked before the password
        {"12345", "abc123", "请输入正确的手机号码", false},
        {"1abcdefghij", "abc123", "该手机号尚未注册", true},  // 11 characters from "1" pass locally
        {"13800000001", "   ", "密码错误，请重新输入", true}, // blanks are a password like any other
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.phone) + " / " + c.password);
        // Counts are taken before each attempt because both logs run on through the loop. A row
        // marked as sent must add exactly one request, the others none.
        const std::size_t toasts = toastTexts().size();
        const std::size_t sent = gatewayRequests("customer/login").size();
        logIn(c.phone, c.password);
        EXPECT_EQ(toastsSince(toasts), std::vector<std::string>{c.toast});
        auto requests = gatewayRequests("customer/login");
        // An assertion that stops the test, since back() below would otherwise read an older
        // request or an empty list.
        ASSERT_EQ(requests.size(), sent + (c.sent ? 1 : 0));
        if (c.sent) {
            EXPECT_EQ(requests.back()["body"]["username"], c.phone);
        }
        // A refusal keeps the screen and the fields as typed and stores nothing.
        EXPECT_EQ(topClass(), "LoginViewController");
        EXPECT_EQ(field("请输入手机号")->text(), c.phone);
        // Null means the key has not been written at all. A logout stores false instead, so this
        // is stricter than checking for a logged-out state.
        EXPECT_TRUE(stored(SessionDefaults::kIsLogin).is_null());
        // Lets the toast run out before the next row starts typing.
        waitOutToasts();
    }
    // The client's request log keeps no digest either.
    EXPECT_EQ(postedForms().find(MyMD5::md5("   ")), std::string::npos);
}

TEST_F(Login, ASuccessFillsTheSessionAndTheStoreButNeverKeepsThePassword) {
    const std::string password = "Gold2024pw";
    // The answer describes the customer as created. Its userid is assigned by the gateway, so the
    // checks below take it from here.
    json seeded = control("POST", "/control/customers",
                          {{"phone", "13900000002"},
                           {"password", password},
                           {"realName", {{"name", "李雷"}, {"idNumber", "11010519491231002X"}}},
                           {"balances", {{"gold_active", "1.5"}, {"gold_solid", "2"}}}});
    launch();
    auto& defaults = driver->userDefaults();
    // These values are planted so that the login has something to reset. Without them the later
    // checks on the gold figures and the gesture pattern would pass even if the login left both
    // alone.
    defaults.setBool(true, SessionDefaults::kMyGoldHideBtnState);
    kits::GestureLockStore::saveFirst(std::string("1235"));
    kits::GestureLockStore::saveFinal(std::string("1235"));
    // Capturing starts before the screen opens, so that the lines written while typing and sending
    // are included.
    LogCapture log;

    auto login = openFromAccountTab();
    logIn("13900000002", password);
    // Looks at what the field shows, not at the text it holds: the typed password must not be
    // readable on the screen.
    EXPECT_EQ(login->m_passTextField->displayedText().find(password), std::string::npos);
    // Lets the work that follows the login finish before the session and the store are compared.
    driver->runUntilIdle();

    const std::string userid = seeded["userid"];
    // The token comes from the gateway's newest session of this customer, not from the app, so it
    // can only be read after the login.
    const std::string token = customer("13900000002")["sessions"].back()["token"];
    UserInfo& info = UserInfo::shared();
    EXPECT_TRUE(info.m_isLogin);
    EXPECT_EQ(info.m_userid, userid);
    // The device token is filled with the user id. The restart test relies on the same rule for
    // the device_id header.
    EXPECT_EQ(info.m_deviceToken, userid);
    EXPECT_EQ(info.m_token, token);
    EXPECT_EQ(info.m_phone, "13900000002");
    EXPECT_EQ(info.m_gold_active, "1.5");
    EXPECT_EQ(info.m_gold_solid, "2");
    EXPECT_EQ(info.m_cardname, "李雷");
    EXPECT_EQ(info.m_cardid, "11010519491231002X");

    EXPECT_EQ(stored(SessionDefaults::kIsLogin), true);
    EXPECT_EQ(stored(SessionDefaults::kToken), token);
    EXPECT_EQ(stored(SessionDefaults::kUserId), userid);
    EXPECT_EQ(stored(SessionDefaults::kTelephone), "13900000002");
    EXPECT_EQ(stored(SessionDefaults::kCardName), "李雷");
    EXPECT_EQ(stored(SessionDefaults::kCardNum), "11010519491231002X");
    // Reset to a stored false, while the two gesture keys below are removed altogether.
    EXPECT_EQ(stored(SessionDefaults::kMyGoldHideBtnState), false);
    EXPECT_TRUE(stored(SessionDefaults::kGestureOneSaveKey).is_null());
    EXPECT_TRUE(stored(SessionDefaults::kGestureFinalSaveKey).is_null());

    // Exactly one call is expected, with the user id both as the single tag and as the alias.
    auto tags = kits::PushClient::shared().recordsOf("setTags");
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].details["tags"], json::array({userid}));
    EXPECT_EQ(tags[0].details["alias"], userid);

    // Back on the account tab, with the tab bar.
    EXPECT_EQ(stackClasses(accountTab()), std::vector<std::string>{"MineViewController"});
    EXPECT_FALSE(app->m_TabBarCtr->isTabBarHidden());

    // Only the digest left the screen; neither the password nor the digest stays on the device.
    const std::string digest = MyMD5::md5(password);
    // The gateway's log masks this field, so the check shows only that a password was sent. The
    // searches for the digest therefore go through the client's own posted forms.
    EXPECT_EQ(gatewayRequests("customer/login").back()["body"]["password"], "***");
    EXPECT_EQ(postedForms().find(digest), std::string::npos);
    EXPECT_EQ(postedForms().find(password), std::string::npos);
    const std::string file = defaultsFile();
    // Finding the token proves that the session has reached the file. Only then do the two
    // absences below mean anything.
    EXPECT_NE(file.find(token), std::string::npos);
    EXPECT_EQ(file.find(password), std::string::npos);
    EXPECT_EQ(file.find(digest), std::string::npos);
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find(password), std::string::npos) << line;
}

TEST_F(Login, AnAnswerWithoutTheRealNameRemovesTheStoredOne) {
    control("POST", "/control/customers", {{"phone", "13900000003"}});
    launch();
    // Left by an earlier, verified customer.
    driver->userDefaults().setObject("王小明", SessionDefaults::kCardName);
    // The new customer is seeded without a real name, so the answer cannot overwrite these values;
    // they disappear only if the login removes them.
    driver->userDefaults().setObject("11010519491231002X", SessionDefaults::kCardNum);
    // Set in memory as well, because the launch is already over and would not pick up what was
    // stored afterwards.
    UserInfo::shared().m_cardid = "11010519491231002X";

    openFromAccountTab();
    logIn("13900000003", "abc123");

    EXPECT_TRUE(UserInfo::shared().m_isLogin);
    // Absent is an empty optional here, not an empty string.
    EXPECT_FALSE(UserInfo::shared().m_cardid.has_value());
    EXPECT_FALSE(UserInfo::shared().m_cardname.has_value());
    EXPECT_TRUE(stored(SessionDefaults::kCardNum).is_null());
    EXPECT_TRUE(stored(SessionDefaults::kCardName).is_null());
    EXPECT_EQ(stored(SessionDefaults::kIsLogin), true);
}

TEST_F(Login, NullOrMissingAnswerFieldsCountAsAbsent) {
    launch();
    // Planted so that the null phone in the answer has a stored number to remove.
    driver->userDefaults().setObject("13000000000", SessionDefaults::kTelephone);
    // One answer covers three forms: phone and cardid are null, gold_solid is left out, and
    // gold_active is a number where text is kept, so 3 must arrive as "3".
    fault({{"path", "customer/login"},
           {"respCode", 200},
           {"body",
            {{"userid", "U77"},
             {"token", "T77"},
             {"phone", nullptr},
             {"cardid", nullptr},
             {"gold_active", 3}}}});
    // The forged session is unknown to the gateway: keep the account tab's own requests after the
    // login from reaching it, so that what the login copied stays in view.
    fault({{"path", "signIn/whetherSignIn"}, {"drop", true}});
    fault({{"path", "customer/getMainPageData"}, {"drop", true}});
    openFromAccountTab();
    logIn("13900000004", "abc123");

    UserInfo& info = UserInfo::shared();
    EXPECT_TRUE(info.m_isLogin);
    EXPECT_EQ(info.m_userid, "U77");
    // The phone falls back to an empty string while the card id becomes an empty optional. Code
    // that tests for absence has to treat the two differently.
    EXPECT_EQ(info.m_phone, "");
    EXPECT_FALSE(info.m_cardid.has_value());
    EXPECT_FALSE(info.m_gold_solid.has_value());
    EXPECT_EQ(info.m_gold_active, "3");
    EXPECT_TRUE(stored(SessionDefaults::kTelephone).is_null());
    EXPECT_EQ(stored(SessionDefaults::kToken), "T77");
}

TEST_F(Login, ARefusedOrLostLoginChangesNothing) {
    control("POST", "/control/customers", {{"phone", "13900000005"}});
    launch();
    openFromAccountTab();
    // Set after the screen is open and just before the attempt, so the dropped request is the
    // login itself.
    fault({{"path", "customer/login"}, {"drop", true}});
    logIn("13900000005", "abc123");
    EXPECT_EQ(toastTexts().back(), "网络链接失败");
    waitOutToasts();
    // 306 on the login path shows its message and ends no session.
    fault({{"path", "customer/login"}, {"respCode", 306}, {"respMsg", "登录已失效"}});
    // Tapped without typing again: the fields must have kept their text through the lost request,
    // or a local check would answer instead of the gateway.
    tapButton("登录");
    EXPECT_EQ(toastTexts().back(), "登录已失效");
    EXPECT_EQ(topClass(), "LoginViewController");
    EXPECT_FALSE(UserInfo::shared().m_isLogin);
    EXPECT_TRUE(stored(SessionDefaults::kIsLogin).is_null());
}

// The three ways of leaving, as the openers chose them with the flags.
enum class Opener { AccountTab, UnlockAtLaunch, UnlockOnResume, VerifyGesture };

// Opens the login as each opener does and remembers the navigation it was pushed on. open() must
// run before panAttached(), which reads that navigation.
class LeavingLogin : public Login {
protected:
    // Set by open(). It also keeps the launch lock's navigation alive after the tab frame has
    // replaced it as the root, so panAttached() can still inspect it.
    std::shared_ptr<ui::NavigationController> navigation;

    // A logged-in customer with a gesture pattern, and the login screen opened as the opener opens it.
    std::shared_ptr<LoginViewController> open(Opener opener) {
        // Each case starts with a fresh gateway, so that the customer's session is a live one.
        control("POST", "/control/reset", {{"fixture", "base"}});
        // Stored before the launch in both branches, so the app starts with a restored session.
        storeLoggedInCustomer("13800138000");
        auto login = ui::make<LoginViewController>();
        if (opener == Opener::UnlockAtLaunch) {
            AccountScreens::install(std::make_shared<AccountScreensWithStandInLock>());
            kits::GestureLockStore::saveFinal(std::string("14789"));
            launch();
            navigation = std::dynamic_pointer_cast<ui::NavigationController>(driver->rootController());
            login->popToRootVC = true;
            login->isRootVC = true;
        } else {
            launch();
            kits::GestureLockStore::saveFinal(std::string("14789"));
            if (opener == Opener::AccountTab) navigation = accountTab();
            if (opener == Opener::UnlockOnResume) {
                navigation = homeTab();
                push(navigation, ui::make<StandInScreen>("GesturePwdViewController"));
                // Only popToRootVC is set here. The launch lock adds isRootVC, because there the
                // root itself has to be replaced and popping would end on the lock.
                login->popToRootVC = true;
            }
            if (opener == Opener::VerifyGesture) {
                navigation = accountTab();
                push(navigation, ui::make<StandInScreen>("GestureVerifyViewController"));
                login->isFromGesture = true;
            }
        }
        // The flags are set before the push, so they are in place when the screen first appears.
        return push(navigation, login);
    }
    // Tells whether the navigation's swipe-back recognizer is attached to its view. The cast
    // result is used unchecked, so the navigation must be a QVNavigationController.
    bool panAttached() {
        auto qv = std::dynamic_pointer_cast<QVNavigationController>(navigation);
        const auto& recognizers = qv->view()->gestureRecognizers();
        return std::find(recognizers.begin(), recognizers.end(), qv->pan) != recognizers.end();
    }
};

// Leaves the login by success or by back for each opener, then checks the top screen, the session,
// the gesture pattern and that swiping back works again. Back ends the session for the two lock
// openers and leaves it alone for the others.
TEST_F(LeavingLogin, EachOpenerGetsItsWayOut) {
    struct Case {
        const char* name;
        Opener opener;
        bool back;
        const char* top;
        bool loggedIn; // after leaving
    };
    const Case cases[] = {
        {"account tab, success: back to the tab", Opener::AccountTab, false, "MineViewController", true},
        {"account tab, back: the session untouched", Opener::AccountTab, true, "MineViewController", true},
        {"launch lock, success: the tab frame", Opener::UnlockAtLaunch, false, "YTMainViewController", true},
        {"launch lock, back: logged out, the tab frame", Opener::UnlockAtLaunch, true, "YTMainViewController",
         false},
        {"resume lock, success: the tab's root", Opener::UnlockOnResume, false, "YTMainViewController", true},
        {"resume lock, back: logged out, the tab's root", Opener::UnlockOnResume, true,
         "YTMainViewController", false},
        {"verify screen, success: the tab's root", Opener::VerifyGesture, false, "MineViewController", true},
        {"verify screen, back: the verify screen", Opener::VerifyGesture, true, "GestureVerifyViewController",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs an app that is not yet running, since open() stores the session and, for
        // the launch lock, the pattern before it launches.
        restart();
        auto login = open(c.opener);
        ASSERT_EQ(topClass(), "LoginViewController");
        const bool locked = c.opener == Opener::UnlockAtLaunch || c.opener == Opener::UnlockOnResume;
        // The unlock screen's login cannot be swiped away.
        EXPECT_EQ(panAttached(), !locked);
        if (c.back) {
            ASSERT_TRUE(driver->goBack());
        } else {
            logIn("13800138000", "abc123");
        }
        driver->runUntilIdle();

        EXPECT_TRUE(rootIsTabFrame());
        EXPECT_EQ(topClass(), c.top);
        EXPECT_TRUE(panAttached());
        EXPECT_EQ(UserInfo::shared().m_isLogin, c.loggedIn);
        EXPECT_EQ(stored(SessionDefaults::kIsLogin), c.loggedIn);
        EXPECT_EQ(stored(SessionDefaults::kTelephone), "13800138000"); // every way keeps the number
        // A login drops the gesture pattern, and so does the logout of the unlock screen's back.
        const bool patternKept = c.back && c.loggedIn;
        // True in two of the six rows: back from the account tab and back from the verify screen.
        EXPECT_EQ(kits::GestureLockStore::savedPattern().has_value(), patternKept);
        if (!c.loggedIn) {
            // A logout leaves an empty string under the token key, not a missing key.
            EXPECT_EQ(stored(SessionDefaults::kToken), "");
            EXPECT_EQ(UserInfo::shared().m_token, "");
        }
    }
}

// A 306 on a path other than the login ends the session: the home tab is selected, the login
// screen is pushed there and the gateway's message is shown. Logging in again must return to the
// home tab's root.
TEST_F(Login, TheLogoutObserverPushesTheLoginScreenOnTheHomeTab) {
    storeLoggedInCustomer("13800138000");
    launch();
    ASSERT_TRUE(UserInfo::shared().m_isLogin);
    // The gateway ends the session on the next version check.
    fault({{"path", "version/queryVersion"}, {"respCode", 306}, {"respMsg", "登录已失效，请重新登录"}});
    // Returning from the background triggers the version check, which meets the fault set above.
    driver->enterBackground();
    driver->becomeActive();

    EXPECT_EQ(driver->selectedTab(), 0);
    EXPECT_EQ(stackClasses(homeTab()),
              (std::vector<std::string>{"YTMainViewController", "LoginViewController"}));
    EXPECT_TRUE(app->m_TabBarCtr->isTabBarHidden());
    EXPECT_EQ(driver->title(), "登录");
    EXPECT_EQ(toastTexts().back(), "登录已失效，请重新登录");
    waitOutToasts();

    logIn("13800138000", "abc123");
    EXPECT_EQ(stackClasses(homeTab()), std::vector<std::string>{"YTMainViewController"});
    EXPECT_TRUE(UserInfo::shared().m_isLogin);
}

// Logs in, restarts and launches again without typing anything. The session must come back from
// the store and go out in the header of the version query sent at the start.
TEST_F(Login, TheNextStartRestoresTheSessionIntoTheRequestHeader) {
    json seeded = control("POST", "/control/customers", {{"phone", "13900000006"}});
    launch();
    openFromAccountTab();
    logIn("13900000006", "abc123");
    // Copied before the restart, so that the restored token is compared with the one from the
    // first run.
    const std::string token = UserInfo::shared().m_token;
    ASSERT_FALSE(token.empty());

    restart();
    launch();
    UserInfo& info = UserInfo::shared();
    EXPECT_TRUE(info.m_isLogin);
    EXPECT_EQ(info.m_userid, seeded["userid"]);
    EXPECT_EQ(info.m_deviceToken, seeded["userid"]);
    EXPECT_EQ(info.m_token, token);
    EXPECT_EQ(info.m_phone, "13900000006");
    json header = gatewayRequests("version/queryVersion").back()["header"];
    EXPECT_EQ(header["userid"], seeded["userid"]);
    EXPECT_EQ(header["device_id"], seeded["userid"]);
    EXPECT_EQ(header["token"], token);
    EXPECT_EQ(header["phone"], "13900000006");
    // The restored session is one the gateway still accepts.
    EXPECT_EQ(gatewayRequests("version/queryVersion").back()["respCode"], 200);
}

} // namespace
