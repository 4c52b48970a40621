#pragma once

#include "account/PasswordFormViewController.h"

#include "platform/ui/Button.h"

// "设置交易密码": the customer sets the trade password, typed twice. The trade-password gate presents
// it (with "取消") when none is set; the real-name screen pushes it after a verification (without).
// Success closes the whole presentation.
class YTSetDealPasswordViewController : public PasswordFormViewController {
public:
    std::string_view className() const override { return "YTSetDealPasswordViewController"; }

    void viewDidLoad() override;

    // Set before the screen is shown: a left bar button "取消" that dismisses it.
    void setDismissBtnShow(bool show) { DismissBtnShow = show; }
    bool DismissBtnShow = false;

    void cancelBtn();
    // "确定": the checks, then the request.
    void identifyBtnClick();
    void tapbackview();
    bool textFieldShouldReturn(ui::TextField& field) override;

    std::shared_ptr<ui::TextField> _newPwd;
    std::shared_ptr<ui::TextField> _confirmPwd;
    std::shared_ptr<ui::Button> _identifyBtn;

private:
    void setTradePasswordRequest();
    void tradePasswordSet();
};
