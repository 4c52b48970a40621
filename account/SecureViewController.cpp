/*
 * Shows a grouped table of security settings with the logout button under it, and opens the
 * screens behind its rows. updateUI is the hub: from the bound card and the gesture lock it
 * derives the titles, the row count, the switch position, the table height and the button's place,
 * then reloads the table. It runs once the views are built and again on a kUpdateGesture
 * notification. Logout goes from the confirmation alert to the gateway request and, on success, to
 * the local clearing and the pop.
 */
#include "account/SecureViewController.h"

#include "account/Authentication_ViewController.h"
#include "account/ChangePwdViewController.h"
#include "account/GesturePattern.h"
#include "account/GesturePwdViewController.h"
#include "account/GestureVerifyViewController.h"
#include "account/LocalLogout.h"
#include "account/YTBankCardViewController.h"
#include "account/YTForgetDealPWTableViewController.h"
#include "account/YTResetDealPWViewController.h"
#include "core/AppNotifications.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"

namespace {

constexpr const char* kLogoutPath = "person/logout";
constexpr double kSecureHeaderHeight = 10;
constexpr double kSecureFooterHeight = 0.1;
constexpr double kSecureFontSize = 14;
// The table's height by (bound card, gesture lock on).
constexpr double kSecureTableHeight[2][2] = {{260, 305}, {315, 360}};
constexpr double kQuitGap = 25;
constexpr double kQuitInset = 15;
constexpr double kQuitHeight = 40;
constexpr double kSwitchWidth = 50;
constexpr double kSwitchHeight = 30;
// Distance from the right screen edge to the switch's left side: 65 less its width of 50 leaves a
// margin of 15.
constexpr double kSwitchFromRight = 65;
// Centres the switch in its row: 7.5 above, 30 of switch and 7.5 below make up kRowHeight, 45.
constexpr double kSwitchTop = 7.5;
constexpr int kLogoutConfirmIndex = 0;

// The values double as indexes into _dataSArr, so their order must match the order in which
// updateUI fills it. The bank card comes last because its group is appended only when a card is
// bound; in any other place its absence would shift the groups after it.
enum SecureSection { kPasswordSection, kRealNameSection, kTradePasswordSection, kBankCardSection };

// A missing card record and an empty one both count as no card.
bool hasBoundCard() {
    const auto& card = UserInfo::shared().bank_card;
    return card && !card->empty();
}

double secureFrameWidth() {
    return ui::DeviceProfile::current().applicationFrame().width();
}

} // namespace

void SecureViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("安全中心");
    buildTable();
    buildQuitButton();
    // Needs the table, the switch and the button made by the two build calls above, and gives the
    // button its first frame.
    updateUI();
    observeGestureChanges();
}

void SecureViewController::buildTable() {
    _tableView = ui::make<ui::TableView>(ui::Rect{0, 0, secureFrameWidth(), kSecureTableHeight[0][0]},
                                         ui::TableViewStyle::Grouped);
    _tableView->setBackgroundColor(ui::Color::clear());
    // The table is sized to its content instead of scrolling, so an added row or section also
    // needs new numbers in kSecureTableHeight.
    _tableView->scrollEnabled = false;
    _tableView->rowHeight = kRowHeight;
    _tableView->sectionHeaderHeight = kSecureHeaderHeight;
    _tableView->sectionFooterHeight = kSecureFooterHeight;
    _tableView->setTableFooterView(ui::make<ui::View>());
    auto me = std::static_pointer_cast<SecureViewController>(self());
    _tableView->setDataSource(me);
    _tableView->setDelegate(me);
    view()->addSubview(_tableView);

    // One switch is made here and put into a cell by cellForRow, so its state and target outlast
    // the cells, which are built anew.
    _sw =
        ui::make<ui::Switch>(ui::Rect{ui::DeviceProfile::current().screenBounds().width() - kSwitchFromRight,
                                      kSwitchTop, kSwitchWidth, kSwitchHeight});
    _sw->onTintColor = tintColor();
    _sw->setTag(kGestureSwitchTag);
    _sw->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&SecureViewController::swClick));
}

void SecureViewController::buildQuitButton() {
    _quitBtn = ui::make<ui::Button>(ui::ButtonType::Custom);
    _quitBtn->setBackgroundColor(tintColor());
    _quitBtn->setTitle("退出登录");
    _quitBtn->titleLabel()->setFont(ui::Font::systemFont(kSecureFontSize));
    _quitBtn->layer().cornerRadius = 5;
    _quitBtn->setClipsToBounds(true);
    _quitBtn->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&SecureViewController::quit));
    view()->addSubview(_quitBtn);
}

void SecureViewController::observeGestureChanges() {
    foundation::Environment::current().notificationCenter->addObserver(
        self(), AppNotifications::kUpdateGesture,
        [update = bindAction(&SecureViewController::updateUI)](const foundation::Notification&) {
            update();
        });
}

void SecureViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Turning the switch only opens another screen. A customer who comes back without finishing
    // there must find it showing the actual lock state again.
    _sw->setOn(GesturePattern::isLockOn());
}

