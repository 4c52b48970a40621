#pragma once

#include "account/PasswordFormViewController.h"

#include "platform/ui/Button.h"

// "修改密码": a logged-in customer changes the login password with the old one and the new one
// twice. The security centre pushes it; success pops back there, the session unchanged.
class ChangePwdViewController : public PasswordFormViewController {
public:
    std::string_view className() const override { return "ChangePwdViewController"; }

    void viewDidLoad() override;
    // "保存": the checks, then the request.
    void rightbtnPressed();

    std::shared_ptr<ui::TextField> _prePwd;
    std::shared_ptr<ui::TextField> _newPwd;
    std::shared_ptr<ui::TextField> _confirmPwd;

private:
    void installSaveButton();
    void modifyPasswordRequest();
};
