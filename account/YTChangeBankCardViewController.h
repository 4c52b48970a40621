#pragma once

#include "core/BaseViewController.h"

// "更换银行卡": how the customer service changes the bound card, with the service's telephone number
// and e-mail address from the settings. Text only; it sends nothing.
class YTChangeBankCardViewController : public BaseViewController {
public:
    std::string_view className() const override { return "YTChangeBankCardViewController"; }

    void viewDidLoad() override;

    // The rules as shown, with the service's telephone number and e-mail address filled in.
    static std::string changeRulesText();
};