void SecureViewController::updateUI() {
    bool card = hasBoundCard();
    bool lockOn = GesturePattern::isLockOn();
    // Must equal the number of titles in the first group below: numberOfRows reports this count,
    // and cellForRow fetches the titles with at(), which throws when a row has none.
    _firstSectionLineNum = lockOn ? 3 : 2;
    _dataSArr = {{"登录密码设置", "手势密码设置"}, {"实名认证"}, {"重置交易密码", "忘记交易密码"}};
    if (lockOn) _dataSArr[kPasswordSection].push_back("修改手势密码");
    if (card) _dataSArr.push_back({"银行卡"});
    _sw->setOn(lockOn);

    // With no card and the lock off there are 5 rows of 45, 3 headers of 10 and 3 footers of 0.1,
    // together 255.3, which fits in 260. The lock adds one row (305); a card adds a row and a
    // header (315). The button then starts kQuitGap lower, at 285 for a table of 260.
    double height = kSecureTableHeight[card ? 1 : 0][lockOn ? 1 : 0];
    _tableView->setFrame({0, 0, secureFrameWidth(), height});
    double width = ui::DeviceProfile::current().screenBounds().width();
    _quitBtn->setFrame({kQuitInset, height + kQuitGap, width - 2 * kQuitInset, kQuitHeight});
    _tableView->reloadData();
}

// --- The table ---

int SecureViewController::numberOfSections(ui::TableView&) {
    // Without a status just the first two groups are shown, and the titles after them in _dataSArr
    // stay unread.
    if (!DealPWStatus) return 2;
    return static_cast<int>(_dataSArr.size());
}

int SecureViewController::numberOfRows(ui::TableView&, int section) {
    switch (section) {
    case kPasswordSection:
        return _firstSectionLineNum;
    case kTradePasswordSection:
        return 2;
    default:
        return 1;
    }
}

std::shared_ptr<ui::TableViewCell> SecureViewController::cellForRow(ui::TableView&,
                                                                    const ui::IndexPath& indexPath) {
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default);
    const auto& titles = _dataSArr.at(static_cast<std::size_t>(indexPath.section));
    cell->textLabel()->setText(titles.at(static_cast<std::size_t>(indexPath.row)));
    cell->textLabel()->setFont(ui::Font::systemFont(kSecureFontSize));
    if (indexPath == ui::IndexPath{kPasswordSection, 1}) {
        _sw->setOn(GesturePattern::isLockOn());
        cell->contentView()->addSubview(_sw);
        cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    } else {
        cell->accessoryType = ui::TableViewCellAccessoryType::DisclosureIndicator;
    }
    return cell;
}

void SecureViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRow(indexPath, true);
    openRow(indexPath);
}

// Row 1 of the password section opens nothing here, because its switch acts through swClick.
void SecureViewController::openRow(const ui::IndexPath& indexPath) {
    switch (indexPath.section) {
    case kPasswordSection:
        if (indexPath.row == 0) pushHidingTabBar(ui::make<ChangePwdViewController>());
        if (indexPath.row == 2) {
            auto verify = ui::make<GestureVerifyViewController>();
            verify->setTitle("修改手势解锁");
            // Sets this use of the verify screen apart from the one in swClick, which pushes the
            // same class to turn the lock off and leaves this flag alone.
            verify->isToSetNewGesture = true;
            pushHidingTabBar(verify);
        }
        return;
    case kRealNameSection: {
        auto realName = ui::make<Authentication_ViewController>();
        realName->skipSetDealPasswordStatus = true;
        pushHidingTabBar(realName);
        return;
    }
    case kTradePasswordSection:
        return openTradePasswordRow(indexPath.row);
    case kBankCardSection:
        pushHidingTabBar(ui::make<YTBankCardViewController>());
        return;
    default:
        return;
    }
}

void SecureViewController::openTradePasswordRow(int row) {
    // A frozen trade password blocks both rows with a toast. An unset status compares unequal to
    // the text and passes.
    if (DealPWStatus == kTradePasswordFrozen) return UntitlyFile::showTosta("交易密码冻结中", 1.0);
    if (row == 0) return pushHidingTabBar(ui::make<YTResetDealPWViewController>());
    present(ui::make<ui::NavigationController>(ui::make<YTForgetDealPWTableViewController>()), true);
}

void SecureViewController::pushHidingTabBar(const std::shared_ptr<ui::ViewController>& screen) {
    screen->hidesBottomBarWhenPushed = true;
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

// --- The gesture switch ---

void SecureViewController::swClick() {
    // The switch has already moved when this runs, so isOn() is the state being asked for: on
    // leads to setting a pattern, off to verifying the present one. The lock itself is not changed
    // here.
    if (_sw->isOn()) {
        auto setting = ui::make<GesturePwdViewController>();
        setting->type = GesturePwdViewController::kTypeSet;
        return pushHidingTabBar(setting);
    }
    auto verify = ui::make<GestureVerifyViewController>();
    verify->setTitle("关闭手势解锁");
    pushHidingTabBar(verify);
}

// --- Logout ---

void SecureViewController::quit() {
    auto alert = ui::make<ui::AlertView>("温馨提示", "确定退出当前用户吗？", baseSelf(), "确定",
                                         std::vector<std::string>{"取消"});
    m_quitAlert = alert;
    alert->show();
}

void SecureViewController::alertView(ui::AlertView& alert, int buttonIndex) {
    // Answers from an alert other than the current logout confirmation are ignored. The reference
    // is weak, so once that alert is gone lock() gives null and nothing matches.
    if (&alert != m_quitAlert.lock().get()) return;
    if (buttonIndex == kLogoutConfirmIndex) logoutRequest();
}

void SecureViewController::logoutRequest() {
    // A weak reference, so that the pending request does not keep the screen alive; if the screen
    // is gone when the answer comes, the callback does nothing. A refused logout leaves both the
    // session and the screen as they are.
    std::weak_ptr<SecureViewController> weak = std::static_pointer_cast<SecureViewController>(self());
    startRequestDatawithPath(kLogoutPath, nlohmann::json::object(),
                             [weak](bool success, const nlohmann::json&) {
                                 auto me = weak.lock();
                                 if (me && success) me->loggedOut();
                             });
}

void SecureViewController::loggedOut() {
    LocalLogout::performClearingAccount();
    if (auto navigation = navigationController()) navigation->popViewController(true);
}
