/*
 * Runs the registration and password recovery form inside a navigation controller: four rows, an
 * SMS code button with a countdown, an agreement line and a submit button. Input passes
 * codeInputError or submitInputError before a request is sent; an error goes to a toast instead.
 * The timer and `seconds` drive the code button, and a failed code request gives the button back
 * early. The last part moves the whole view up for the lower fields and back when editing ends.
 * Recovery hides the agreement controls and submits to another path.
 */
#include "account/RegisteViewController.h"

#include "account/DisclaimerViewController.h"
#include "account/RegistrationChecks.h"
#include "core/MyMD5.h"
#include "core/UntitlyFile.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

#include <nlohmann/json.hpp>

namespace {

constexpr double kRegisteToastDelay = 1.0;
constexpr double kRegisteMargin = 15;
constexpr double kRegisteRowHeight = 45;
constexpr double kFirstRowTop = 15;
constexpr double kRegisteCodeButtonWidth = 110;
constexpr double kRegisteFontSize = 15;
// The keyboard with its bar and the bars of the screen (44 + 49 + 320): a field lower than what is left
// of the application frame moves the view up.
constexpr double kKeyboardAllowance = 413;
// The distance below a field's top that must still fit above the keyboard.
constexpr double kRegisteFieldClearance = 40;
// Absolute positions for the view's top, so asking for the shift twice does not move it further;
// from rest the shift is 128 points.
constexpr double kShiftedTop = -64;
constexpr double kRestingTop = 64;
const ui::Rect kRegisteLeftItemFrame{0, 0, 80, 40};
const ui::Rect kRegisteLeftButtonFrame{-10, 0, 40, 40};

double registeScreenWidth() {
    return ui::DeviceProfile::current().screenSize.width;
}

} // namespace

// --- Layout ---

void RegisteViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    buildFields();
    // Four rows of 45 from 15 end at 195, so the agreement line starts at 207 and the submit
    // button at 247. The recovery branch below changes controls made by these calls and must stay
    // after them.
    const double below = kFirstRowTop + 4 * kRegisteRowHeight;
    buildAgreement(below + 12);
    buildSubmitButton(below + 52);
    if (isRegistration()) {
        setTitle("注册");
    } else {
        setTitle("找回密码");
        m_selcetedBtn->setHidden(true);
        m_protocolLabel->setHidden(true);
        m_protocolBtn->setHidden(true);
        m_okBtn->setTitle("确定");
    }
    view()->setBackgroundColor(ui::Color::rgb(242, 242, 247));

    auto holder = ui::make<ui::View>(kRegisteLeftItemFrame);
    holder->setBackgroundColor(ui::Color::clear());
    auto back = ui::make<ui::Button>(ui::ButtonType::Custom, kRegisteLeftButtonFrame);
    back->setImage(ui::Image::named("返回"));
    back->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&RegisteViewController::backBtnPressed));
    holder->addSubview(back);
    navigationItem().setLeftBarButtonItem(ui::BarButtonItem::withCustomView(holder));

    seconds = kCountdownSeconds;
}

std::shared_ptr<ui::TextField> RegisteViewController::addRow(double top, const std::string& placeholder) {
    // Half a point shorter than the row pitch, so the view's grey background shows through as a
    // dividing line.
    auto row = ui::make<ui::View>(ui::Rect{0, top, registeScreenWidth(), kRegisteRowHeight - 0.5});
    row->setBackgroundColor(ui::Color::whiteColor());
    view()->addSubview(row);
    auto field = ui::make<ui::TextField>(
        ui::Rect{kRegisteMargin, top, registeScreenWidth() - 2 * kRegisteMargin, kRegisteRowHeight});
    field->placeholder = placeholder;
    field->font = ui::Font::systemFont(kRegisteFontSize);
    field->clearButtonMode = ui::ClearButtonMode::WhileEditing;
    field->setDelegate(std::static_pointer_cast<RegisteViewController>(self()));
    // Added to the view, not to the white row: textFieldShouldBeginEditing compares the field's y
    // with the room on the screen and needs it in the view's coordinates.
    view()->addSubview(field);
    return field;
}

