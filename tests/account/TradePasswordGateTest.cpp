/*
 * Tests the gate that stands between a trade button and the submit. A small trade screen defined
 * here starts the gate from its button, and the gate's callback raises submits, which shows
 * whether a trade went through. The gate works in a fixed order: the real name, the status request
 * and, for the Password form, an alert whose input the gateway checks. A missing name or password
 * leads to a presented screen, and the interrupted trade is not resumed, so a new tap has to run
 * the gate from the start.
 */
#include "tests/account/AccountFixture.h"

#include "account/Authentication_ViewController.h"
#include "account/TradePasswordGate.h"
#include "account/YTSetDealPasswordViewController.h"
#include "core/BaseViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace {

using nlohmann::json;
using TradePasswordGateForm = TradePasswordGate::Form;
// The status request asks whether a usable trade password exists, the check request carries what
// was typed. Faults and request counts go by path, so the two steps can be failed and counted
// separately.
constexpr const char* kStatusPath = "securitySettings/checkWhetherTradePassword";
constexpr const char* kCheckPath = "securitySettings/checkTradePassword";

// A trade screen as the trading issues will build them: a weight field and a trade button that runs
// the gate after the screen's own checks (none here) and counts the submits.
class FixtureTradeScreen : public BaseViewController {
public:
    // form decides what a set password leads to, an immediate submit or the password alert;
    // disablesButton decides whether the gate is given the button to turn off.
    FixtureTradeScreen(TradePasswordGateForm form, bool disablesButton)
        : m_form(form), m_disablesButton(disablesButton) {}
    std::string_view className() const override { return "FixtureTradeScreen"; }

    void viewDidLoad() override {
        BaseViewController::viewDidLoad();
        setTitle("交易");
        weight = ui::make<ui::TextField>(ui::Rect{20, 20, 200, 40});
        weight->placeholder = "克重";
        view()->addSubview(weight);
        button = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{20, 80, 200, 44});
        button->setTitle("提交交易");
        view()->addSubview(button);
        // The screen owns the gate and the button, and both keep a callback. A strong pointer in
        // either would form a cycle and keep the screen alive for good, so they hold a weak one
        // and do nothing once the screen is gone.
        std::weak_ptr<FixtureTradeScreen> weak = std::static_pointer_cast<FixtureTradeScreen>(self());
        // The gate has to exist before a tap can arrive, because the button's handler uses it
        // without a check.
        gate = TradePasswordGate::make(baseSelf(), m_form, [weak] {
            if (auto me = weak.lock()) ++me->submits;
        });
        button->addTarget(ui::ControlEvent::TouchUpInside, [weak] {
            // Given nullptr, the gate leaves the button alone, and it stays usable while the
            // answer is awaited.
            if (auto me = weak.lock()) me->gate->run(me->m_disablesButton ? me->button : nullptr);
        });
    }

    std::shared_ptr<ui::TextField> weight;
    std::shared_ptr<ui::Button> button;
    std::shared_ptr<TradePasswordGate> gate;
    // Goes up by one for each trade the gate lets through, and stays unchanged when the gate stops
    // or the customer cancels.
    int submits = 0;

private:
    TradePasswordGateForm m_form;
    bool m_disablesButton;
};

class TradeGate : public AccountFixture {
protected:
    std::shared_ptr<FixtureTradeScreen> screen;

