/*
 * Drives the forms that set, change or recover a password through the application's own screens,
 * and checks both what the user sees and what the gateway receives. A test logs a customer in,
 * presents or pushes a form, types, taps submit, then reads the toasts and the recorded request
 * bodies. Both records grow during a test, so the checks take the last entry, compare with a count
 * noted before the tap, or expect an empty list. Time moves by hand: toasts and the countdown run
 * on when a test advances the driver.
 */
#include "tests/account/AccountFixture.h"

#include "account/ChangePwdViewController.h"
#include "account/YTForgetDealPWTableViewController.h"
#include "account/YTResetDealPWViewController.h"
#include "account/YTSetDealPasswordViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/TabBarController.h"

#include <functional>

namespace {

using nlohmann::json;

class PasswordScreens : public AccountFixture {
protected:
    // The toasts shown since `mark`.
    std::vector<std::string> toastsSince(std::size_t mark) {
        // toastTexts() returns the whole history, so the first `mark` entries are skipped: with a
        // mark of 3 and four toasts, the fourth is returned. The clamp to the size keeps the start
        // iterator from passing the end.
        auto all = toastTexts();
        return {all.begin() + static_cast<long>(std::min(mark, all.size())), all.end()};
    }
    bool presentationClosed() { return driver->frontController() == app->m_TabBarCtr; }
    // Null unless the recovery form is the top screen. The callers use the result unchecked, so
    // they present that form first.
    std::shared_ptr<ui::Button> codeButton() {
        auto screen = std::dynamic_pointer_cast<YTForgetDealPWTableViewController>(driver->topController());
        return screen ? screen->_sendCodebtn : nullptr;
    }
};

// One form that sets a new password: how it is opened, how it is submitted, what it sends.
struct TradePasswordScreensForm {
    const char* name;
    // Shifts the new password and its confirmation down by one input, and picks which of a case's
    // two expected toasts applies.
    bool asksOldPassword;
    const char* action;
    // A factory rather than a screen, because every row of the case table needs a new form with
    // untouched inputs.
    std::function<std::shared_ptr<ui::ViewController>()> make;
    bool presented;
    const char* submit;
    // The body expected for the old and new password.
    std::function<json(const std::string&, const std::string&)> body;
};

// Runs 14 cases on three forms, 42 submissions in one session. The order under test is: old
// password empty, new one empty, confirmation empty, the two differ, length, characters.
TEST_F(PasswordScreens, EveryNewPasswordFormChecksInItsFixedOrderBeforeSending) {
    const TradePasswordScreensForm forms[] = {
        {"set trade password", false, "securitySettings/setTradePassword",
         [] {
             auto screen = ui::make<YTSetDealPasswordViewController>();
             screen->setDismissBtnShow(true);
             return screen;
         },
         true, "确定",
         [](const std::string&, const std::string& fresh) {
             return json{{"tradePassword", MyMD5::md5(fresh)}};
         }},
        {"change trade password", true, "securitySettings/resetTradePassword",
         [] { return ui::make<YTResetDealPWViewController>(); }, false, "保存",
         [](const std::string& old, const std::string& fresh) {
             return json{{"originalTradePassword", MyMD5::md5(old)}, {"tradePassword", MyMD5::md5(fresh)}};
         }},
        {"change login password", true, "person/modifyPwd",
         [] { return ui::make<ChangePwdViewController>(); }, false, "保存",
         [](const std::string& old, const std::string& fresh) {
             // Same rules as the trade password forms, but other field names, so the body has to
             // be described per form.
             return json{{"oldPassword", MyMD5::md5(old)}, {"newPassword", MyMD5::md5(fresh)}};
         }},
    };
    struct Case {
        const char* old;
        const char* fresh;
        const char* confirmation;
        // The toast, or nothing when the form is sent; on the form without an old password.
        const char* toast;
        const char* toastWithoutOld;
    };
    const char* kOldEmpty = "旧密码不能为空！";
    // Several rows break more than one rule, and the toast shows which check comes first: "abc"
    // and "abd" are both too short and different, and the difference is reported. The lengths 5
    // and 13 sit just outside the limits, 6 and 12 just inside. A blank old password stops the two
    // change forms, while the form without that field sends the same row.
    const Case cases[] = {
        {"", "", "", kOldEmpty, "新密码不能为空！"},
        {"  ", "abc123", "abc123", kOldEmpty, nullptr},
        {"old111", "", "", "新密码不能为空！", "新密码不能为空！"},
        {"old111", "      ", "      ", "新密码不能为空！", "新密码不能为空！"},
        {"old111", "abc123", "", "确认密码不能为空！", "确认密码不能为空！"},
        {"old111", "abc", "abd", "新密码两次输入不一致", "新密码两次输入不一致"},
        {"old111", "abc123", "abc124", "新密码两次输入不一致", "新密码两次输入不一致"},
        {"old111", "abc12", "abc12", "密码为6-12位", "密码为6-12位"},
        {"old111", "abcdef1234567", "abcdef1234567", "密码为6-12位", "密码为6-12位"},
        {"old111", "abc 123", "abc 123", "密码只能为字母或者数字", "密码只能为字母或者数字"},
        {"old111", "abc12!", "abc12!", "密码只能为字母或者数字", "密码只能为字母或者数字"},
        {"old111", "密码abcd", "密码abcd", "密码只能为字母或者数字", "密码只能为字母或者数字"},
        {"old111", "abc123", "abc123", nullptr, nullptr},
        {"old111", "abcdef123456", "abcdef123456", nullptr, nullptr},
    };
    launchLoggedIn({.verified = true, .tradePassword = false});
    for (const auto& form : forms) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(form.name) + ": " + c.old + "/" + c.fresh + "/" + c.confirmation);
            auto screen = form.make();
            if (form.presented)
                presentInNavigation(screen);
            else
                push(screen);
            // Inputs are found by position. With an old password the three texts go to inputs 0, 1
            // and 2; without one, `field` stays 0 and the new password and confirmation go to 0
            // and 1.
            std::size_t field = 0;
            if (form.asksOldPassword) {
                ASSERT_TRUE(driver->type(driver->findInput(field++), c.old));
            }
            if (*c.fresh) {
                ASSERT_TRUE(driver->type(driver->findInput(field), c.fresh));
            }
            if (*c.confirmation) {
                ASSERT_TRUE(driver->type(driver->findInput(field + 1), c.confirmation));
            }
            // Earlier rows of the same form have already sent requests, so the tap is judged by
            // the growth of this count.
            std::size_t sentBefore = sentBodies(form.action).size();
            std::size_t mark = toastTexts().size();
            ASSERT_TRUE(driver->tapText(form.submit)) << driver->lastFailure();

