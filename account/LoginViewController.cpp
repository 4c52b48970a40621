/*
 * Shows the login form, checks the input, sends the request and, on success, passes the answer on
 * to UserInfo, the push client and the user defaults before leaving. The opener sets flags before
 * pushing the screen, and they decide the way out. With none set, both a login and the back button
 * pop one level. isFromGesture sends only a login to the root, popToRootVC sends both there and
 * makes the back button end the session, and isRootVC says that the root must be replaced instead
 * of popped to. isHiddenBackBtn removes the way back.
 */
#include "account/LoginViewController.h"

#include "account/LocalLogout.h"
#include "account/LoginAnswer.h"
#include "account/RegisteViewController.h"
#include "core/AppDelegate.h"
#include "core/MyMD5.h"
#include "core/QVNavigationController.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"

#include "platform/kits/PushClient.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toolbar.h"

#include <nlohmann/json.hpp>

namespace {

constexpr double kLoginToastDelay = 1.0;
constexpr double kLoginMargin = 15;
constexpr double kLoginRowHeight = 50;
constexpr double kLoginPanelTop = 15;
constexpr double kLoginButtonHeight = 40;
constexpr double kKeyboardBarHeight = 40;
constexpr double kFieldFontSize = 16;
const ui::Rect kLoginLeftItemFrame{0, 0, 80, 40};
const ui::Rect kLoginLeftButtonFrame{-10, 0, 40, 40};

double loginScreenWidth() {
    return ui::DeviceProfile::current().screenSize.width;
}

std::shared_ptr<ui::TextField> makeField(double top, const std::string& placeholder) {
    auto field = ui::make<ui::TextField>(
        ui::Rect{kLoginMargin, top, loginScreenWidth() - 2 * kLoginMargin, kLoginRowHeight});
    field->placeholder = placeholder;
    field->font = ui::Font::systemFont(kFieldFontSize);
    field->clearButtonMode = ui::ClearButtonMode::WhileEditing;
    return field;
}

std::shared_ptr<ui::Button> makeTextButton(const ui::Rect& frame, const std::string& title) {
    auto button = ui::make<ui::Button>(ui::ButtonType::Custom, frame);
    button->setTitle(title);
    button->setTitleColor(BaseViewController::tintColor());
    button->titleLabel()->setFont(ui::Font::systemFont(14));
    return button;
}

} // namespace

void LoginViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("登录");
    view()->setBackgroundColor(ui::Color::rgb(242, 242, 247));
    buildFields();
    buildButtons();
    installLeftButton();
}

void LoginViewController::buildFields() {
    // The panel holds two rows of 50, so it spans 15 to 115; the fields inside it are placed
    // relative to its top.
    backView = ui::make<ui::View>(ui::Rect{0, kLoginPanelTop, loginScreenWidth(), 2 * kLoginRowHeight});
    backView->setBackgroundColor(ui::Color::whiteColor());
    view()->addSubview(backView);

    m_telTextField = makeField(0, "请输入手机号");
    m_telTextField->keyboardType = ui::KeyboardType::NumberPad;
    // The number pad has no return key, so the bar supplies a button that closes the keyboard.
    m_telTextField->inputAccessoryView = makeKeyboardBar();
    backView->addSubview(m_telTextField);

    // Lies on the border between the two rows, starting at the text margin and running to the
    // right edge.
    auto line =
        ui::make<ui::View>(ui::Rect{kLoginMargin, kLoginRowHeight, loginScreenWidth() - kLoginMargin, 0.5});
    line->setBackgroundColor(ui::Color::rgb(211, 211, 211));
    backView->addSubview(line);

    m_passTextField = makeField(kLoginRowHeight, "请输入密码");
    m_passTextField->secureTextEntry = true;
    m_passTextField->keyboardType = ui::KeyboardType::ASCIICapable;
    m_passTextField->returnKeyType = ui::ReturnKeyType::Done;
    backView->addSubview(m_passTextField);
}

