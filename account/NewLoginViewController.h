#pragma once

#include "account/OlderFormViewController.h"

#include <nlohmann/json_fwd.hpp>

// The older, code-built login screen, which no screen of the application opens. It checks, sends
// and stores as LoginViewController does (but leaves "myGoldHideBtnState" alone), has no title, and
// presents registration and recovery (NewRegisteViewController) modally. After a success it pops, or
// — opened by the unlock screen at launch — makes the tab frame the window's root; it never pops to
// the root.
class NewLoginViewController : public OlderFormViewController {
public:
    std::string_view className() const override { return "NewLoginViewController"; }

    // The flags of LoginViewController.
    bool isRootVC = false;
    bool isHiddenBackBtn = false;
    bool isFromGesture = false;
    bool popToRootVC = false;

    std::shared_ptr<ui::TextField> _PhoneTextFiled;
    std::shared_ptr<ui::TextField> _passTextField;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Actions.
    void loginButtoinAction();
    void forgetButtoinAction();
    void RegistButtonAction();
    void backBtnPressed() override;

    void loginRequest(const std::string& phone, const std::string& password);
    void loginSucceeded(const nlohmann::json& body);

protected:
    std::vector<std::shared_ptr<ui::TextField>> formFields() override;

private:
    void buildButtons();
    void presentRegistration(const std::string& type);
};