            auto sent = sentBodies(form.action);
            const char* expected = form.asksOldPassword ? c.toast : c.toastWithoutOld;
            if (expected) {
                // Comparing the whole list also fails the row if a second toast follows the
                // expected one.
                EXPECT_EQ(toastsSince(mark), std::vector<std::string>{expected});
                EXPECT_EQ(sent.size(), sentBefore);
            } else {
                // Stops here if nothing was sent, since back() would otherwise read an older
                // request or an empty list. The request is what counts, so "old111" need not be
                // the customer's real password.
                ASSERT_EQ(sent.size(), sentBefore + 1);
                // Recorded bodies hide the trade password, as the "***" in the recovery test
                // shows, so the expected body is masked before the comparison.
                EXPECT_EQ(sent.back(), masked(form.body(c.old, c.fresh)));
            }
            driver->advance(1.0); // the toast goes
            if (presentationClosed()) continue;
            if (form.presented)
                driver->topController()->dismiss(false);
            else
                driver->frontNavigation()->popToRootViewController(false);
            settle();
        }
    }
}

TEST_F(PasswordScreens, SettingTheTradePasswordClosesThePresentationAndCancelSendsNothing) {
    launchLoggedIn({.verified = true, .tradePassword = false});
    auto screen = ui::make<YTSetDealPasswordViewController>();
    screen->setDismissBtnShow(true);
    presentInNavigation(screen);
    EXPECT_EQ(driver->title(), "设置交易密码");
    ASSERT_TRUE(driver->tapText("取消")) << driver->lastFailure();
    EXPECT_TRUE(presentationClosed());
    EXPECT_TRUE(sentBodies("securitySettings/setTradePassword").empty());

    // The same form as before but without the flag, so the cancel button must be absent and
    // submitting is what closes it.
    presentInNavigation(ui::make<YTSetDealPasswordViewController>()); // without DismissBtnShow
    EXPECT_FALSE(driver->findByText("取消"));
    ASSERT_TRUE(typeInto("请输入支付密码", "abc123"));
    ASSERT_TRUE(typeInto("请再次输入密码", "abc123"));
    ASSERT_TRUE(driver->tapText("确定"));
    EXPECT_EQ(toastTexts().back(), "密码设置成功！");
    EXPECT_TRUE(presentationClosed());
    // Reads the gateway's own record, so a success toast alone cannot pass the test.
    EXPECT_TRUE(customerRecord()["tradePassword"]["set"].get<bool>());
}

