/*
 * Builds a four-field form on the table that OlderFormViewController lays out and runs its two
 * server calls. The base viewDidLoad asks formFields for the fields; the code button, agreement
 * row and buttons are then placed from the resulting frames. The code button checks the phone
 * number, starts a one-second timer and sends the code request, and the timer counts `seconds`
 * down in the button's title. Submitting passes the field texts through RegistrationChecks first.
 * isRegistration decides which controls show and which path the form is sent to.
 */
#include "account/NewRegisteViewController.h"

#include "account/DisclaimerViewController.h"
#include "account/OlderFormLook.h"
#include "account/RegistrationChecks.h"
#include "core/MyMD5.h"
#include "core/UntitlyFile.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"

#include <nlohmann/json.hpp>

namespace {

constexpr double kNewRegisteToastDelay = 1.0;
constexpr double kNewRegisteSideInset = 20;
constexpr double kNewRegisteCodeButtonWidth = 100;
constexpr double kNewRegisteCodeButtonHeight = 34;
constexpr double kNewRegisteButtonHeight = 44;

} // namespace

ui::Color NewRegisteViewController::idleSubmitColor() {
    return {0.8, 0.8, 0.8};
}

// Called from the base viewDidLoad, before the table exists. The base pairs icons and fields by
// index, so both lists must keep the same order. The code field has to stay second, because
// buildCodeButton places its button over the second row.
std::vector<std::shared_ptr<ui::TextField>> NewRegisteViewController::formFields() {
    _imageNames = {"dmv_PhoneImage", "dmv_codeImage", "dmv_PasswordImage", "dmv_PasswordImage"};
    _PhoneTextFiled = OlderFormLook::makeField("请输入手机号", false);
    _codeTextFiled = OlderFormLook::makeField("请输入验证码", false);
    _passwordTextFiled = OlderFormLook::makeField("请输入密码", true);
    _passwordTwoField = OlderFormLook::makeField("请再次输入密码", true);
    return {_PhoneTextFiled, _codeTextFiled, _passwordTextFiled, _passwordTwoField};
}

double NewRegisteViewController::rowHeight() const {
    return OlderFormLook::isSmallScreen() ? OlderFormLook::kSmallScreenRowHeight : OlderFormLook::kRowHeight;
}

// --- Layout ---

void NewRegisteViewController::viewDidLoad() {
    // The base goes first because the steps below read the frames it sets for the table and the
    // code field. With rows of 71 the table ends at 70 + 4 * 71 = 354, which puts the agreement
    // row at 364 and the submit button at 404.
    OlderFormViewController::viewDidLoad();
    buildBackButton();
    buildCodeButton();
    const double below = _tableView->frame().maxY();
    buildAgreement(below + 10);
    buildButtons(below + 50);
    // Recovery asks for no agreement, so its button takes the action colour at once. This must
    // follow the build calls, which create the controls it changes.
    if (!isRegistration()) {
        _bottom_bgView->setHidden(true);
        _SelectedButton->setHidden(true);
        _loginButton->setHidden(true);
        _RegistButton->setTitle("确定");
        _RegistButton->setBackgroundColor(OlderFormLook::actionColor());
    }
    seconds = kCountdownSeconds;
}

void NewRegisteViewController::buildBackButton() {
    auto back = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{10, 25, 40, 40});
    back->setImage(ui::Image::named("返回"));
    back->addTarget(ui::ControlEvent::TouchUpInside,
                    bindAction(&NewRegisteViewController::backButtoinAction));
    view()->addSubview(back);
}

