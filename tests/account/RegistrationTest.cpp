/*
 * Drives the screen that registration and password recovery share: the SMS code countdown, the
 * order of the form checks, the agreement page and the view shift on a small phone. open pushes a
 * login screen, taps one of its two entries and returns the screen then on top. The login screen
 * stays in a member, because a successful submit has to land on that same object. Tests fetch the
 * code from the gateway's side after requesting it, and log in with the new password as the last
 * proof.
 */
#include "account/DisclaimerViewController.h"
#include "account/LoginViewController.h"
#include "account/RegisteViewController.h"
#include "core/MyMD5.h"
#include "tests/account/AccountScreenFixture.h"

#include "platform/foundation/Timer.h"
#include "platform/ui/DeviceProfile.h"

namespace {

using nlohmann::json;

// The login screen's phone field has the same placeholder, so filling by this text acts on
// whichever of the two screens is in front.
constexpr const char* kNumber = "请输入手机号";
constexpr const char* kCode = "请输入验证码";
constexpr const char* kPassword = "请输入6-12位字母或数字密码";
constexpr const char* kPasswordAgain = "请再次输入密码";

class Registration : public AccountScreenFixture {
protected:
    std::shared_ptr<LoginViewController> login;

    // The login screen on the account tab, then its registration ("注册") or recovery ("忘记密码？").
    std::shared_ptr<RegisteViewController> open(const std::string& entry) {
        login = push(accountTab(), ui::make<LoginViewController>());
        tapButton(entry);
        driver->advance(0);
        // The cast gives null if the entry opened some other screen, so a test that dereferences
        // the result relies on this class being on top.
        return std::dynamic_pointer_cast<RegisteViewController>(driver->topController());
    }
    std::string codeButtonTitle(const RegisteViewController& screen) {
        // A button without a title reads as an empty string, so a comparison fails instead of
        // throwing.
        return screen.m_CodeBtn->currentTitle().value_or("");
    }
    void fillForm(const std::string& phone, const std::string& code, const std::string& password,
                  const std::string& again) {
        fill(kNumber, phone);
        fill(kCode, code);
        fill(kPassword, password);
        fill(kPasswordAgain, again);
    }
};

TEST_F(Registration, TheCodeButtonChecksTheNumberThenCountsDownSixtySeconds) {
    control("POST", "/control/customers", {{"phone", "13800000001"}});
    launch();
    auto screen = open("注册");
    ASSERT_TRUE(screen);
    EXPECT_EQ(driver->title(), "注册");

    struct Case {
        const char* phone;
        const char* toast;
    };
    // Both numbers are refused on the device: no timer is created and the button stays enabled for
    // another try.
    for (const Case& c : {Case{"", "请输入手机号"}, Case{"12345", "请输入正确的手机号"}}) {
        fill(kNumber, c.phone);
        tapButton("获取验证码");
        EXPECT_EQ(toastTexts().back(), c.toast);
        EXPECT_TRUE(screen->m_CodeBtn->isEnabled());
        EXPECT_FALSE(screen->timer);
        waitOutToasts();
    }
    EXPECT_TRUE(gatewayRequests("customer/sendCode").empty());

    // A number already registered: the gateway's refusal ends the countdown at once.
    fill(kNumber, "13800000001");
    tapButton("获取验证码");
    EXPECT_EQ(toastTexts().back(), "该手机号已注册");
    EXPECT_EQ(codeButtonTitle(*screen), "获取验证码");
    EXPECT_TRUE(screen->m_CodeBtn->isEnabled());
    // Back at 60, so the next countdown starts in full and not from where this one broke off.
    EXPECT_EQ(screen->seconds, 60);
    waitOutToasts();

    fill(kNumber, "13800000002");
    tapButton("获取验证码");
    EXPECT_EQ(toastTexts().back(), "获取成功");
    EXPECT_FALSE(screen->m_CodeBtn->isEnabled());
    // The button is off at once, but its title changes only with the first tick: 59 after 1
    // second, 1 after 59 seconds, and the original title again at 60.
    EXPECT_EQ(codeButtonTitle(*screen), "获取验证码");
    driver->advance(1);
    EXPECT_EQ(codeButtonTitle(*screen), "重新获取59秒");
    driver->advance(58);
    EXPECT_EQ(codeButtonTitle(*screen), "重新获取1秒");
    EXPECT_FALSE(screen->m_CodeBtn->isEnabled());
    driver->advance(1);
    EXPECT_EQ(codeButtonTitle(*screen), "获取验证码");
    EXPECT_TRUE(screen->m_CodeBtn->isEnabled());
    EXPECT_FALSE(screen->timer->isValid());

    auto sent = gatewayRequests("customer/sendCode");
    // One request for the refused number and one for the accepted number; the empty and the
    // malformed one were stopped before sending.
    ASSERT_EQ(sent.size(), 2u);
    // Registration asks for its code with status 0, recovery with status 2.
    EXPECT_EQ(sent.back()["body"], (json{{"phone", "13800000002"}, {"status", "0"}}));
}

TEST_F(Registration, SubmitChecksRunInTheirFixedOrder) {
    launch();
    auto screen = open("注册");
    struct Case {
        const char* phone;
        const char* code;
        const char* password;
        const char* again;
        bool agreed;
        const char* toast;
    };
    // The rows go step by step deeper into the checks, so a changed order shows up as a different
    // toast. Passwords of 5 and 13 characters lie just outside the allowed 6 to 12. Those with an
    // exclamation mark or a blank have 6 and 7 characters, so they pass the length check and are
    // left to the character check.
    const Case cases[] = {
        {"", "", "", "", false, "请输入手机号"},
        {"123", "", "", "", false, "请输入正确的手机号"},
        {"13800000009", "", "", "", false, "请输入验证码"},
        {"13800000009", "1", "", "", false, "请输入密码"},
        {"13800000009", "1", "abc123", "", false, "请输入密码确认"},
        {"13800000009", "1", "abc12", "abc123", false, "两次密码输入不一样"}, // before the length
        {"13800000009", "1", "abc12", "abc12", false, "密码为6-12位"},
        {"13800000009", "1", "abc123def4567", "abc123def4567", false, "密码为6-12位"},
        {"13800000009", "1", "abc12!", "abc12!", false, "密码只能为字母或者数字"},
        {"13800000009", "1", "abc 123", "abc 123", false, "密码只能为字母或者数字"},
        {"13800000009", "1", "abc123", "abc123", false, "请先阅读并同意Quorvel服务协议"},
        // 6 and 12 characters pass; the gateway then refuses the code.
        {"13800000009", "1", "abc123", "abc123", true, "验证码错误或已失效"},
        {"13800000009", "1", "abc123def456", "abc123def456", true, "验证码错误或已失效"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast);
        // The log also holds requests from earlier rows, so the count before the tap serves as the
        // base.
        const std::size_t sent = gatewayRequests("customer/register").size();
        fillForm(c.phone, c.code, c.password, c.again);
        // The box is first put in the opposite state, so that one tap brings it to the wanted one
        // whatever the previous row left behind.
        screen->m_selcetedBtn->setSelected(!c.agreed);
        ASSERT_TRUE(driver->tap(screen->m_selcetedBtn)); // the check box toggles
        EXPECT_EQ(screen->m_selcetedBtn->isSelected(), c.agreed);
        tapButton("注册");
        EXPECT_EQ(toastTexts().back(), c.toast);
        EXPECT_EQ(gatewayRequests("customer/register").size(), sent + (c.agreed ? 1 : 0));
        EXPECT_EQ(driver->topController(), screen); // refused: the screen stays, as typed
        EXPECT_EQ(field(kPassword)->text(), c.password);
        waitOutToasts();
    }
}

TEST_F(Registration, ANewCustomerRegistersWithTheSmsCodeAndLogsInWithTheNewPassword) {
    const std::string password = "Fresh2024";
    launch();
    auto screen = open("注册");
    fill(kNumber, "13700000001");
    tapButton("获取验证码");
    waitOutToasts();
    // The code is the one the gateway issued for this number, so it can be read only after the
    // request above.
    const std::string code = smsCode("13700000001");
    ASSERT_EQ(code.size(), 6u);
    fillForm("13700000001", code, password, password);
    ASSERT_TRUE(driver->tap(screen->m_selcetedBtn));
    const std::size_t toasts = toastTexts().size();
    tapButton("注册");

    // Back on the login screen, without a toast; only the digest reached the gateway.
    EXPECT_EQ(driver->topController(), login);
    EXPECT_EQ(toastsSince(toasts), std::vector<std::string>{});
    EXPECT_EQ(customer("13700000001")["passwordDigest"], MyMD5::md5(password));
    EXPECT_EQ(gatewayRequests("customer/register").back()["body"]["password"], "***");
    // The request log masks the password field and could not reveal a plain password, so the
    // posted forms are searched as well.
    EXPECT_EQ(postedForms().find(password), std::string::npos);

    fill("请输入手机号", "13700000001");
    fill("请输入密码", password);
    tapButton("登录");
    EXPECT_TRUE(UserInfo::shared().m_isLogin);
    EXPECT_EQ(UserInfo::shared().m_phone, "13700000001");
    EXPECT_EQ(stackClasses(accountTab()), std::vector<std::string>{"MineViewController"});
    EXPECT_EQ(defaultsFile().find(password), std::string::npos);
}

TEST_F(Registration, RecoverySetsANewPasswordWithoutTheAgreement) {
    control("POST", "/control/customers", {{"phone", "13800000005"}, {"password", "old123"}});
    launch();
    auto screen = open("忘记密码？");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->m_type, "2");
    EXPECT_EQ(driver->title(), "找回密码");
    // Recovery reuses the registration screen, so the agreement controls have to be out of sight,
    // and the submit below goes through without the box being ticked.
    EXPECT_FALSE(driver->isVisible(screen->m_selcetedBtn));
    EXPECT_FALSE(driver->isVisible(screen->m_protocolBtn));
    EXPECT_FALSE(driver->isVisible(screen->m_protocolLabel));

