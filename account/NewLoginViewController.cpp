/*
 * Supplies two fields to the base form, adds the buttons under its table and carries a login from
 * the local check through the request to the stored session. The four public flags are set by
 * whoever opens the screen; they decide whether the back button and the swipe work and where the
 * user ends up after a login or on going back. They should be set before the view loads and left
 * unchanged while it is shown.
 */
#include "account/NewLoginViewController.h"

#include "account/LocalLogout.h"
#include "account/LoginAnswer.h"
#include "account/LoginViewController.h"
#include "account/NewRegisteViewController.h"
#include "account/OlderFormLook.h"
#include "core/AppDelegate.h"
#include "core/MyMD5.h"
#include "core/QVNavigationController.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"

#include "platform/kits/PushClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

#include <nlohmann/json.hpp>

namespace {

constexpr double kNewLoginToastDelay = 1.0;
constexpr double kNewLoginSideInset = 20;
constexpr double kNewLoginButtonHeight = 44;

} // namespace

// The icon names and the returned fields follow the same order, phone first and password second;
// keep the two lists in step.
std::vector<std::shared_ptr<ui::TextField>> NewLoginViewController::formFields() {
    _imageNames = {"dmv_PhoneImage", "dmv_PasswordImage"};
    _PhoneTextFiled = OlderFormLook::makeField("请输入手机号", false);
    _passTextField = OlderFormLook::makeField("请输入密码", true);
    return {_PhoneTextFiled, _passTextField};
}

void NewLoginViewController::viewDidLoad() {
    // The base class has to load first, because buildButtons measures from the bottom of
    // _tableView.
    OlderFormViewController::viewDidLoad();
    buildButtons();
    if (isHiddenBackBtn) {
        navigationItem().setHidesBackButton(true);
        // Hiding the system back button does not affect a custom item on the left, so its view is
        // hidden separately.
        if (auto left = navigationItem().leftBarButtonItem()) left->customView()->setHidden(true);
    }
}

// All positions hang from the table's lower edge: the recovery link starts 5 points below it, the
// login button 45 and the registration link 45 + 44 + 15 = 104.
void NewLoginViewController::buildButtons() {
    const double width = view()->bounds().width();
    const double top = _tableView->frame().maxY();
    auto forget =
        OlderFormLook::makeLinkButton({width - kNewLoginSideInset - 100, top + 5, 100, 30}, "忘记密码？");
    forget->addTarget(ui::ControlEvent::TouchUpInside,
                      bindAction(&NewLoginViewController::forgetButtoinAction));
    view()->addSubview(forget);

    auto login = OlderFormLook::makeActionButton(
        {kNewLoginSideInset, top + 45, width - 2 * kNewLoginSideInset, kNewLoginButtonHeight}, "登录");
    login->addTarget(ui::ControlEvent::TouchUpInside,
                     bindAction(&NewLoginViewController::loginButtoinAction));
    view()->addSubview(login);

    auto regist = OlderFormLook::makeLinkButton({kNewLoginSideInset, top + 45 + kNewLoginButtonHeight + 15,
                                                 width - 2 * kNewLoginSideInset, kNewLoginButtonHeight},
                                                "注册");
    regist->addTarget(ui::ControlEvent::TouchUpInside,
                      bindAction(&NewLoginViewController::RegistButtonAction));
    view()->addSubview(regist);
}

// With popToRootVC set, leaving by the back button performs a logout in backBtnPressed, so the
// swipe is switched off while this screen is shown.
void NewLoginViewController::viewWillAppear(bool animated) {
    OlderFormViewController::viewWillAppear(animated);
    if (isHiddenBackBtn || popToRootVC) QVNavigationController::setFullScreenSwipeEnabled(*this, false);
}

// Uses the same condition as viewWillAppear. If a flag changed in between, the swipe could stay
// switched off.
void NewLoginViewController::viewWillDisappear(bool animated) {
    OlderFormViewController::viewWillDisappear(animated);
    if (isHiddenBackBtn || popToRootVC) QVNavigationController::setFullScreenSwipeEnabled(*this, true);
}

// --- Login ---

void NewLoginViewController::loginButtoinAction() {
    if (auto error = LoginViewController::loginInputError(_PhoneTextFiled->text(), _passTextField->text())) {
        UntitlyFile::showTosta(*error, kNewLoginToastDelay);
        return;
    }
    loginRequest(_PhoneTextFiled->text(), _passTextField->text());
}

// The password is sent as its MD5 digest, and the phone number travels as "username". The callback
// keeps the screen alive until the answer arrives; on a failure it does nothing, so the input
// stays in the fields.
void NewLoginViewController::loginRequest(const std::string& phone, const std::string& password) {
    nlohmann::json body{{"username", phone}, {"password", MyMD5::md5(password)}};
    auto me = std::static_pointer_cast<NewLoginViewController>(self());
    startRequestDatawithPath("customer/login", body, [me](bool success, const nlohmann::json& data) {
        if (success) me->loginSucceeded(data);
    });
}

void NewLoginViewController::loginSucceeded(const nlohmann::json& body) {
    const LoginAnswer answer = LoginAnswer::fromBody(body);
    UserInfo& info = UserInfo::shared();
    // Has to come before the push registration, which takes the user id from UserInfo as both tag
    // and alias.
    answer.applyTo(info);
    kits::PushClient::shared().setTags({info.m_userid}, info.m_userid, {});
    answer.writeSessionDefaults(false);

    const bool fromLock = isFromGesture || popToRootVC;
    // The root is replaced only when the screen came from the lock and is itself the root.
    // isFromGesture with isRootVC rebuilds the root, while either flag alone pops one screen.
    if (!fromLock || !isRootVC) {
        if (auto navigation = navigationController()) navigation->popViewController(true);
        return;
    }
    if (auto app = AppDelegate::shareInstance()) app->setRootViewController();
}

// With popToRootVC set, the local session is ended before the screen is left. As the root there is
// nothing to pop, so the window's root is set anew instead.
void NewLoginViewController::backBtnPressed() {
    if (!popToRootVC) {
        view()->endEditing(true);
        BaseViewController::backBtnPressed();
        return;
    }
    LocalLogout::perform();
    if (isRootVC) {
        if (auto app = AppDelegate::shareInstance()) app->setRootViewController();
        return;
    }
    BaseViewController::backBtnPressed();
}

// --- Registration and recovery, presented ---

void NewLoginViewController::forgetButtoinAction() {
    presentRegistration("2");
}

void NewLoginViewController::RegistButtonAction() {
    presentRegistration("1");
}

// The type selects the form, "1" for registration and "2" for recovery, and is set before the
// screen is presented.
void NewLoginViewController::presentRegistration(const std::string& type) {
    auto registe = ui::make<NewRegisteViewController>();
    registe->m_type = type;
    present(registe, true);
}
