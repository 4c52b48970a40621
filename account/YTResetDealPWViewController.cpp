/*
 * Builds a form of three password fields and asks the server to change the trade password. The
 * save button passes the three texts through NewPasswordCheck, and a failure ends the tap before
 * anything is sent. Otherwise the request goes out, and only a successful answer shows the notice
 * and pops the screen.
 */
#include "account/YTResetDealPWViewController.h"

#include "account/FormFieldCell.h"
#include "account/NewPasswordCheck.h"
#include "core/MyMD5.h"
#include "core/UntitlyFile.h"

#include "platform/ui/NavigationController.h"

namespace {

constexpr const char* kResetTradePasswordPath = "securitySettings/resetTradePassword";

} // namespace

void YTResetDealPWViewController::viewDidLoad() {
    PasswordFormViewController::viewDidLoad();
    setTitle("修改交易密码");
    addSaveButton(bindAction(&YTResetDealPWViewController::rightbtnPressed));
    _prePwd = FormFieldCell::makeField("请输入旧密码", true);
    _newPwd = FormFieldCell::makeField("请输入新密码", true);
    _confirmPwd = FormFieldCell::makeField("请输入新密码", true);
    buildForm(view()->bounds(), {{"旧密码", _prePwd}, {"新密码", _newPwd}, {"确认新密码", _confirmPwd}});
}

void YTResetDealPWViewController::rightbtnPressed() {
    if (!passes(NewPasswordCheck::firstFailure(_prePwd->text(), _newPwd->text(), _confirmPwd->text())))
        return;
    resetTradePasswordRequest();
}

void YTResetDealPWViewController::resetTradePasswordRequest() {
    // The callback holds the screen weakly, so an answer that comes after the screen is gone finds
    // no object and does nothing.
    std::weak_ptr<YTResetDealPWViewController> weak =
        std::static_pointer_cast<YTResetDealPWViewController>(self());
    // Only the MD5 digests of the old and new passwords go into the body, and the confirmation is
    // not sent.
    nlohmann::json body{{"originalTradePassword", MyMD5::md5(_prePwd->text())},
                        {"tradePassword", MyMD5::md5(_newPwd->text())}};
    startRequestDatawithPath(kResetTradePasswordPath, body, [weak](bool success, const nlohmann::json&) {
        auto me = weak.lock();
        if (!me || !success) return;
        UntitlyFile::showTosta("密码修改成功！", 1.0);
        if (auto navigation = me->navigationController()) navigation->popViewController(true);
    });
}
