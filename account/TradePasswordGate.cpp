/*
 * Walks a trade through its preconditions as a chain of asynchronous steps: each step ends in a
 * request, an alert, a presented screen or the submit callback, and the next begins only when an
 * answer or a tap comes back. Requests go through the trade screen, which is held weakly, so the
 * chain stops where that screen is gone. Pending requests hold the gate itself. No progress is
 * stored between runs; the members remember just the latest alerts, to tell whose tap has arrived.
 */
#include "account/TradePasswordGate.h"

#include "account/Authentication_ViewController.h"
#include "account/YTForgetDealPWTableViewController.h"
#include "account/YTSetDealPasswordViewController.h"
#include "core/AnswerFields.h"
#include "core/BaseViewController.h"
#include "core/GatewayAnswer.h"
#include "core/MyMD5.h"
#include "core/UserInfo.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"

namespace {

constexpr const char* kCheckWhetherTradePasswordPath = "securitySettings/checkWhetherTradePassword";
constexpr const char* kCheckTradePasswordPath = "securitySettings/checkTradePassword";
// Index 0 is the button given as the alert's cancel title, and 1 is the first of the other titles.
// In the wrong-password alert the cancel slot carries "忘记密码", so index 0 there opens recovery and
// does not merely close the alert.
constexpr int kCancelIndex = 0;
constexpr int kConfirmIndex = 1;

// The answer code of a refusal; nothing when the data is the text of a transport failure.
std::optional<int> refusalCode(const nlohmann::json& data) {
    if (!data.is_object()) return std::nullopt;
    return GatewayAnswer(data).respCode();
}

// "errorNumber" of a refused answer's body, as it comes.
std::string attemptsLeft(const nlohmann::json& data) {
    return AnswerFields::text(AnswerFields::object(data, "body"), "errorNumber");
}

} // namespace

// Gates must be owned by a shared_ptr, because the requests and alerts call shared_from_this(),
// which throws std::bad_weak_ptr on an object that no shared_ptr owns.
std::shared_ptr<TradePasswordGate> TradePasswordGate::make(const std::shared_ptr<BaseViewController>& screen,
                                                           Form form, std::function<void()> submit) {
    return std::make_shared<TradePasswordGate>(screen, form, std::move(submit));
}

TradePasswordGate::TradePasswordGate(const std::shared_ptr<BaseViewController>& screen, Form form,
                                     std::function<void()> submit)
    : m_screen(screen), m_form(form), m_submit(std::move(submit)) {}

void TradePasswordGate::run(const std::shared_ptr<ui::View>& button) {
    if (!UserInfo::shared().m_cardid) return presentRealName();
    checkWhetherTradePassword(button);
}

// --- The trade-password status ---

void TradePasswordGate::checkWhetherTradePassword(const std::shared_ptr<ui::View>& button) {
    auto screen = m_screen.lock();
    if (!screen) return;
    if (button) button->setUserInteractionEnabled(false);
    // The callback owns both the gate and the button, so the answer can still be handled after the
    // trade screen has dropped its gate.
    auto me = shared_from_this();
    screen->startRequestDatawithPath(kCheckWhetherTradePasswordPath, nlohmann::json::object(),
                                     [me, button](bool success, const nlohmann::json& data) {
                                         // Touches come back before the answer is handled and for
                                         // both outcomes; otherwise a refusal, which may end the
                                         // run without another step, would leave the button dead.
                                         if (button) button->setUserInteractionEnabled(true);
                                         me->tradePasswordStatusArrived(success, data);
                                     });
}

// Success is the branch that stops the trade, and one particular refusal is the branch that
// continues it. A transport failure yields an empty optional, which equals no code, so it returns
// at the comparison just as an unrelated refusal does.
void TradePasswordGate::tradePasswordStatusArrived(bool success, const nlohmann::json& data) {
    if (success) return presentSetPassword();
    if (refusalCode(data) != GatewayAnswer::kTradePasswordAlreadySet) return;
    if (m_form == Form::Buying) {
        // Calling an empty std::function throws, so a gate made without a submit step just ends
        // here.
        if (m_submit) m_submit();
        return;
    }
    dealPasswordAlertView();
}

