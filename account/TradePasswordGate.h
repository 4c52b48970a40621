#pragma once

#include "platform/ui/AlertView.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>

namespace ui {
class TextField;
class View;
} // namespace ui

class BaseViewController;

// The checks a trade screen runs before it submits a trade, after its own input checks:
//   1. no verified ID number (UserInfo m_cardid absent): present the real-name screen and stop;
//   2. ask "securitySettings/checkWhetherTradePassword": success means none is set, so present the
//      set-password screen and stop; 6102 means one is set; any other refusal ends the run quietly
//      (the request channel has shown its toast);
//   3. the buying form submits now; the password form asks for the trade password in an alert and
//      sends its MD5 digest to "securitySettings/checkTradePassword": success submits, 6204 offers
//      "忘记密码" (the recovery screen) and "重新输入" (a new, empty password alert).
// The gateway alone holds the trade password: nothing is compared or kept on the device. A screen
// that was presented never resumes the trade; the customer taps again and the gate runs afresh.
//
// A trade screen keeps one gate for its life and runs it from its trade button:
//
//     // viewDidLoad
//     m_gate = TradePasswordGate::make(baseSelf(), TradePasswordGate::Form::Password,
//                                      bindAction(&SellGoldViewController::sellRequest)); // the submit step
//     // the trade button, once the screen's own checks pass:
//     m_gate->run();              // the button stays usable (sell, red packets)
//     m_gate->run(button);        // the button takes no touches during the status check (buy, delivery)
//
// The gate's alerts have the gate as their delegate, so the screen's own alert handling and the
// request channel's forced-update alert (which shares the tag 10001) never meet them.
class TradePasswordGate : public ui::AlertViewDelegate,
                          public std::enable_shared_from_this<TradePasswordGate> {
public:
    enum class Form {
        // Buying: no password is asked.
        Buying,
        // Selling, delivery orders, red packets: the password is asked and checked by the gateway.
        Password,
    };
    static constexpr int kPasswordAlertTag = 10000;
    static constexpr int kWrongPasswordAlertTag = 10001;

    // A gate for the trade screen `screen` (held weakly) that calls `submit` on its success path.
    static std::shared_ptr<TradePasswordGate> make(const std::shared_ptr<BaseViewController>& screen,
                                                   Form form, std::function<void()> submit);
    TradePasswordGate(const std::shared_ptr<BaseViewController>& screen, Form form,
                      std::function<void()> submit);

    // Runs the gate from its first step. `button`, when given, takes no touches while the status
    // check is outstanding and takes them again when its answer (or failure) has come.
    void run(const std::shared_ptr<ui::View>& button = nullptr);

    // Shows the password alert: "请输入交易密码", secure input, "取消" and "确定".
    void dealPasswordAlertView();
    // The password alert (tag 10000) and the wrong-password alert (tag 10001).
    void alertViewClickedButton(ui::AlertView& alert, int buttonIndex) override;

    Form form() const { return m_form; }
    // The text field of the password alert shown last.
    std::shared_ptr<ui::TextField> passwordField() const { return m_passwordField.lock(); }

private:
    void checkWhetherTradePassword(const std::shared_ptr<ui::View>& button);
    void tradePasswordStatusArrived(bool success, const nlohmann::json& data);
    void checkTradePassword(const std::string& password);
    void tradePasswordChecked(bool success, const nlohmann::json& data);
    void showWrongPasswordAlert(const std::string& attemptsLeft);
    void presentRealName();
    void presentSetPassword();
    void presentForgetPassword();
    void present(const std::shared_ptr<ui::ViewController>& screen);

    std::weak_ptr<BaseViewController> m_screen;
    Form m_form;
    std::function<void()> m_submit;
    std::weak_ptr<ui::AlertView> m_passwordAlert;
    std::weak_ptr<ui::AlertView> m_wrongPasswordAlert;
    std::weak_ptr<ui::TextField> m_passwordField;
};
