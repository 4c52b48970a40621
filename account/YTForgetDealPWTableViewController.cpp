/*
 * Recovers the trade password from a grouped form: the user requests an SMS code, fills in
 * identity details and a new password, and the confirm button sends them all in one request. The
 * text fields and the code button are created once on loading and placed into cells on demand, so
 * the input lives in the members and not in the cells. A repeating timer and a shared counter
 * drive the code button through its waiting period. Requests go out through separate helper
 * controllers, because this screen derives from the table controller and not from
 * BaseViewController.
 */
#include "account/YTForgetDealPWTableViewController.h"

#include "account/FormFieldCell.h"
#include "account/NewPasswordCheck.h"
#include "core/BaseViewController.h"
#include "core/MyMD5.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/WeakBinding.h"

namespace {

constexpr const char* kSendCodePath = "customer/sendCode";
constexpr const char* kFindTradePasswordPath = "securitySettings/findTradePassword";
// "1": the code is for recovering the trade password.
constexpr const char* kTradePasswordCodeStatus = "1";
constexpr double kForgetDealPWToastDelay = 1.0;
constexpr double kTick = 1.0;
constexpr double kForgetDealPWHeaderHeight = 10;
constexpr double kForgetDealPWFooterHeight = 0.1;
constexpr double kForgetDealPWCodeButtonWidth = 90;
constexpr double kForgetDealPWCodeButtonHeight = 31;
constexpr double kCodeButtonGap = 5;
constexpr double kConfirmX = 10;
constexpr double kConfirmY = 20;
constexpr double kConfirmHeight = 45;
// Leaves the same space below the confirm button as above it: 20 + 45 + 20 = 85.
constexpr double kFooterViewHeight = 85;

void forgetDealPWToast(const std::string& text) {
    UntitlyFile::showTosta(text, kForgetDealPWToastDelay);
}

double forgetDealPWScreenWidth() {
    return ui::DeviceProfile::current().screenBounds().width();
}

} // namespace

YTForgetDealPWTableViewController::YTForgetDealPWTableViewController()
    : ui::TableViewController(ui::TableViewStyle::Grouped) {}

void YTForgetDealPWTableViewController::viewDidLoad() {
    ui::TableViewController::viewDidLoad();
    setTitle("忘记交易密码");
    auto background = ui::Color::rgb(242, 242, 247);
    view()->setBackgroundColor(background);
    auto table = tableView();
    table->setBackgroundColor(background);
    table->rowHeight = FormFieldCell::kRowHeight;
    table->sectionHeaderHeight = kForgetDealPWHeaderHeight;
    table->sectionFooterHeight = kForgetDealPWFooterHeight;
    navigationItem().setLeftBarButtonItem(
        ui::BarButtonItem::withTitle("取消", ui::BarButtonItem::Style::Plain,
                                     ui::bindAction(self(), &YTForgetDealPWTableViewController::cancelBtn)));
    // The fields and the code button must exist before a row is built, as cellForRow hands these
    // very objects to the cells.
    buildFields();
    buildFooter();
    // getCode does not set the counter, so it has to be full before the first tap; both ways of
    // ending a countdown refill it for the next one.
    seconds = kCountdownSeconds;
}

