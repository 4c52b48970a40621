#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TextField.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace foundation {
class Timer;
}
namespace ui {
class Button;
class Label;
} // namespace ui

// Registration ("注册", `m_type` "1") and login-password recovery ("找回密码", any other type) with one
// layout. Both prove the number with an SMS code ("获取验证码", then a 60-second countdown); on success
// the screen pops back to the login screen, where the customer logs in with the new password. The
// password leaves the screen only as its MD5 digest; nothing is stored on the device.
class RegisteViewController : public BaseViewController, public ui::TextFieldDelegate {
public:
    static constexpr std::int64_t kCountdownSeconds = 60;
    // The agreement check box's tag (it shows no text to be found by).
    static constexpr int kAgreementBoxTag = 2102;

    std::string_view className() const override { return "RegisteViewController"; }

    // "1" registration; any other value recovery. Set before the screen is pushed.
    std::string m_type;

    std::shared_ptr<ui::TextField> m_telField;
    std::shared_ptr<ui::TextField> m_codeField;
    std::shared_ptr<ui::TextField> m_passwordField;
    std::shared_ptr<ui::TextField> m_passwordTwoField;
    // "获取验证码", and the countdown while it runs.
    std::shared_ptr<ui::Button> m_CodeBtn;
    // The agreement check box: selected means agreed.
    std::shared_ptr<ui::Button> m_selcetedBtn;
    std::shared_ptr<ui::Label> m_protocolLabel;
    std::shared_ptr<ui::Button> m_protocolBtn;
    std::shared_ptr<ui::Button> m_okBtn;
    // The countdown: 60 while idle.
    std::int64_t seconds = kCountdownSeconds;
    std::shared_ptr<foundation::Timer> timer;

    bool isRegistration() const { return m_type == "1"; }

    void viewDidLoad() override;
    // A touch on the background closes the keyboards and puts the view back in place.
    void touchesBegan(const ui::Touch& touch) override;

    // Actions.
    void getCode();
    void registBtnPressed();
    void selectedBtnPressed(ui::Button& sender);
    void readUserProtocol();
    void backBtnPressed() override;
    // The countdown's tick, and its end before time (a refused code request).
    void timerFireMethod();
    void releaseTImer();

    // The first local check that fails, as its toast; nothing when the input may be sent.
    std::optional<std::string> codeInputError() const;
    std::optional<std::string> submitInputError() const;
    // "customer/sendCode", and "customer/register" or "customer/forgetPwd".
    void sendCodeRequest();
    void submitRequest();

    // Keeping the field being edited above the keyboard.
    bool textFieldShouldBeginEditing(ui::TextField& field) override;
    bool textFieldShouldReturn(ui::TextField& field) override;

private:
    void buildFields();
    void buildAgreement(double top);
    void buildSubmitButton(double top);
    void startCountdown();
    void showIdleCodeButton();
    void setCodeButtonTitle(const std::string& title);
    void moveView(double top);
    std::shared_ptr<ui::TextField> addRow(double top, const std::string& placeholder);
};