void RegisteViewController::buildFields() {
    m_telField = addRow(kFirstRowTop, "请输入手机号");
    m_telField->keyboardType = ui::KeyboardType::NumberPad;
    m_codeField = addRow(kFirstRowTop + kRegisteRowHeight, "请输入验证码");
    m_codeField->keyboardType = ui::KeyboardType::NumberPad;
    // Narrowed for the code button: at a width of 320 the field is 165 wide and ends at 180, and
    // the button starts 15 points later at 195.
    m_codeField->setFrame({kRegisteMargin, kFirstRowTop + kRegisteRowHeight,
                           registeScreenWidth() - 3 * kRegisteMargin - kRegisteCodeButtonWidth,
                           kRegisteRowHeight});
    m_passwordField = addRow(kFirstRowTop + 2 * kRegisteRowHeight, "请输入6-12位字母或数字密码");
    m_passwordField->secureTextEntry = true;
    m_passwordTwoField = addRow(kFirstRowTop + 3 * kRegisteRowHeight, "请再次输入密码");
    m_passwordTwoField->secureTextEntry = true;

    // Taking 7 points off top and bottom centres the 31-point button in its row.
    m_CodeBtn = ui::make<ui::Button>(ui::ButtonType::Custom,
                                     ui::Rect{registeScreenWidth() - kRegisteMargin - kRegisteCodeButtonWidth,
                                              kFirstRowTop + kRegisteRowHeight + 7, kRegisteCodeButtonWidth,
                                              kRegisteRowHeight - 14});
    m_CodeBtn->setBackgroundColor(tintColor());
    m_CodeBtn->layer().cornerRadius = 4;
    m_CodeBtn->titleLabel()->setFont(ui::Font::systemFont(14));
    showIdleCodeButton();
    m_CodeBtn->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&RegisteViewController::getCode));
    view()->addSubview(m_CodeBtn);
}

void RegisteViewController::buildAgreement(double top) {
    m_selcetedBtn = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{kRegisteMargin, top, 24, 24});
    m_selcetedBtn->setTag(kAgreementBoxTag);
    m_selcetedBtn->setImage(ui::Image::named("dmv_choseImage"));
    m_selcetedBtn->setImage(ui::Image::named("dmv_selectedImage"), ui::ControlState::Selected);
    // The box is its own sender; the action lives in it, so the reference never outlives it.
    m_selcetedBtn->addTarget(
        ui::ControlEvent::TouchUpInside,
        bindAction(&RegisteViewController::selectedBtnPressed, std::ref(*m_selcetedBtn)));
    view()->addSubview(m_selcetedBtn);

    m_protocolLabel = ui::make<ui::Label>(ui::Rect{kRegisteMargin + 30, top, 100, 24});
    m_protocolLabel->setText("我已阅读并同意");
    m_protocolLabel->setFont(ui::Font::systemFont(13));
    m_protocolLabel->setTextColor(ui::Color::gray());
    m_protocolLabel->sizeToFit();
    view()->addSubview(m_protocolLabel);

    const double linkLeft = m_protocolLabel->frame().maxX();
    m_protocolBtn = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{linkLeft, top, 150, 24});
    m_protocolBtn->setTitle("《Quorvel服务协议》");
    m_protocolBtn->setTitleColor(tintColor());
    m_protocolBtn->titleLabel()->setFont(ui::Font::systemFont(13));
    m_protocolBtn->addTarget(ui::ControlEvent::TouchUpInside,
                             bindAction(&RegisteViewController::readUserProtocol));
    view()->addSubview(m_protocolBtn);
}

void RegisteViewController::buildSubmitButton(double top) {
    m_okBtn = ui::make<ui::Button>(
        ui::ButtonType::Custom, ui::Rect{kRegisteMargin, top, registeScreenWidth() - 2 * kRegisteMargin, 40});
    m_okBtn->setTitle("注册");
    m_okBtn->setTitleColor(ui::Color::whiteColor());
    m_okBtn->setBackgroundColor(tintColor());
    m_okBtn->layer().cornerRadius = 5;
    m_okBtn->setClipsToBounds(true);
    m_okBtn->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&RegisteViewController::registBtnPressed));
    view()->addSubview(m_okBtn);
}