    void openTradeScreen(TradePasswordGateForm form, bool disablesButton = false) {
        screen = ui::make<FixtureTradeScreen>(form, disablesButton);
        push(screen);
        // The typed weight gives each test some input to lose; expectBackOnTradeScreen later looks
        // for the same 1.5.
        ASSERT_TRUE(driver->type(screen->weight, "1.5"));
    }
    void tapTrade() { ASSERT_TRUE(driver->tapText("提交交易")) << driver->lastFailure(); }
    // The root of what is presented over the tab frame, if anything.
    std::shared_ptr<ui::ViewController> presentedRoot() {
        // The cast yields null when nothing is presented and also when what is presented is not a
        // navigation controller. The front of its stack is the root even after further screens
        // have been pushed.
        auto navigation =
            std::dynamic_pointer_cast<ui::NavigationController>(app->m_TabBarCtr->presentedViewController());
        return navigation ? navigation->viewControllers().front() : nullptr;
    }
    std::string presentedClass() {
        auto root = presentedRoot();
        // An empty name means that nothing is presented, which is how the case table below writes
        // it.
        return root ? std::string(root->className()) : std::string();
    }
    // The trade screen is in front again, its input as typed.
    void expectBackOnTradeScreen() {
        EXPECT_FALSE(app->m_TabBarCtr->presentedViewController());
        // The object itself is compared, not its class, so a new screen of the same kind would not
        // pass.
        EXPECT_EQ(driver->topController(), screen);
        EXPECT_EQ(screen->weight->text(), "1.5");
    }
    std::optional<ui::AlertView::Record> lastAlert() {
        // alerts also keeps those already closed, so the last one need not be on screen;
        // standingAlerts gives the ones still up.
        auto alerts = driver->alerts();
        if (alerts.empty()) return std::nullopt;
        return alerts.back();
    }
    // Needs the password alert in front. A failed ASSERT leaves only this helper, so the calling
    // test goes on and its later checks may fail as a consequence.
    void answerPassword(const std::string& password) {
        ASSERT_TRUE(driver->typeInAlertField(0, password));
        ASSERT_TRUE(driver->tapAlertButton("确定"));
    }
};

TEST_F(TradeGate, OnlyAnAbsentIdNumberPresentsTheRealNameScreen) {
    launchLoggedIn({.verified = false, .tradePassword = false});
    // The missing ID number is noticed before the form matters, so both forms end at the same
    // screen and send no status request.
    for (TradePasswordGateForm form : {TradePasswordGateForm::Buying, TradePasswordGateForm::Password}) {
        openTradeScreen(form);
        ASSERT_FALSE(UserInfo::shared().m_cardid);
        tapTrade();
        EXPECT_EQ(presentedClass(), "Authentication_ViewController");
        auto realName = std::dynamic_pointer_cast<Authentication_ViewController>(presentedRoot());
        ASSERT_TRUE(realName);
        // The screen is the root of its presentation, so it needs a cancel button of its own to be
        // left by.
        EXPECT_TRUE(realName->DismissBtnShow);
        EXPECT_TRUE(gatewayRequests(kStatusPath).empty());
        app->m_TabBarCtr->dismiss(false);
        settle();
        expectBackOnTradeScreen();
        EXPECT_EQ(screen->submits, 0);
        driver->frontNavigation()->popToRootViewController(false);
    }
    // An empty ID number counts as verified: the status check follows.
    UserInfo::shared().m_cardid = "";
    openTradeScreen(TradePasswordGateForm::Buying);
    tapTrade();
    // What counts is whether the optional holds a value, and an empty string is one. The taps
    // before sent nothing, so this single request belongs to the last tap.
    EXPECT_EQ(gatewayRequests(kStatusPath).size(), 1u);
}