TEST_F(PasswordScreens, ARefusedChangeLeavesTheFormAndARightOnePopsBack) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<ui::ViewController>()> make;
        const char* refusal;
        const char* rightOld;
    };
    const Case cases[] = {
        {"trade password", [] { return ui::make<YTResetDealPWViewController>(); },
         "原交易密码错误，还可输入4次", kTradePassword},
        {"login password", [] { return ui::make<ChangePwdViewController>(); }, "原密码错误", "abc123"},
    };
    launchLoggedIn({});
    // Popping back must land on MineViewController, so its tab is selected before a form is
    // pushed.
    ASSERT_TRUE(driver->selectTab("我的"));
    // Kept to prove at the end that changing either password does not replace the session token.
    const std::string token = UserInfo::shared().m_token;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = c.make();
        push(screen);
        ASSERT_TRUE(driver->type(driver->findInput(0), "wrong1"));
        ASSERT_TRUE(driver->type(driver->findInput(1), "new123"));
        ASSERT_TRUE(driver->type(driver->findInput(2), "new123"));
        ASSERT_TRUE(driver->tapText("保存"));
        EXPECT_EQ(toastTexts().back(), c.refusal);
        EXPECT_EQ(driver->topController(), screen);
        driver->advance(1.0);

        // Removes the six characters of "wrong1" and retypes this input alone. The second
        // submission therefore succeeds only if the refusal left the new password and confirmation
        // in place.
        driver->deleteBackward(driver->findInput(0), 6);
        ASSERT_TRUE(driver->type(driver->findInput(0), c.rightOld));
        ASSERT_TRUE(driver->tapText("保存"));
        EXPECT_EQ(toastTexts().back(), "密码修改成功！");
        EXPECT_EQ(topClass(), "MineViewController");
        driver->advance(1.0);
    }
    // The session goes on.
    EXPECT_TRUE(UserInfo::shared().m_isLogin);
    EXPECT_EQ(UserInfo::shared().m_token, token);
    // The refused try left four more; the right password after it must bring the count back to 0.
    EXPECT_EQ(customerRecord()["tradePassword"]["wrongCount"], 0);
}