// --- The trade password ---

void TradePasswordGate::dealPasswordAlertView() {
    auto alert = ui::make<ui::AlertView>("提示", "请输入交易密码", shared_from_this(), "取消",
                                         std::vector<std::string>{"确定"});
    alert->setAlertViewStyle(ui::AlertViewStyle::SecureTextInput);
    alert->setTag(kPasswordAlertTag);
    auto field = alert->textFieldAtIndex(0);
    field->placeholder = "输入交易密码";
    // Each showing overwrites these weak references, so once a retry has opened a new password
    // alert, a tap from the earlier one no longer matches.
    m_passwordField = field;
    m_passwordAlert = alert;
    alert->show();
}

void TradePasswordGate::alertViewClickedButton(ui::AlertView& alert, int buttonIndex) {
    // Both the identity and the tag must match. If the remembered alert is gone, lock() gives
    // null, which never equals the address of a live alert. Cancelling the password alert sends
    // nothing and so ends the run.
    if (&alert == m_passwordAlert.lock().get() && alert.tag() == kPasswordAlertTag) {
        auto field = alert.textFieldAtIndex(0);
        if (buttonIndex == kConfirmIndex) checkTradePassword(field ? field->text() : std::string());
        return;
    }
    if (&alert == m_wrongPasswordAlert.lock().get() && alert.tag() == kWrongPasswordAlertTag) {
        if (buttonIndex == kConfirmIndex) dealPasswordAlertView();
        if (buttonIndex == kCancelIndex) presentForgetPassword();
    }
}

void TradePasswordGate::checkTradePassword(const std::string& password) {
    auto screen = m_screen.lock();
    if (!screen) return;
    auto me = shared_from_this();
    // The recovery screen sends its new password under the same "tradePassword" key with the same
    // MD5 step, so a change of digest has to be made in both places.
    screen->startRequestDatawithPath(
        kCheckTradePasswordPath, {{"tradePassword", MyMD5::md5(password)}},
        [me](bool success, const nlohmann::json& data) { me->tradePasswordChecked(success, data); });
}

void TradePasswordGate::tradePasswordChecked(bool success, const nlohmann::json& data) {
    if (success) {
        if (m_submit) m_submit();
        return;
    }
    // Refusals with another code, and transport failures, end the run here without an alert. With
    // an "errorNumber" of "2" the wrong-password message reads "还可在输入2次".
    if (refusalCode(data) == GatewayAnswer::kTradePasswordWrong) showWrongPasswordAlert(attemptsLeft(data));
}

void TradePasswordGate::showWrongPasswordAlert(const std::string& attemptsLeft) {
    auto alert =
        ui::make<ui::AlertView>(std::nullopt, "交易密码错误,还可在输入" + attemptsLeft + "次",
                                shared_from_this(), "忘记密码", std::vector<std::string>{"重新输入"});
    alert->setTag(kWrongPasswordAlertTag);
    m_wrongPasswordAlert = alert;
    alert->show();
}

// --- The screens that supply what is missing ---

void TradePasswordGate::presentRealName() {
    auto realName = ui::make<Authentication_ViewController>();
    // The screen becomes the root of a new navigation controller, with no page beneath it to go
    // back to, so it is asked to show its own dismiss button.
    realName->DismissBtnShow = true;
    present(realName);
}

void TradePasswordGate::presentSetPassword() {
    auto setPassword = ui::make<YTSetDealPasswordViewController>();
    setPassword->setDismissBtnShow(true);
    present(setPassword);
}

// No dismiss flag is needed here, since the recovery screen puts a "取消" button in its own
// navigation bar.
void TradePasswordGate::presentForgetPassword() {
    present(ui::make<YTForgetDealPWTableViewController>());
}

void TradePasswordGate::present(const std::shared_ptr<ui::ViewController>& screen) {
    if (auto caller = m_screen.lock()) caller->present(ui::make<ui::NavigationController>(screen), true);
}