TEST_F(TradeGate, TheStatusCheckDecidesBetweenSettingAPasswordSubmittingAskingAndStopping) {
    struct Case {
        const char* name;
        bool tradePasswordSet;
        json fault; // on the status check
        TradePasswordGateForm form;
        // What follows: the presented screen, the submits, the password alert, the last toast.
        const char* presented;
        int submits;
        bool asksPassword;
        const char* toast;
    };
    // The same answer splits by form: 6102 submits at once for Buying and raises the password
    // alert for Password. With no password set, both forms lead to the screen for setting one. A
    // frozen password or a dropped connection stops both with a toast.
    const Case cases[] = {
        {"none set, buying", false, nullptr, TradePasswordGateForm::Buying, "YTSetDealPasswordViewController",
         0, false, nullptr},
        {"none set, selling", false, nullptr, TradePasswordGateForm::Password,
         "YTSetDealPasswordViewController", 0, false, nullptr},
        {"6102, buying", true, nullptr, TradePasswordGateForm::Buying, "", 1, false, nullptr},
        {"6102, selling", true, nullptr, TradePasswordGateForm::Password, "", 0, true, nullptr},
        {"6001, buying",
         true,
         {{"respCode", 6001}, {"respMsg", "交易密码已冻结"}},
         TradePasswordGateForm::Buying,
         "",
         0,
         false,
         "交易密码已冻结"},
        {"6001, selling",
         true,
         {{"respCode", 6001}, {"respMsg", "交易密码已冻结"}},
         TradePasswordGateForm::Password,
         "",
         0,
         false,
         "交易密码已冻结"},
        {"other code",
         true,
         {{"respCode", 9999}, {"respMsg", "系统繁忙"}},
         TradePasswordGateForm::Password,
         "",
         0,
         false,
         "系统繁忙"},
        {"transport failure, buying",
         true,
         {{"drop", true}},
         TradePasswordGateForm::Buying,
         "",
         0,
         false,
         "网络链接失败"},
        {"transport failure, selling",
         true,
         {{"drop", true}},
         TradePasswordGateForm::Password,
         "",
         0,
         false,
         "网络链接失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshStart();
        launchLoggedIn({.verified = true, .tradePassword = c.tradePasswordSet});
        // Without a fault the gateway answers for itself, from the trade password seeded at
        // launch.
        if (!c.fault.is_null()) {
            json plan = c.fault;
            plan["path"] = kStatusPath;
            fault(plan);
        }
        // Button locking goes with Buying here, so in those rows the check for an enabled button
        // shows that the gate gives it back after success, refusal and failure alike.
        openTradeScreen(c.form, c.form == TradePasswordGateForm::Buying);
        std::size_t toasts = toastTexts().size();
        tapTrade();

        EXPECT_EQ(presentedClass(), c.presented);
        // presented is not null in any row, so its first character tells whether a screen is
        // expected.
        if (*c.presented) {
            auto setPassword = std::dynamic_pointer_cast<YTSetDealPasswordViewController>(presentedRoot());
            ASSERT_TRUE(setPassword);
            EXPECT_TRUE(setPassword->DismissBtnShow);
        }
        EXPECT_EQ(screen->submits, c.submits);
        EXPECT_EQ(driver->standingAlerts().size(), c.asksPassword ? 1u : 0u);
        if (c.asksPassword) {
            auto alert = driver->frontAlert();
            EXPECT_EQ(alert->tag(), TradePasswordGate::kPasswordAlertTag);
            EXPECT_EQ(alert->title(), "提示");
            EXPECT_EQ(alert->message(), "请输入交易密码");
            EXPECT_EQ(alert->alertViewStyle(), ui::AlertViewStyle::SecureTextInput);
            EXPECT_EQ(alert->textFieldAtIndex(0)->placeholder, "输入交易密码");
            EXPECT_EQ(alert->buttonTitleAtIndex(0), "取消");
            EXPECT_EQ(alert->buttonTitleAtIndex(1), "确定");
        }
        auto shown = toastTexts();
        if (c.toast) {
            // Exactly one more toast is allowed, so a message shown twice would fail here.
            ASSERT_EQ(shown.size(), toasts + 1);
            EXPECT_EQ(shown.back(), c.toast);
        } else {
            EXPECT_EQ(shown.size(), toasts); // 6102 comes without a toast
        }
        EXPECT_TRUE(screen->button->isUserInteractionEnabled());
        EXPECT_EQ(screen->weight->text(), "1.5");
        // The password request belongs to the step after the alert, so even the row that ends with
        // the alert open must not have sent it.
        EXPECT_TRUE(gatewayRequests(kCheckPath).empty());
    }
}

TEST_F(TradeGate, BuyingAndDeliveryTurnTheButtonOffWhileTheStatusIsAsked) {
    launchLoggedIn({});
    for (bool disables : {true, false}) {
        SCOPED_TRACE(disables);
        openTradeScreen(TradePasswordGateForm::Buying, disables);
        // sendActions fires the handler and returns with the request still open, which lets the
        // state in between be seen; settle then delivers the answer. With disables true the button
        // is off between the two, with false it stays on.
        screen->button->sendActions(ui::ControlEvent::TouchUpInside); // the answer has not come yet
        EXPECT_EQ(screen->button->isUserInteractionEnabled(), !disables);
        settle();
        EXPECT_TRUE(screen->button->isUserInteractionEnabled());
        EXPECT_EQ(screen->submits, 1);
        driver->frontNavigation()->popToRootViewController(false);
    }
}

TEST_F(TradeGate, ThePasswordIsSentAsItsDigestAndARightOneSubmits) {
    launchLoggedIn({});
    openTradeScreen(TradePasswordGateForm::Password);
    tapTrade();
    answerPassword(kTradePassword);
    auto sent = sentBodies(kCheckPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (json{{"tradePassword", "***"}})); // the gateway took it: the digest was right
    EXPECT_EQ(screen->submits, 1);
    EXPECT_TRUE(driver->standingAlerts().empty());

    // Nothing is checked on the device: an empty password is hashed and sent like any other.
    tapTrade();
    ASSERT_TRUE(driver->tapAlertButton("确定"));
    sent = sentBodies(kCheckPath);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1], (json{{"tradePassword", "***"}}));
    // Still 1 from the first trade: the empty password reached the gateway and did not lead to a
    // submit.
    EXPECT_EQ(screen->submits, 1);
}