std::shared_ptr<ui::View> LoginViewController::makeKeyboardBar() {
    auto bar = ui::make<ui::Toolbar>(ui::Rect{0, 0, loginScreenWidth(), kKeyboardBarHeight});
    bar->barStyle = ui::BarStyle::Black;
    bar->translucent = true;
    auto done = ui::BarButtonItem::withTitle("完成", ui::BarButtonItem::Style::Done,
                                             bindAction(&LoginViewController::didClickButtonDone));
    // The flexible space takes up the free width and so pushes the button to the right end.
    bar->setItems({ui::BarButtonItem::flexibleSpace(), done});
    return bar;
}

void LoginViewController::buildButtons() {
    const double width = loginScreenWidth();
    // Thirty points below the panel: 15 + 100 + 30 = 145. The links below then start at 145 + 40 +
    // 10 = 195.
    const double top = kLoginPanelTop + 2 * kLoginRowHeight + 30;

    auto login = ui::make<ui::Button>(
        ui::ButtonType::Custom, ui::Rect{kLoginMargin, top, width - 2 * kLoginMargin, kLoginButtonHeight});
    login->setTitle("登录");
    login->setTitleColor(ui::Color::whiteColor());
    login->setBackgroundColor(tintColor());
    login->layer().cornerRadius = 5;
    login->setClipsToBounds(true);
    login->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&LoginViewController::LoginBtnPressed));
    view()->addSubview(login);

    const double linkTop = top + kLoginButtonHeight + 10;
    auto regist = makeTextButton({kLoginMargin, linkTop, 80, 30}, "注册");
    regist->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&LoginViewController::RegistBtnPressed));
    view()->addSubview(regist);

    // Aligned with the right margin: on a screen 320 wide it starts at 205 and ends at 305.
    auto forget = makeTextButton({width - kLoginMargin - 100, linkTop, 100, 30}, "忘记密码？");
    forget->addTarget(ui::ControlEvent::TouchUpInside,
                      bindAction(&LoginViewController::ForgetPasswordBtnPressed));
    view()->addSubview(forget);
}

// Replaces the standard back button so that going back runs through backBtnPressed, which may have
// to end the session first.
void LoginViewController::installLeftButton() {
    auto holder = ui::make<ui::View>(kLoginLeftItemFrame);
    holder->setBackgroundColor(ui::Color::clear());
    auto button = ui::make<ui::Button>(ui::ButtonType::Custom, kLoginLeftButtonFrame);
    button->setImage(ui::Image::named("返回"));
    button->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&LoginViewController::backBtnPressed));
    holder->addSubview(button);
    navigationItem().setLeftBarButtonItem(ui::BarButtonItem::withCustomView(holder));
    // Both the standard back button and the custom one have to be hidden; hiding just one would
    // leave the other in reach.
    if (isHiddenBackBtn) {
        navigationItem().setHidesBackButton(true);
        holder->setHidden(true);
    }
}

void LoginViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // The bar is shown explicitly because the screen that opened this one, such as the gesture
    // lock, may have hidden it.
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
    // A swipe would go back one level without passing through backBtnPressed, and so around the
    // hidden button or the logout. viewWillDisappear tests the same two flags, so they must not
    // change while the screen is shown, or the swipe would not be restored.
    if (isHiddenBackBtn || popToRootVC) QVNavigationController::setFullScreenSwipeEnabled(*this, false);
}

void LoginViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    if (isHiddenBackBtn || popToRootVC) QVNavigationController::setFullScreenSwipeEnabled(*this, true);
}

void LoginViewController::touchesBegan(const ui::Touch&) {
    m_telTextField->resignFirstResponder();
    m_passTextField->resignFirstResponder();
}

void LoginViewController::didClickButtonDone() {
    m_telTextField->resignFirstResponder();
}

// Deliberately does nothing: it is the completion handler given to the push client, and the login
// does not wait for the tags or depend on their result.
void LoginViewController::pushcallBack() {}

// --- Login ---

std::optional<std::string> LoginViewController::loginInputError() const {
    return loginInputError(m_telTextField->text(), m_passTextField->text());
}

