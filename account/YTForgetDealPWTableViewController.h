#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/TableViewController.h"
#include "platform/ui/TextField.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace foundation {
class Timer;
}

class BaseViewController;

// "忘记交易密码": the customer sets a new trade password with an SMS code, the verified name and ID
// number. Presented in a navigation controller of its own (the gate's "忘记密码", the security
// centre); it dismisses itself on "取消" and on success. A table screen: each request goes through a
// screen base of its own that is never shown.
class YTForgetDealPWTableViewController : public ui::TableViewController, public ui::TextFieldDelegate {
public:
    static constexpr int kCountdownSeconds = 60;

    YTForgetDealPWTableViewController();

    std::string_view className() const override { return "YTForgetDealPWTableViewController"; }

    void viewDidLoad() override;

    void cancelBtn();
    // "获取验证码": checks the number, starts the countdown and asks for the code.
    void getCode();
    // One second of the countdown.
    void timerFireMethod();
    // Stops the countdown and offers the button again.
    void releaseTImer();
    // "确定": the checks, then the request.
    void identifyBtnClick();
    void tapbackview();
    bool textFieldShouldReturn(ui::TextField& field) override;
    void touchesBegan(const ui::Touch& touch) override;

    // TableViewDataSource
    int numberOfSections(ui::TableView&) override { return 3; }
    int numberOfRows(ui::TableView&, int) override { return 2; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, const ui::IndexPath& indexPath) override;

    std::shared_ptr<ui::TextField> _phoneNumTF;
    std::shared_ptr<ui::TextField> _codeTF;
    std::shared_ptr<ui::TextField> _nameTF;
    std::shared_ptr<ui::TextField> _cardIDTF;
    std::shared_ptr<ui::TextField> _newPwd;
    std::shared_ptr<ui::TextField> _confirmPwd;
    std::shared_ptr<ui::Button> _sendCodebtn;
    std::shared_ptr<foundation::Timer> timer;
    long seconds = kCountdownSeconds;

private:
    void buildFields();
    void buildFooter();
    void resetCodeButton();
    void findTradePasswordRequest();
    // Sends through a screen base kept until its request has ended and any alert it raised is answered.
    void send(const std::string& path, const nlohmann::json& body,
              std::function<void(bool, const nlohmann::json&)> result);

    std::vector<std::shared_ptr<BaseViewController>> m_senders;
};