void YTForgetDealPWTableViewController::buildFields() {
    auto me = std::static_pointer_cast<YTForgetDealPWTableViewController>(self());
    _phoneNumTF = FormFieldCell::makeField("请输入手机号", false);
    _phoneNumTF->setText(UserInfo::shared().m_phone);
    // The number comes from the user record and cannot be edited, so the code request and the
    // recovery request carry the same phone.
    _phoneNumTF->setUserInteractionEnabled(false);
    _codeTF = FormFieldCell::makeField("请输入验证码", false);
    // The code field gives up 90 + 5 = 95 of the usual width, which leaves the button its place at
    // the right and a gap of 5 between them.
    _codeTF->setFrame({FormFieldCell::kFieldX, 0,
                       FormFieldCell::fieldWidth() - kForgetDealPWCodeButtonWidth - kCodeButtonGap,
                       FormFieldCell::kRowHeight});
    _nameTF = FormFieldCell::makeField("请输入姓名", false);
    _cardIDTF = FormFieldCell::makeField("请输入身份证", false);
    _newPwd = FormFieldCell::makeField("请输入支付密码", true);
    _confirmPwd = FormFieldCell::makeField("请再次输入密码", true);
    for (const auto& field : {_phoneNumTF, _codeTF, _nameTF, _cardIDTF, _newPwd, _confirmPwd})
        field->setDelegate(me);

    // Aligns the button's right edge with the right edge of the full-width fields; the y below
    // centres it in the row.
    double buttonX = FormFieldCell::kFieldX + FormFieldCell::fieldWidth() - kForgetDealPWCodeButtonWidth;
    _sendCodebtn = ui::make<ui::Button>(
        ui::ButtonType::Custom,
        ui::Rect{buttonX, (FormFieldCell::kRowHeight - kForgetDealPWCodeButtonHeight) / 2,
                 kForgetDealPWCodeButtonWidth, kForgetDealPWCodeButtonHeight});
    _sendCodebtn->setBackgroundImage(ui::Image::named("退出登录"));
    _sendCodebtn->titleLabel()->setFont(ui::Font::systemFont(13));
    resetCodeButton();
    _sendCodebtn->addTarget(ui::ControlEvent::TouchUpInside,
                            ui::bindAction(me, &YTForgetDealPWTableViewController::getCode));
}

void YTForgetDealPWTableViewController::buildFooter() {
    auto footer = ui::make<ui::View>(ui::Rect{0, 0, forgetDealPWScreenWidth(), kFooterViewHeight});
    footer->setBackgroundColor(ui::Color::clear());
    auto confirm = ui::make<ui::Button>(
        ui::ButtonType::Custom,
        ui::Rect{kConfirmX, kConfirmY, forgetDealPWScreenWidth() - 2 * kConfirmX, kConfirmHeight});
    confirm->setTitle("确定");
    confirm->setBackgroundImage(ui::Image::named("退出登录"));
    confirm->addTarget(ui::ControlEvent::TouchUpInside,
                       ui::bindAction(self(), &YTForgetDealPWTableViewController::identifyBtnClick));
    footer->addSubview(confirm);
    tableView()->setTableFooterView(footer);
}

std::shared_ptr<ui::TableViewCell>
YTForgetDealPWTableViewController::cellForRow(ui::TableView&, const ui::IndexPath& indexPath) {
    struct RowSpec {
        const char* title;
        std::shared_ptr<ui::TextField> field;
    };
    // The table is rebuilt on each call, but it only copies shared pointers, so text already typed
    // is kept when a cell is made again. Section and row pick the entry: section 1, row 1 is
    // "身份证".
    const RowSpec rows[3][2] = {{{"手机号", _phoneNumTF}, {"验证码", _codeTF}},
                                {{"姓名", _nameTF}, {"身份证", _cardIDTF}},
                                {{"支付密码", _newPwd}, {"确认密码", _confirmPwd}}};
    // The remainders keep the lookup inside the 3 by 2 array whatever non-negative section and row
    // arrive.
    const RowSpec& row = rows[indexPath.section % 3][indexPath.row % 2];
    auto cell = ui::make<FormFieldCell>(row.title, row.field);
    // A clear button over the whole row, beneath its field: a tap beside the field ends editing.
    auto cover = ui::make<ui::Button>(ui::ButtonType::Custom,
                                      ui::Rect{0, 0, forgetDealPWScreenWidth(), FormFieldCell::kRowHeight});
    cover->setBackgroundColor(ui::Color::clear());
    cover->addTarget(ui::ControlEvent::TouchUpInside,
                     ui::bindAction(self(), &YTForgetDealPWTableViewController::tapbackview));
    cell->contentView()->insertSubview(cover, 0);
    // Added after the cover went in at index 0, so the button lies above it and receives its own
    // taps.
    if (row.field == _codeTF) cell->contentView()->addSubview(_sendCodebtn);
    return cell;
}

void YTForgetDealPWTableViewController::cancelBtn() {
    dismiss(true);
}

void YTForgetDealPWTableViewController::tapbackview() {
    view()->endEditing(true);
}

bool YTForgetDealPWTableViewController::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}

void YTForgetDealPWTableViewController::touchesBegan(const ui::Touch&) {
    tapbackview();
}

// --- The SMS code and its countdown ---