std::optional<std::string> LoginViewController::loginInputError(const std::string& phone,
                                                                const std::string& password) {
    // The checks stop at the first failure, and the empty ones come before the format check. With
    // both fields empty the customer is told only about the phone number, and a malformed number
    // is reported once a password has been entered.
    if (phone.empty()) return "手机号码不能为空";
    if (password.empty()) return "密码不能为空";
    if (!UntitlyFile::isMobileNumber(phone)) return "请输入正确的手机号码";
    return std::nullopt;
}

void LoginViewController::LoginBtnPressed() {
    if (auto error = loginInputError()) {
        UntitlyFile::showTosta(*error, kLoginToastDelay);
        return;
    }
    loginRequest(m_telTextField->text(), m_passTextField->text());
}

void LoginViewController::loginRequest(const std::string& phone, const std::string& password) {
    // The body carries the MD5 value of the password, not the text that was typed.
    nlohmann::json body{{"username", phone}, {"password", MyMD5::md5(password)}};
    // The callback holds a shared pointer, so the screen stays alive until the answer arrives,
    // even if it has been popped meanwhile. On failure nothing is changed here and the input stays
    // in the fields for another try.
    auto me = std::static_pointer_cast<LoginViewController>(self());
    startRequestDatawithPath("customer/login", body, [me](bool success, const nlohmann::json& data) {
        if (success) me->loginSucceeded(data);
    });
}

void LoginViewController::loginSucceeded(const nlohmann::json& body) {
    const LoginAnswer answer = LoginAnswer::fromBody(body);
    UserInfo& info = UserInfo::shared();
    // Must come before the push registration, which takes both the tag and the alias from
    // info.m_userid.
    answer.applyTo(info);
    kits::PushClient::shared().setTags({info.m_userid}, info.m_userid,
                                       [tagsSet = bindAction(&LoginViewController::pushcallBack)](
                                           int, const auto&, const auto&) { tagsSet(); });
    info.m_deviceToken = info.m_userid;
    // Also drops the gesture patterns, and has to do so before leaving: a verify screen that comes
    // back into view then finds the lock off and returns to the root.
    answer.writeSessionDefaults(true);
    leaveAfterLogin();
}

void LoginViewController::leaveAfterLogin() {
    // An ordinary login returns to the screen that asked for it. When a gesture screen opened the
    // login, one level back would be that gesture screen, so the way leads to the root.
    if (!isFromGesture && !popToRootVC) {
        if (auto navigation = navigationController()) navigation->popViewController(true);
        return;
    }
    returnToRoot();
}

void LoginViewController::returnToRoot() {
    // Here the unlock screen is itself the root of the stack, and popping to the root would show
    // the lock again; the application delegate installs a new root instead.
    if (isRootVC) {
        if (auto app = AppDelegate::shareInstance()) app->setRootViewController();
        return;
    }
    if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}

void LoginViewController::backBtnPressed() {
    // Without popToRootVC this is a plain step back and the session is left untouched, also when
    // the verify screen opened the login.
    if (!popToRootVC) {
        if (auto navigation = navigationController()) navigation->popViewController(true);
        return;
    }
    // Backing out of a login opened by the unlock screen must not let the customer past the lock
    // with the session still open, so the session ends before the root is shown.
    LocalLogout::perform();
    returnToRoot();
}

// --- Registration and recovery ---

void LoginViewController::RegistBtnPressed() {
    auto registe = ui::make<RegisteViewController>();
    // Registration and password recovery share one screen; m_type tells them apart and is set
    // before the push, so the screen has it by the time its view loads.
    registe->m_type = "1";
    if (auto navigation = navigationController()) navigation->pushViewController(registe, true);
}

void LoginViewController::ForgetPasswordBtnPressed() {
    auto registe = ui::make<RegisteViewController>();
    // The value for recovery, where registration passes "1".
    registe->m_type = "2";
    if (auto navigation = navigationController()) navigation->pushViewController(registe, true);
}
