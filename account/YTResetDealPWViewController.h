#pragma once

#include "account/PasswordFormViewController.h"

// "修改交易密码": the customer changes the trade password with the old one and the new one twice.
// The security centre pushes it; success pops back there.
class YTResetDealPWViewController : public PasswordFormViewController {
public:
    std::string_view className() const override { return "YTResetDealPWViewController"; }

    void viewDidLoad() override;
    // "保存": the checks, then the request.
    void rightbtnPressed();

    std::shared_ptr<ui::TextField> _prePwd;
    std::shared_ptr<ui::TextField> _newPwd;
    std::shared_ptr<ui::TextField> _confirmPwd;

private:
    void resetTradePasswordRequest();
};
