/*
 * Shows two password fields and a confirm button, and sends the new trade password to the server.
 * A tap on the button runs NewPasswordCheck first, and the request starts only when that passes. A
 * successful answer leads to tradePasswordSet, which closes the screen, while a failed one leaves
 * the form as it is.
 */
#include "account/YTSetDealPasswordViewController.h"

#include "account/FormFieldCell.h"
#include "account/NewPasswordCheck.h"
#include "core/MyMD5.h"
#include "core/UntitlyFile.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr const char* kSetTradePasswordPath = "securitySettings/setTradePassword";
constexpr double kSetDealPasswordFormHeight = 110;
constexpr double kButtonX = 10;
constexpr double kButtonY = 120;
constexpr double kSetDealPasswordButtonHeight = 45;

} // namespace

void YTSetDealPasswordViewController::viewDidLoad() {
    PasswordFormViewController::viewDidLoad();
    setTitle("设置交易密码");
    view()->setBackgroundColor(ui::Color::whiteColor());
    // The flag is read here only, so setting it after the view has loaded adds no button.
    if (DismissBtnShow)
        navigationItem().setLeftBarButtonItem(
            ui::BarButtonItem::withTitle("取消", ui::BarButtonItem::Style::Plain,
                                         bindAction(&YTSetDealPasswordViewController::cancelBtn)));

    _newPwd = FormFieldCell::makeField("请输入支付密码", true);
    _confirmPwd = FormFieldCell::makeField("请再次输入密码", true);
    // As delegate of both fields the screen gets their return key, which textFieldShouldReturn
    // uses to put the keyboard away.
    _newPwd->setDelegate(std::static_pointer_cast<YTSetDealPasswordViewController>(self()));
    _confirmPwd->setDelegate(std::static_pointer_cast<YTSetDealPasswordViewController>(self()));
    double width = ui::DeviceProfile::current().screenBounds().width();
    buildForm({0, 0, width, kSetDealPasswordFormHeight}, {{"支付密码", _newPwd}, {"确认密码", _confirmPwd}});

    // The form ends at 110 and the button starts at 120, which leaves a gap of 10. The side margin
    // comes off the width twice, so a screen 375 wide gives a button 355 wide.
    _identifyBtn =
        ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{kButtonX, kButtonY, width - 2 * kButtonX,
                                                              kSetDealPasswordButtonHeight});
    _identifyBtn->setTitle("确定");
    _identifyBtn->setBackgroundImage(ui::Image::named("退出登录"));
    _identifyBtn->addTarget(ui::ControlEvent::TouchUpInside,
                            bindAction(&YTSetDealPasswordViewController::identifyBtnClick));
    view()->addSubview(_identifyBtn);

    auto tap = std::make_shared<ui::TapGestureRecognizer>(
        bindGesture(&YTSetDealPasswordViewController::tapbackview));
    // The recognizer covers the whole view, the button included. Without this line a recognized
    // tap would cancel the touch on its way to the button, and the confirm action could be lost.
    tap->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(tap);
}

void YTSetDealPasswordViewController::cancelBtn() {
    dismiss(true);
}

void YTSetDealPasswordViewController::tapbackview() {
    view()->endEditing(true);
}

bool YTSetDealPasswordViewController::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void YTSetDealPasswordViewController::identifyBtnClick() {
    if (!passes(NewPasswordCheck::firstFailure(_newPwd->text(), _confirmPwd->text()))) return;
    setTradePasswordRequest();
}

void YTSetDealPasswordViewController::setTradePasswordRequest() {
    // A weak reference, so a pending request does not keep a closed screen alive.
    std::weak_ptr<YTSetDealPasswordViewController> weak =
        std::static_pointer_cast<YTSetDealPasswordViewController>(self());
    startRequestDatawithPath(kSetTradePasswordPath, {{"tradePassword", MyMD5::md5(_newPwd->text())}},
                             [weak](bool success, const nlohmann::json&) {
                                 auto me = weak.lock();
                                 if (me && success) me->tradePasswordSet();
                             });
}

void YTSetDealPasswordViewController::tradePasswordSet() {
    UntitlyFile::showTosta("密码设置成功！", 1.0);
    // Taken before the dismissal, so that the pop below does not depend on what the screen still
    // reports as its navigation controller afterwards.
    auto navigation = navigationController();
    dismiss(true);
    if (navigation) navigation->popViewController(true);
}