// The keyboard comes up with the password alert; on the small phones it would hide the alert's
// buttons. The alert stands above it on every phone, and a finger reaches "确定" there.
TEST_F(TradeGate, ThePasswordAlertStandsAboveTheKeyboardOnEveryPhone) {
    for (const std::string& phone : ui::DeviceProfile::names()) {
        SCOPED_TRACE(phone);
        // The launch takes the phone model from this member, so it has to be set before the app is
        // started.
        device = phone;
        freshStart();
        launchLoggedIn({});
        openTradeScreen(TradePasswordGateForm::Password);
        tapTrade();
        auto alert = driver->frontAlert();
        ASSERT_TRUE(alert);
        const ui::Keyboard& keyboard = driver->window()->keyboard();
        ASSERT_TRUE(keyboard.isVisible());
        for (int i = 0; i < alert->numberOfButtons(); ++i) {
            const auto& button = alert->buttonAtIndex(i);
            // With nullptr the bounds are converted to window coordinates, where they can be
            // compared with the keyboard's frame. A button's lower edge may touch the keyboard's
            // upper edge but not pass it.
            EXPECT_LE(button->convertRectTo(button->bounds(), nullptr).maxY(), keyboard.frame().minY())
                << alert->buttonTitleAtIndex(i);
        }
        ASSERT_TRUE(driver->type(alert->textFieldAtIndex(0), kTradePassword));
        ASSERT_TRUE(driver->tap(alert->buttonAtIndex(1))) << driver->lastFailure();
        EXPECT_EQ(sentBodies(kCheckPath).size(), 1u);
        EXPECT_EQ(screen->submits, 1);
    }
}

TEST_F(TradeGate, CancelDropsTheTradeAndSendsNothing) {
    launchLoggedIn({});
    openTradeScreen(TradePasswordGateForm::Password);
    tapTrade();
    // A partly typed password shows that cancelling drops the text and does not send it.
    ASSERT_TRUE(driver->typeInAlertField(0, "147"));
    ASSERT_TRUE(driver->tapAlertButton("取消"));
    EXPECT_TRUE(sentBodies(kCheckPath).empty());
    EXPECT_TRUE(driver->standingAlerts().empty());
    expectBackOnTradeScreen();
    EXPECT_EQ(screen->submits, 0);
}