void NewRegisteViewController::buildCodeButton() {
    const double width = view()->bounds().width();
    // One row down, then centred in the second row: 70 + 71 + (71 - 34) / 2 = 159.5, or 144.5 with
    // the 61-point rows of the small screen.
    const double top = tableTop() + rowHeight() + (rowHeight() - kNewRegisteCodeButtonHeight) / 2;
    _getCodeButton = ui::make<ui::Button>(
        ui::ButtonType::Custom, ui::Rect{width - kNewRegisteSideInset - kNewRegisteCodeButtonWidth, top,
                                         kNewRegisteCodeButtonWidth, kNewRegisteCodeButtonHeight});
    _getCodeButton->setBackgroundColor(ui::Color(0.99, 0.54, 0.16));
    _getCodeButton->titleLabel()->setFont(ui::Font::systemFont(14));
    showIdleCodeButton();
    _getCodeButton->addTarget(ui::ControlEvent::TouchUpInside,
                              bindAction(&NewRegisteViewController::getCodeButtoinAction));
    view()->addSubview(_getCodeButton);
    // The code field gives the button its room.
    ui::Rect field = _codeTextFiled->frame();
    // Only the width changes, so that the field ends 5 points before the button. On a 320-point
    // view the field starts at 52 and the button at 200, which leaves the field 143.
    _codeTextFiled->setFrame(
        {field.x(), field.y(), _getCodeButton->frame().x() - field.x() - 5, field.height()});
}

void NewRegisteViewController::buildAgreement(double top) {
    const double width = view()->bounds().width();
    _SelectedButton =
        ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{kNewRegisteSideInset, top, 24, 24});
    _SelectedButton->setImage(ui::Image::named("dmv_choseImage"));
    _SelectedButton->setImage(ui::Image::named("dmv_selectedImage"), ui::ControlState::Selected);
    _SelectedButton->addTarget(ui::ControlEvent::TouchUpInside,
                               bindAction(&NewRegisteViewController::SelectedButtonAction));
    view()->addSubview(_SelectedButton);

    _bottom_bgView =
        ui::make<ui::View>(ui::Rect{kNewRegisteSideInset + 30, top, width - kNewRegisteSideInset - 50, 24});
    _bottom_bgView->setBackgroundColor(ui::Color::clear());
    auto text = ui::make<ui::Label>(ui::Rect{0, 0, 80, 24});
    text->setText("阅读并同意");
    text->setFont(ui::Font::systemFont(13));
    text->setTextColor(ui::Color::gray());
    text->sizeToFit();
    _bottom_bgView->addSubview(text);
    auto link = OlderFormLook::makeLinkButton({text->frame().maxX(), 0, 130, 24}, "Quorvel服务协议");
    link->titleLabel()->setFont(ui::Font::systemFont(13));
    link->addTarget(ui::ControlEvent::TouchUpInside,
                    bindAction(&NewRegisteViewController::xieyiButtoinAction));
    _bottom_bgView->addSubview(link);
    view()->addSubview(_bottom_bgView);
}

void NewRegisteViewController::buildButtons(double top) {
    const double width = view()->bounds().width();
    _RegistButton = OlderFormLook::makeActionButton(
        {kNewRegisteSideInset, top, width - 2 * kNewRegisteSideInset, kNewRegisteButtonHeight}, "注册");
    _RegistButton->setBackgroundColor(idleSubmitColor());
    _RegistButton->addTarget(ui::ControlEvent::TouchUpInside,
                             bindAction(&NewRegisteViewController::RegistButtonAction));
    view()->addSubview(_RegistButton);

    _loginButton = OlderFormLook::makeLinkButton({kNewRegisteSideInset, top + kNewRegisteButtonHeight + 15,
                                                  width - 2 * kNewRegisteSideInset, kNewRegisteButtonHeight},
                                                 "登录");
    _loginButton->addTarget(ui::ControlEvent::TouchUpInside,
                            bindAction(&NewRegisteViewController::loginButtoinAction));
    view()->addSubview(_loginButton);
}

// The box's selected state is the record of the agreement, read again by RegistButtonAction. The
// submit button's colour and touch handling are derived from it and must change together.
void NewRegisteViewController::SelectedButtonAction() {
    const bool agreed = !_SelectedButton->isSelected();
    _SelectedButton->setSelected(agreed);
    _RegistButton->setBackgroundColor(agreed ? OlderFormLook::actionColor() : idleSubmitColor());
    _RegistButton->setUserInteractionEnabled(agreed);
}

// This screen is modal, so the page is presented in a navigation controller of its own instead of
// being pushed.
void NewRegisteViewController::xieyiButtoinAction() {
    auto page = ui::make<DisclaimerViewController>();
    page->setTitle("用户协议");
    present(ui::make<ui::NavigationController>(page), true);
}

