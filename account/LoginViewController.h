#pragma once

#include "core/BaseViewController.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>

namespace ui {
class TextField;
class View;
} // namespace ui

// The login screen "登录". A screen that needs a session pushes it (plain construction, no flags);
// the gesture screens set the flags below before they push it. It checks the number and the password
// locally, sends "customer/login" with the password's MD5 digest, fills UserInfo and the stored
// session from the answer (LoginAnswer) and leaves in the way its flags chose. From it the customer
// reaches registration and login-password recovery (RegisteViewController).
//
//     auto login = ui::make<LoginViewController>();
//     login->popToRootVC = true;      // opened by the unlock screen
//     login->isRootVC = isRootVC;     // ... standing as the window's root at launch
//     login->hidesBottomBarWhenPushed = true;
//     navigationController()->pushViewController(login, true);
//
// The typed password is never stored, logged or shown; it leaves the screen only as its digest.
class LoginViewController : public BaseViewController {
public:
    std::string_view className() const override { return "LoginViewController"; }

    // The navigation controller holding this screen is the window's root (the unlock screen shown at
    // launch): where the screen leaves for the root, it makes the tab frame the window's root instead.
    bool isRootVC = false;
    // Hides the back button and the back swipe.
    bool isHiddenBackBtn = false;
    // Opened from the verify-gesture screen's "忘记手势密码".
    bool isFromGesture = false;
    // Opened from the unlock screen: back ends the session on the device (LocalLogout), and back and
    // success both return to the root.
    bool popToRootVC = false;

    std::shared_ptr<ui::TextField> m_telTextField;
    std::shared_ptr<ui::TextField> m_passTextField;
    // The white panel behind the two fields.
    std::shared_ptr<ui::View> backView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // A touch on the background closes the keyboards of both fields.
    void touchesBegan(const ui::Touch& touch) override;

    // Actions.
    void LoginBtnPressed();
    // Registration and password recovery (RegisteViewController of type "1" and "2").
    void RegistBtnPressed();
    void ForgetPasswordBtnPressed();
    // The left bar button: pops, or with `popToRootVC` ends the session and returns to the root.
    void backBtnPressed() override;
    // The "完成" button above the number field's keyboard.
    void didClickButtonDone();
    // The push client's completion after the tags were set; nothing to do.
    void pushcallBack();

    // The first local check that fails, as its toast; nothing when the input may be sent.
    std::optional<std::string> loginInputError() const;
    static std::optional<std::string> loginInputError(const std::string& phone, const std::string& password);
    // Sends "customer/login".
    void loginRequest(const std::string& phone, const std::string& password);
    // A successful answer: session object, push registration, stored session, then leave.
    void loginSucceeded(const nlohmann::json& body);

private:
    void buildFields();
    void buildButtons();
    void installLeftButton();
    std::shared_ptr<ui::View> makeKeyboardBar();
    void leaveAfterLogin();
    void returnToRoot();
};