TEST_F(PasswordScreens, TheRecoveryCodeButtonChecksTheNumberAndCountsDownSixtySeconds) {
    launchLoggedIn({});
    struct Case {
        const char* phone;
        const char* toast;
    };
    for (const Case& c : {Case{"", "请输入手机号"}, Case{"12345", "请输入正确的手机号"}}) {
        SCOPED_TRACE(c.phone);
        // Nothing is typed into the phone input, so the number being checked comes from here and
        // is set before the form is made.
        UserInfo::shared().m_phone = c.phone;
        presentInNavigation(ui::make<YTForgetDealPWTableViewController>());
        EXPECT_EQ(driver->findInput(0), driver->findByPlaceholder("请输入手机号"));
        ASSERT_TRUE(driver->tapText("获取验证码"));
        EXPECT_EQ(toastTexts().back(), c.toast);
        // A number refused on the spot must not start the countdown.
        EXPECT_TRUE(codeButton()->isEnabled());
        driver->advance(1.0);
        ASSERT_TRUE(driver->tapText("取消"));
        EXPECT_TRUE(presentationClosed());
    }
    EXPECT_TRUE(sentBodies("customer/sendCode").empty());

    UserInfo::shared().m_phone = kPhone;
    presentInNavigation(ui::make<YTForgetDealPWTableViewController>());
    ASSERT_TRUE(driver->tapText("获取验证码"));
    EXPECT_EQ(sentBodies("customer/sendCode"), (std::vector<json>{{{"phone", kPhone}, {"status", "1"}}}));
    EXPECT_EQ(toastTexts().back(), "获取成功");
    auto button = codeButton();
    EXPECT_FALSE(button->isEnabled());
    // One second gives 59, another 58 give 1, and the sixtieth restores the title and enables the
    // button.
    driver->advance(1);
    EXPECT_EQ(button->currentTitle(), "重新获取59秒");
    driver->advance(58);
    EXPECT_EQ(button->currentTitle(), "重新获取1秒");
    EXPECT_FALSE(button->isEnabled());
    driver->advance(1);
    EXPECT_EQ(button->currentTitle(), "获取验证码");
    EXPECT_TRUE(button->isEnabled());

    // A refused request ends the countdown at once.
    fault({{"path", "customer/sendCode"}, {"respCode", 1012}, {"respMsg", "验证码已发送，请稍后再试"}});
    ASSERT_TRUE(driver->tapText("获取验证码"));
    EXPECT_EQ(toastTexts().back(), "验证码已发送，请稍后再试");
    EXPECT_EQ(button->currentTitle(), "获取验证码");
    EXPECT_TRUE(button->isEnabled());
    // Lets time pass to show that no leftover timer rewrites the title after the refusal.
    driver->advance(5);
    EXPECT_EQ(button->currentTitle(), "获取验证码");
}

TEST_F(PasswordScreens, RecoveringTheTradePasswordSendsTheFormAsTypedAndDismisses) {
    launchLoggedIn({});
    presentInNavigation(ui::make<YTForgetDealPWTableViewController>());
    EXPECT_EQ(driver->title(), "忘记交易密码");
    ASSERT_TRUE(driver->tapText("获取验证码"));
    // Takes the code from the simulator in place of a text message. A missing code becomes an
    // empty string, which the length check below stops.
    std::string code = control("GET", std::string("/control/sms?phone=") + kPhone).value("code", "");
    ASSERT_EQ(code.size(), 6u);
    driver->advance(1.0);
    ASSERT_TRUE(typeInto("请输入验证码", code));
    ASSERT_TRUE(typeInto("请输入姓名", kName));
    // The lower-case x must reach the gateway unchanged.
    ASSERT_TRUE(typeInto("请输入身份证", "11010519491231002x"));
    ASSERT_TRUE(typeInto("请输入支付密码", "new123"));
    ASSERT_TRUE(typeInto("请再次输入密码", "new124"));
    ASSERT_TRUE(driver->tapText("确定"));
    EXPECT_EQ(toastTexts().back(), "新密码两次输入不一致");
    EXPECT_TRUE(sentBodies("securitySettings/findTradePassword").empty());
    driver->advance(1.0);

    // Cuts "new124" to "new12", so that typing "3" makes it match "new123" while the other inputs
    // keep their text.
    driver->deleteBackward(driver->findByPlaceholder("请再次输入密码"), 1);
    ASSERT_TRUE(typeInto("请再次输入密码", "3"));
    ASSERT_TRUE(driver->tapText("确定"));
    // Expects exactly one request in the full list, so the mismatched attempt is again shown to
    // have sent nothing.
    EXPECT_EQ(sentBodies("securitySettings/findTradePassword"),
              (std::vector<json>{{{"phone", kPhone},
                                  {"code", code},
                                  {"name", kName},
                                  {"IDCard", "11010519491231002x"},
                                  {"tradePassword", "***"}}}));
    EXPECT_EQ(toastTexts().back(), "密码设置成功！");
    EXPECT_TRUE(presentationClosed());
}

} // namespace
