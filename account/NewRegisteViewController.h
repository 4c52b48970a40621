#pragma once

#include "account/OlderFormViewController.h"

#include <cstdint>
#include <optional>

namespace foundation {
class Timer;
}

// The older, code-built registration (`m_type` "1") and recovery ("2") screen, presented modally by
// NewLoginViewController. It checks and sends as RegisteViewController does, except that its code
// request carries no "status"; it has no title, its submit button turns grey and deaf while the
// agreement box is cleared, and it dismisses itself on success.
class NewRegisteViewController : public OlderFormViewController {
public:
    static constexpr std::int64_t kCountdownSeconds = 60;

    std::string_view className() const override { return "NewRegisteViewController"; }

    std::string m_type;

    std::shared_ptr<ui::TextField> _PhoneTextFiled;
    std::shared_ptr<ui::TextField> _codeTextFiled;
    std::shared_ptr<ui::TextField> _passwordTextFiled;
    std::shared_ptr<ui::TextField> _passwordTwoField;
    std::shared_ptr<ui::Button> _getCodeButton;
    std::shared_ptr<ui::Button> _SelectedButton;
    std::shared_ptr<ui::Button> _RegistButton;
    std::shared_ptr<ui::Button> _loginButton;
    // Holds the agreement text and link.
    std::shared_ptr<ui::View> _bottom_bgView;
    std::int64_t seconds = kCountdownSeconds;
    std::shared_ptr<foundation::Timer> timer;

    bool isRegistration() const { return m_type == "1"; }

    void viewDidLoad() override;

    // Actions.
    void getCodeButtoinAction();
    void RegistButtonAction();
    void SelectedButtonAction();
    void xieyiButtoinAction();
    void loginButtoinAction();
    void backButtoinAction();
    void timerFireMethod();
    void releaseTImer();

    void sendCodeRequest();
    void submitRequest();

    static ui::Color idleSubmitColor();

protected:
    std::vector<std::shared_ptr<ui::TextField>> formFields() override;
    double rowHeight() const override;
    double tableTop() const override { return 70; }

private:
    void buildBackButton();
    void buildCodeButton();
    void buildAgreement(double top);
    void buildButtons(double top);
    void showIdleCodeButton();
    void setCodeButtonTitle(const std::string& title);
};