    fill(kNumber, "13800000005");
    tapButton("获取验证码");
    EXPECT_EQ(gatewayRequests("customer/sendCode").back()["body"]["status"], "2");
    waitOutToasts();
    fillForm("13800000005", smsCode("13800000005"), "new456", "new456");
    tapButton("确定");
    EXPECT_EQ(driver->topController(), login);
    EXPECT_EQ(gatewayRequests("customer/forgetPwd").size(), 1u);
    // The countdown goes on after the screen has gone, and ends on time.
    EXPECT_TRUE(screen->timer->isValid());
    // The countdown began before the submit, so another 60 seconds are sure to reach its end.
    driver->advance(60);
    EXPECT_FALSE(screen->timer->isValid());

    fill("请输入手机号", "13800000005");
    // The old password is tried first: its refusal shows that recovery replaced it and did not
    // merely add a second valid one.
    fill("请输入密码", "old123");
    tapButton("登录");
    EXPECT_EQ(toastTexts().back(), "密码错误，请重新输入");
    waitOutToasts();
    fill("请输入密码", "new456");
    tapButton("登录");
    EXPECT_TRUE(UserInfo::shared().m_isLogin);
}

TEST_F(Registration, TheAgreementLinkShowsTheLocalAgreementAndBackReturns) {
    launch();
    auto screen = open("注册");
    tapButton("《Quorvel服务协议》");
    // The page's address, title and progress are final only after loading, so the driver first
    // runs until nothing is left to do.
    driver->runUntilIdle();
    auto page = std::dynamic_pointer_cast<DisclaimerViewController>(driver->topController());
    ASSERT_TRUE(page);
    EXPECT_EQ(driver->title(), "用户协议");
    EXPECT_EQ(page->_webView->currentURL(), DisclaimerViewController::protocolPageURL());
    EXPECT_EQ(page->_webView->title(), "用户协议");
    EXPECT_EQ(page->_progressView->progress(), 1.0);
    ASSERT_TRUE(driver->goBack());
    EXPECT_EQ(driver->topController(), screen);
    // page still holds the controller, so a missing superview means the bar was taken down on
    // leaving, not just destroyed with its owner.
    EXPECT_FALSE(page->_progressView->superview());
}

// A small screen: fields low on the screen move the view up while they are edited.
class RegistrationOnASmallScreen : public Registration {
protected:
    harness::LaunchOptions launchOptions() override {
        auto options = Registration::launchOptions();
        options.device = "iphone4";
        return options;
    }
};

TEST_F(RegistrationOnASmallScreen, EditingALowFieldMovesTheViewUpUntilReturn) {
    launch();
    auto screen = open("注册");
    EXPECT_EQ(screen->view()->frame().y(), 64);
    ASSERT_TRUE(driver->tap(field(kPassword)));
    // The view rests at 64 and moves up by 128 to -64; Return has to undo exactly that shift.
    EXPECT_EQ(screen->view()->frame().y(), -64);
    ASSERT_TRUE(driver->pressReturn(screen->m_passwordField));
    EXPECT_EQ(screen->view()->frame().y(), 64);
}

} // namespace