void YTForgetDealPWTableViewController::getCode() {
    tapbackview();
    const std::string phone = _phoneNumTF->text();
    if (phone.empty()) return forgetDealPWToast("请输入手机号");
    if (!UntitlyFile::isMobileNumber(phone)) return forgetDealPWToast("请输入正确的手机号");
    _sendCodebtn->setEnabled(false);
    auto me = std::static_pointer_cast<YTForgetDealPWTableViewController>(self());
    // The timer holds the screen: a countdown outlives a dismissal and ends by itself.
    timer = foundation::Environment::current().runLoop->scheduleTimer(kTick, true,
                                                                      [me] { me->timerFireMethod(); });
    send(kSendCodePath, {{"phone", phone}, {"status", kTradePasswordCodeStatus}},
         [me](bool success, const nlohmann::json&) {
             if (success)
                 forgetDealPWToast("获取成功");
             else
                 me->releaseTImer();
         });
}

// Handles one tick. Starting from 3, the ticks would show 2 and then 1, and the third would find 1
// and restore the button, so "0秒" is never shown and the wait lasts as many ticks as the starting
// count.
void YTForgetDealPWTableViewController::timerFireMethod() {
    if (seconds != 1) {
        --seconds;
        _sendCodebtn->setTitle("重新获取" + std::to_string(seconds) + "秒");
        _sendCodebtn->setTitleColor(ui::Color::whiteColor());
        return;
    }
    if (timer) timer->invalidate();
    // Dropping the timer also lets go of the screen that its callback holds.
    timer.reset();
    seconds = kCountdownSeconds;
    resetCodeButton();
}

// Ends the countdown early after a failed code request, so the user can try again at once. If the
// countdown has already run out, the last tick has done this work and the early return leaves the
// button as it is.
void YTForgetDealPWTableViewController::releaseTImer() {
    if (!timer || !timer->isValid()) return;
    timer->invalidate();
    timer.reset();
    seconds = kCountdownSeconds;
    resetCodeButton();
}

// Restores the look and the enabled state only; the counter and the timer are the caller's task.
void YTForgetDealPWTableViewController::resetCodeButton() {
    _sendCodebtn->setTitle("获取验证码");
    _sendCodebtn->setTitleColor(ui::Color::whiteColor());
    _sendCodebtn->setEnabled(true);
}

// --- The new password ---

void YTForgetDealPWTableViewController::identifyBtnClick() {
    if (auto failure = NewPasswordCheck::firstFailure(_newPwd->text(), _confirmPwd->text()))
        return forgetDealPWToast(*failure);
    findTradePasswordRequest();
}

void YTForgetDealPWTableViewController::findTradePasswordRequest() {
    nlohmann::json body{{"phone", _phoneNumTF->text()},
                        {"code", _codeTF->text()},
                        {"name", _nameTF->text()},
                        {"IDCard", _cardIDTF->text()},
                        {"tradePassword", MyMD5::md5(_newPwd->text())}};
    // Unlike the countdown, this callback holds the screen weakly: a pending recovery request does
    // not keep a dismissed page alive, and an answer that finds it gone is dropped. On a refusal
    // the page stays open with its input, ready for another attempt.
    std::weak_ptr<YTForgetDealPWTableViewController> weak =
        std::static_pointer_cast<YTForgetDealPWTableViewController>(self());
    send(kFindTradePasswordPath, body, [weak](bool success, const nlohmann::json&) {
        auto me = weak.lock();
        if (!me || !success) return;
        forgetDealPWToast("密码设置成功！");
        me->tapbackview();
        me->dismiss(true);
    });
}

void YTForgetDealPWTableViewController::send(const std::string& path, const nlohmann::json& body,
                                             std::function<void(bool, const nlohmann::json&)> result) {
    // Clears out helpers from earlier calls. One is kept while its request is in flight or its
    // alert is on display, since releasing it then could cut off the answer or the handling of the
    // alert. The newest helper stays in the list at least until the next send.
    std::erase_if(m_senders, [](const std::shared_ptr<BaseViewController>& sender) {
        bool alertStands = sender->_alertView && sender->_alertView->isVisible();
        return sender->requestsInFlight() == 0 && !alertStands;
    });
    // The list keeps the helper alive after this method returns. The local variable is a copy of
    // the pointer, not a reference into the vector, so it stays valid even if the list grows
    // during the call below.
    auto sender = m_senders.emplace_back(ui::make<BaseViewController>());
    sender->startRequestDatawithPath(path, body, std::move(result));
}