void RegisteViewController::backBtnPressed() {
    // The pointer is empty when the screen is in no navigation stack; the press then does nothing.
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void RegisteViewController::selectedBtnPressed(ui::Button& sender) {
    sender.setSelected(!sender.isSelected());
}

void RegisteViewController::readUserProtocol() {
    auto page = ui::make<DisclaimerViewController>();
    page->setTitle("用户协议");
    page->hidesBottomBarWhenPushed = true;
    if (auto navigation = navigationController()) navigation->pushViewController(page, true);
}

// --- The SMS code and its countdown ---

std::optional<std::string> RegisteViewController::codeInputError() const {
    return RegistrationChecks::numberError(m_telField->text());
}

void RegisteViewController::getCode() {
    if (auto error = codeInputError()) {
        UntitlyFile::showTosta(*error, kRegisteToastDelay);
        return;
    }
    // The countdown starts first so that a failure finds a running timer to stop, even if it is
    // reported during the call itself.
    startCountdown();
    sendCodeRequest();
}

void RegisteViewController::sendCodeRequest() {
    // The same path serves both modes; "status" tells the server which one, "0" for registration
    // and "2" for recovery.
    nlohmann::json body{{"phone", m_telField->text()}, {"status", isRegistration() ? "0" : "2"}};
    auto me = std::static_pointer_cast<RegisteViewController>(self());
    startRequestDatawithPath("customer/sendCode", body, [me](bool success, const nlohmann::json&) {
        if (success)
            UntitlyFile::showTosta("获取成功", kRegisteToastDelay);
        else
            me->releaseTImer();
    });
}

void RegisteViewController::startCountdown() {
    // Disabled for the whole countdown, so a second tap can't replace `timer` while the first one
    // is still firing.
    m_CodeBtn->setEnabled(false);
    // The timer holds the screen until the countdown ends.
    auto me = std::static_pointer_cast<RegisteViewController>(self());
    timer =
        foundation::Environment::current().runLoop->scheduleTimer(1.0, true, [me] { me->timerFireMethod(); });
}

// Counts 60 ticks: the first shows 59, the 59th shows 1, and the next one sees 1 and resets the
// button without showing 0.
void RegisteViewController::timerFireMethod() {
    if (seconds != 1) {
        --seconds;
        m_CodeBtn->setTitleColor(ui::Color::whiteColor());
        setCodeButtonTitle("重新获取" + std::to_string(seconds) + "秒");
        return;
    }
    if (timer) timer->invalidate();
    showIdleCodeButton();
}

void RegisteViewController::releaseTImer() {
    // Does nothing when the countdown has already ended, since timerFireMethod has then reset the
    // button.
    if (!timer || !timer->isValid()) return;
    timer->invalidate();
    showIdleCodeButton();
}

// Also gives the button its first look while the fields are built. `seconds` is reset here, so the
// next countdown starts from 60.
void RegisteViewController::showIdleCodeButton() {
    seconds = kCountdownSeconds;
    m_CodeBtn->setTitleColor(ui::Color::whiteColor());
    setCodeButtonTitle("获取验证码");
    m_CodeBtn->setEnabled(true);
}

void RegisteViewController::setCodeButtonTitle(const std::string& title) {
    m_CodeBtn->setTitle(title);
    // The label's own text is set too, so that sizeToFit works on the new title.
    m_CodeBtn->titleLabel()->setText(title);
    m_CodeBtn->titleLabel()->sizeToFit();
}

// --- Submitting ---

std::optional<std::string> RegisteViewController::submitInputError() const {
    // Left empty for recovery, whose box is hidden; false would mean a box that was shown and not
    // ticked.
    std::optional<bool> agreed;
    if (isRegistration()) agreed = m_selcetedBtn->isSelected();
    return RegistrationChecks::formError(m_telField->text(), m_codeField->text(), m_passwordField->text(),
                                         m_passwordTwoField->text(), agreed);
}

void RegisteViewController::registBtnPressed() {
    if (auto error = submitInputError()) {
        UntitlyFile::showTosta(*error, kRegisteToastDelay);
        return;
    }
    submitRequest();
}

void RegisteViewController::submitRequest() {
    // The password leaves as its MD5 digest, and the repeated one is not sent.
    nlohmann::json body{{"phone", m_telField->text()},
                        {"password", MyMD5::md5(m_passwordField->text())},
                        {"code", m_codeField->text()}};
    const char* path = isRegistration() ? "customer/register" : "customer/forgetPwd";
    auto me = std::static_pointer_cast<RegisteViewController>(self());
    startRequestDatawithPath(path, body, [me](bool success, const nlohmann::json&) {
        // A failure keeps the screen and its input for another try.
        if (!success) return;
        if (auto navigation = me->navigationController()) navigation->popViewController(true);
    });
}

// --- Keeping the fields above the keyboard ---

bool RegisteViewController::textFieldShouldBeginEditing(ui::TextField& field) {
    const double room = ui::DeviceProfile::current().applicationFrame().height() - kKeyboardAllowance;
    // With an application frame 548 high the room is 135. The code field at 60 needs 100 and
    // stays; the password field at 105 needs 145, so the view moves up.
    if (room < field.frame().y() + kRegisteFieldClearance) moveView(kShiftedTop);
    return true;
}

bool RegisteViewController::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    moveView(kRestingTop);
    return true;
}

void RegisteViewController::touchesBegan(const ui::Touch&) {
    // Editing may be in any of the four fields, so each is asked to give up focus; the view then
    // returns to rest whether or not it was shifted.
    for (const auto& field : {m_telField, m_codeField, m_passwordField, m_passwordTwoField})
        field->resignFirstResponder();
    moveView(kRestingTop);
}

// Keeps the height, sets x to 0 and takes the width from the application frame, so repeated calls
// with one `top` give the same frame.
void RegisteViewController::moveView(double top) {
    ui::Rect frame = view()->frame();
    view()->setFrame({0, top, ui::DeviceProfile::current().applicationFrame().width(), frame.height()});
}