void NewRegisteViewController::loginButtoinAction() {
    dismiss(true);
}

void NewRegisteViewController::backButtoinAction() {
    dismiss(true);
}

// --- The SMS code and its countdown ---

void NewRegisteViewController::getCodeButtoinAction() {
    if (auto error = RegistrationChecks::numberError(_PhoneTextFiled->text())) {
        UntitlyFile::showTosta(*error, kNewRegisteToastDelay);
        return;
    }
    // Disabling the button keeps a second tap from starting another timer over this one. The timer
    // is set before the request goes out, so even a failure reported at once finds a timer to
    // stop. The block holds the screen strongly, so a dismissed screen lives on while the timer
    // keeps the block.
    _getCodeButton->setEnabled(false);
    auto me = std::static_pointer_cast<NewRegisteViewController>(self());
    timer =
        foundation::Environment::current().runLoop->scheduleTimer(1.0, true, [me] { me->timerFireMethod(); });
    sendCodeRequest();
}

void NewRegisteViewController::sendCodeRequest() {
    auto me = std::static_pointer_cast<NewRegisteViewController>(self());
    startRequestDatawithPath("customer/sendCode", {{"phone", _PhoneTextFiled->text()}},
                             [me](bool success, const nlohmann::json&) {
                                 if (success)
                                     UntitlyFile::showTosta("获取成功", kNewRegisteToastDelay);
                                 else
                                     me->releaseTImer();
                             });
}

// Runs once a second. From 60 the first tick shows 59 and the 59th shows 1; the 60th finds 1,
// stops the timer and gives the button back, so 0 is never shown.
void NewRegisteViewController::timerFireMethod() {
    if (seconds != 1) {
        --seconds;
        setCodeButtonTitle("重新获取" + std::to_string(seconds) + "秒");
        return;
    }
    if (timer) timer->invalidate();
    showIdleCodeButton();
}

void NewRegisteViewController::releaseTImer() {
    // A failure can arrive after the countdown has ended by itself; the button is then already
    // idle and is left alone.
    if (!timer || !timer->isValid()) return;
    timer->invalidate();
    showIdleCodeButton();
}

void NewRegisteViewController::showIdleCodeButton() {
    seconds = kCountdownSeconds;
    setCodeButtonTitle("获取验证码");
    _getCodeButton->setEnabled(true);
}

void NewRegisteViewController::setCodeButtonTitle(const std::string& title) {
    _getCodeButton->setTitleColor(ui::Color::whiteColor());
    _getCodeButton->setTitle(title);
    // Setting the label's text directly makes sizeToFit measure the new title, whatever setTitle
    // has done to the label by then.
    _getCodeButton->titleLabel()->setText(title);
    _getCodeButton->titleLabel()->sizeToFit();
}

// --- Submitting ---

void NewRegisteViewController::RegistButtonAction() {
    // Stays empty for recovery, where the box is hidden, so that "no agreement asked for" differs
    // from "not agreed".
    std::optional<bool> agreed;
    if (isRegistration()) agreed = _SelectedButton->isSelected();
    if (auto error =
            RegistrationChecks::formError(_PhoneTextFiled->text(), _codeTextFiled->text(),
                                          _passwordTextFiled->text(), _passwordTwoField->text(), agreed)) {
        UntitlyFile::showTosta(*error, kNewRegisteToastDelay);
        return;
    }
    submitRequest();
}

// Sends the MD5 digest of the first password field; the repeated one is not sent. A failure leaves
// the screen open with its input.
void NewRegisteViewController::submitRequest() {
    nlohmann::json body{{"phone", _PhoneTextFiled->text()},
                        {"password", MyMD5::md5(_passwordTextFiled->text())},
                        {"code", _codeTextFiled->text()}};
    const char* path = isRegistration() ? "customer/register" : "customer/forgetPwd";
    auto me = std::static_pointer_cast<NewRegisteViewController>(self());
    startRequestDatawithPath(path, body, [me](bool success, const nlohmann::json&) {
        if (success) me->dismiss(true);
    });
}