TEST_F(TradeGate, AWrongPasswordOffersRetypingWithAnEmptyFieldOrRecovery) {
    launchLoggedIn({});
    openTradeScreen(TradePasswordGateForm::Password);
    tapTrade();
    answerPassword("000000");
    // The channel's toast and the gate's alert both appear.
    EXPECT_EQ(toastTexts().back(), "交易密码错误，还可输入4次");
    auto wrong = lastAlert();
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->title, std::nullopt);
    // This text differs from the toast's in its comma and in one character more, so the two
    // expectations cannot share a constant.
    EXPECT_EQ(wrong->message, "交易密码错误,还可在输入4次");
    EXPECT_EQ(wrong->buttons, (std::vector<std::string>{"忘记密码", "重新输入"}));
    EXPECT_EQ(wrong->tag, TradePasswordGate::kWrongPasswordAlertTag);
    EXPECT_EQ(screen->submits, 0);

    ASSERT_TRUE(driver->tapAlertButton("重新输入"));
    auto again = driver->frontAlert();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->tag(), TradePasswordGate::kPasswordAlertTag);
    EXPECT_EQ(again->textFieldAtIndex(0)->text(), "");
    // Retyping raises a new alert, and passwordField has to follow to its field, or the gate would
    // read the text of the closed one.
    EXPECT_EQ(screen->gate->passwordField(), again->textFieldAtIndex(0));
    answerPassword(kTradePassword);
    EXPECT_EQ(screen->submits, 1);

    // "忘记密码" presents the recovery screen; leaving it returns to the trade, not resumed.
    driver->advance(1.0);
    tapTrade();
    answerPassword("000000");
    ASSERT_TRUE(driver->tapAlertButton("忘记密码"));
    EXPECT_EQ(presentedClass(), "YTForgetDealPWTableViewController");
    driver->advance(1.0);
    ASSERT_TRUE(driver->tapText("取消"));
    expectBackOnTradeScreen();
    EXPECT_EQ(screen->submits, 1);
    // Wrong, right and wrong again make three checks; opening the recovery screen and leaving it
    // sent none.
    EXPECT_EQ(sentBodies(kCheckPath).size(), 3u);
}

TEST_F(TradeGate, TheWrongPasswordMessageShowsErrorNumberAsItComesAndOtherRefusalsOnlyToast) {
    struct Case {
        const char* name;
        json fault;
        // The wrong-password alert's message, or nothing when no alert follows.
        const char* message;
        const char* toast;
    };
    // errorNumber may come as text or as a number, and so may respCode. The alert takes the value
    // over as it stands: "2" gives 还可在输入2次 and 3 gives 还可在输入3次. A null message marks the rows in
    // which the toast is the only reaction.
    const Case cases[] = {
        {"text",
         {{"respCode", 6204}, {"respMsg", "错误"}, {"body", {{"errorNumber", "2"}}}},
         "交易密码错误,还可在输入2次",
         "错误"},
        {"number",
         {{"respCode", "6204"}, {"respMsg", "错误"}, {"body", {{"errorNumber", 3}}}},
         "交易密码错误,还可在输入3次",
         "错误"},
        {"frozen", {{"respCode", 6001}, {"respMsg", "交易密码已冻结"}}, nullptr, "交易密码已冻结"},
        {"transport failure", {{"drop", true}}, nullptr, "网络链接失败"},
    };
    launchLoggedIn({});
    openTradeScreen(TradePasswordGateForm::Password);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json plan = c.fault;
        // The fault is set on the check request alone, so the status request before it is answered
        // normally and the password alert can open.
        plan["path"] = kCheckPath;
        fault(plan);
        tapTrade();
        // Counted after the tap, because the password alert it raises is itself on record. A wrong
        // password then adds exactly one more.
        std::size_t alerts = driver->alerts().size();
        answerPassword("000000");
        EXPECT_EQ(toastTexts().back(), c.toast);
        if (c.message) {
            ASSERT_EQ(driver->alerts().size(), alerts + 1);
            EXPECT_EQ(lastAlert()->message, c.message);
            // Retyping opens the password alert again, and that has to be cancelled too, or it
            // would still be up when the next case taps the trade button.
            ASSERT_TRUE(driver->tapAlertButton("重新输入"));
            ASSERT_TRUE(driver->tapAlertButton("取消"));
        } else {
            EXPECT_EQ(driver->alerts().size(), alerts);
            EXPECT_TRUE(driver->standingAlerts().empty());
        }
        EXPECT_EQ(screen->submits, 0);
        driver->advance(1.0);
    }
}

TEST_F(TradeGate, AfterSettingTheMissingPasswordTheNextTapBuysAtOnceAndSellingAsks) {
    for (TradePasswordGateForm form : {TradePasswordGateForm::Buying, TradePasswordGateForm::Password}) {
        SCOPED_TRACE(form == TradePasswordGateForm::Buying ? "buying" : "selling");
        // Each form needs a customer without a trade password, and the pass before has just set
        // one, so the state is built anew.
        freshStart();
        launchLoggedIn({.verified = true, .tradePassword = false});
        openTradeScreen(form);
        tapTrade();
        ASSERT_EQ(presentedClass(), "YTSetDealPasswordViewController");
        ASSERT_TRUE(typeInto("请输入支付密码", "abc123"));
        ASSERT_TRUE(typeInto("请再次输入密码", "abc123"));
        ASSERT_TRUE(driver->tapText("确定"));
        expectBackOnTradeScreen();
        EXPECT_EQ(screen->submits, 0); // not resumed
        driver->advance(1.0);

        tapTrade();
        // Only selling raises an alert for the password just set. Buying submits on the status
        // alone, so there would be no field to type into.
        if (form == TradePasswordGateForm::Password) answerPassword("abc123");
        EXPECT_EQ(screen->submits, 1);
    }
}

TEST_F(TradeGate, WithoutARealNameTheCustomerIsLedThroughVerificationToSettingThePassword) {
    launchLoggedIn({.verified = false, .tradePassword = false});
    openTradeScreen(TradePasswordGateForm::Buying, true);
    tapTrade();
    ASSERT_EQ(presentedClass(), "Authentication_ViewController");
    ASSERT_TRUE(typeInto("请输入您的姓名", kName));
    ASSERT_TRUE(typeInto("请输入身份证号", kIdNumber));
    ASSERT_TRUE(driver->tapText("提交"));
    // Verification updates UserInfo in place, so the gate finds the number at the next tap without
    // a new login.
    EXPECT_EQ(UserInfo::shared().m_cardid, kIdNumber);
    // The set-password screen follows in the same presentation, without its own "取消".
    ASSERT_EQ(topClass(), "YTSetDealPasswordViewController");
    // The real-name screen is still the root, with the password screen pushed on top of it.
    EXPECT_EQ(driver->navigationStack().size(), 2u);
    EXPECT_FALSE(
        std::dynamic_pointer_cast<YTSetDealPasswordViewController>(driver->topController())->DismissBtnShow);
    driver->advance(1.0);
    ASSERT_TRUE(typeInto("请输入支付密码", "abc123"));
    ASSERT_TRUE(typeInto("请再次输入密码", "abc123"));
    ASSERT_TRUE(driver->tapText("确定"));
    // The whole presentation closes; the trade waits for the next tap.
    expectBackOnTradeScreen();
    EXPECT_EQ(screen->submits, 0);
    // The first tap stopped at the missing name, before the status was asked for, and the screens
    // after it did not go back through the gate. The first status request comes with the tap
    // below.
    EXPECT_TRUE(gatewayRequests(kStatusPath).empty());
    driver->advance(1.0);
    tapTrade();
    EXPECT_EQ(screen->submits, 1);
}

} // namespace
