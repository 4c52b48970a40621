/*
 * Builds the account tab and keeps it in step with the session. viewDidLoad lays out a header, a
 * sign-in panel, a gold panel and a menu; viewWillAppear then reads UserInfo and either resets the
 * panels or asks for the sign-in state and the gold total. A successful sign-in runs from
 * signTapAction through signedIn to an alert, whose button floats the reward up and adds it to the
 * shown figure. The labels are created in viewDidLoad, so it has to run before the other paths.
 */
#include "account/MineViewController.h"

#include "account/AboutUsViewController.h"
#include "account/DailySignIn.h"
#include "account/LoginViewController.h"
#include "account/SecureViewController.h"
#include "core/AnswerFields.h"
#include "core/UserInfo.h"
#include "delivery/AddressViewController.h"
#include "delivery/OrderViewController.h"
#include "market/MainPageData.h"
#include "market/PriceTitleView.h"
#include "promotions/YTInviteFriendsViewController.h"
#include "trading/CouponViewController.h"
#include "trading/MygoldsViewController.h"

#include "platform/kits/HighlightLabel.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr double kMineHeaderHeight = 80;
constexpr double kPanelGap = 10;
constexpr double kPanelSpacing = 2;
constexpr double kMineNavigationBarHeight = 44;
constexpr double kMineTabBarHeight = 49;
constexpr double kSectionHeaderHeight = 10;
// Points the reward text climbs in floatReward; the same amount is added back afterwards.
constexpr double kRewardRise = 30;
constexpr double kRewardStepSeconds = 0.5;
constexpr const char* kMineNoGold = "0.00";
constexpr const char* kMineSignPending = "领黄金";
constexpr const char* kSignTaken = "已签到";
constexpr const char* kMineCellIdentifier = "mineCell";

const ui::Color kStateGrey = ui::Color::rgb(140, 140, 140);

enum class Entry { Invite, Orders, Coupons, Addresses, Security, About };

// Maps a table position to its destination. Sections 0 and 2 have one row each, and any other
// section is read as section 1, where row 2 gives Addresses. The order of kSecond has to match the
// titles in arrOne, or a row would open a screen other than the one it names.
Entry entryAt(const ui::IndexPath& indexPath) {
    if (indexPath.section == 0) return Entry::Invite;
    if (indexPath.section == 2) return Entry::About;
    static constexpr Entry kSecond[] = {Entry::Orders, Entry::Coupons, Entry::Addresses, Entry::Security};
    // A row past the end is held at the last entry, so row 4 gives Security instead of reading
    // beyond the array.
    return kSecond[indexPath.row < 4 ? indexPath.row : 3];
}

std::shared_ptr<ui::Label> minePanelLabel(const ui::Rect& frame, double fontSize, const ui::Color& color,
                                          const std::string& text) {
    auto label = ui::make<ui::Label>(frame);
    label->setFont(ui::Font::systemFont(fontSize));
    label->setTextColor(color);
    label->setText(text);
    return label;
}

std::shared_ptr<ui::ImageView> imageView(const ui::Rect& frame, const std::string& name) {
    auto view = ui::make<ui::ImageView>(frame);
    view->setImage(ui::Image::named(name));
    return view;
}

// The answer's code as text: a number or a text holding one.
std::string respCodeText(const nlohmann::json& answer) {
    return MainPageData::textForm(AnswerFields::value(AnswerFields::object(answer, "header"), "respCode"))
        .value_or("");
}

} // namespace

// Shared pointer to this screen in its own type, for callbacks and table wiring. The cast is
// unchecked and relies on self() returning this very object.
std::shared_ptr<MineViewController> MineViewController::me() {
    return std::static_pointer_cast<MineViewController>(self());
}

// Counts in UTF-16 units: the mask starts at 3 and covers 4, so a text needs at least 7.
// "12345678901" becomes "123****8901", while "123456" comes back unchanged.
std::string MineViewController::maskedPhone(const std::string& phone) {
    constexpr ui::TextRange kMask{3, 4};
    if (ui::TextRange::utf16Length(phone) < kMask.end()) return phone;
    return kMask.replace(phone, "****");
}

// --- Building ---

void MineViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    initUI();
    // Both the row titles of section 1 and the names of their images; their count is the section's
    // row count. Keep the order in step with kSecond in entryAt.
    arrOne = {"提金订单", "我的优惠券", "我的地址", "安全中心"};
    if (UserInfo::shared().m_isLogin) {
        signLoadData(true);
        // Shows the total already held in the session until a newer answer arrives.
        _goldBottomLable->setText(UserInfo::shared().gold_all.value_or(kMineNoGold));
    }
    initNav();
}

// The tab root's bar: no back button, the price title, the tab's background.
void MineViewController::initNav() {
    titleView = PriceTitleView::installIn(*this);
}

// Stacks the parts from the top: the header takes 0 to 80, the panels 90 to 140, and the menu
// starts at 140.
void MineViewController::initUI() {
    double width = ui::DeviceProfile::current().screenSize.width;
    buildHeader(width);
    double panelTop = kMineHeaderHeight + kPanelGap;
    buildSignPanel(width, panelTop);
    buildGoldPanel(width, panelTop);
    buildMenu(width, panelTop + kPanelHeight);
}

void MineViewController::buildHeader(double width) {
    view()->addSubview(imageView({0, 0, width, kMineHeaderHeight}, "我的背景"));
    view()->addSubview(imageView({15, 12.5, 55, 55}, "touxiang"));
    loginInfoLabel = minePanelLabel({80, 25, width - 95, 30}, 17, ui::Color::whiteColor(), "");
    loginInfoLabel->setTextAlignment(ui::TextAlignment::Left);
    view()->addSubview(loginInfoLabel);
}

void MineViewController::buildSignPanel(double width, double top) {
    // Only the fonts use this factor: at width 414 it is 1.104, so the 13-point title becomes
    // about 14.4.
    double scale = width / 375;
    // At width 375 the panel is 185.5 wide and the gold panel starts at 187.5, which leaves a
    // 2-point strip between them.
    double panelWidth = width / 2 - kPanelSpacing;
    _leftView = ui::make<ui::View>(ui::Rect{0, top, panelWidth, kPanelHeight});
    _leftView->setBackgroundColor(ui::Color::whiteColor());
    _leftView->addSubview(imageView({15, 10, 30, 30}, "sign-nor"));
    _leftView->addSubview(
        minePanelLabel({55, 6, panelWidth - 60, 20}, 13 * scale, ui::Color::rgb(222, 94, 84), "每日签到"));
    _signBottomLable = ui::make<kits::HighlightLabel>(ui::Rect{55, 26, panelWidth - 60, 18});
    _signBottomLable->setFont(ui::Font::systemFont(14 * scale));
    _signBottomLable->setTextColor(kStateGrey);
    _signBottomLable->setText(kMineSignPending);
    _leftView->addSubview(_signBottomLable);

    _leftView->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>(bindGesture(&MineViewController::signTapAction)));
    view()->addSubview(_leftView);
}

void MineViewController::buildGoldPanel(double width, double top) {
    double scale = width / 375;
    double panelWidth = width / 2;
    _rightView = ui::make<ui::View>(ui::Rect{width / 2, top, panelWidth, kPanelHeight});
    _rightView->setBackgroundColor(ui::Color::whiteColor());
    _rightView->addSubview(imageView({15, 10, 30, 30}, "my-gold-nor"));
    // The text starts at 55 and ends 25 points before the panel's right edge, which keeps it clear
    // of the arrow at 20.
    _rightView->addSubview(minePanelLabel({55, 6, panelWidth - 80, 20}, 13 * scale,
                                          ui::Color::rgb(255, 158, 56), "我的金子(克)"));
    _goldBottomLable = minePanelLabel({55, 26, panelWidth - 80, 18}, 15 * scale, kStateGrey, kMineNoGold);
    _goldBottomLable->setTextAlignment(ui::TextAlignment::Left);
    _rightView->addSubview(_goldBottomLable);
    _rightView->addSubview(imageView({panelWidth - 20, 18, 8, 14}, "箭头@2x.png"));
    // Added after the other subviews so that it lies over them, and invisible until floatReward
    // runs.
    _animateLabel = minePanelLabel({0, 20, panelWidth, 30}, 16, ui::Color::redColor(), "");
    _animateLabel->setTextAlignment(ui::TextAlignment::Center);
    _animateLabel->setAlpha(0);
    _rightView->addSubview(_animateLabel);

    _rightView->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>(bindGesture(&MineViewController::goldTapped)));
    view()->addSubview(_rightView);
}

void MineViewController::buildMenu(double width, double top) {
    // With an application frame 647 high the content is 647 - 44 - 49 = 554, so a table starting
    // at 140 gets 414.
    double contentHeight = ui::DeviceProfile::current().applicationFrame().height() -
                           kMineNavigationBarHeight - kMineTabBarHeight;
    m_mineTableView = ui::make<ui::TableView>(ui::Rect{0, top, width, contentHeight - top});
    m_mineTableView->setBackgroundColor(ui::Color::clear());
    m_mineTableView->separatorStyle = ui::TableViewSeparatorStyle::None;
    m_mineTableView->showsVerticalScrollIndicator = false;
    m_mineTableView->setTableFooterView(ui::make<ui::View>());
    m_mineTableView->setDataSource(me());
    m_mineTableView->setDelegate(me());
    view()->addSubview(m_mineTableView);
}

// --- Appearance ---

void MineViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    titleView->addPriceLabel();
    // Read anew on each appearance, so a login or logout made on another screen shows on return.
    if (UserInfo::shared().m_isLogin)
        showLoggedIn();
    else
        showLoggedOut();
}

// Undoes what an earlier session left. showSignTaken may have disabled the sign-in panel, and
// without a session it has to take taps again to lead to the login screen.
void MineViewController::showLoggedOut() {
    loginInfoLabel->setText("您还未登录");
    _leftView->setUserInteractionEnabled(true);
    _rightView->setUserInteractionEnabled(true);
    _signBottomLable->setText(kMineSignPending);
    _signBottomLable->stopHighlight();
    _goldBottomLable->setText(kMineNoGold);
}

void MineViewController::showLoggedIn() {
    loginInfoLabel->setText(maskedPhone(UserInfo::shared().m_phone) + "已登录");
    signLoadData(false);
    loadMainPageData();
}

void MineViewController::loadMainPageData() {
    DailySignIn::loadTotal(me(), _goldBottomLable);
}

// --- Sign-in ---

void MineViewController::signLoadData(bool withHUD) {
    // The callback holds the screen, so the labels it writes to still exist when the answer
    // arrives. After a failure the panel keeps its state.
    auto screen = me();
    RequestResultBlock result = [screen](bool success, const nlohmann::json& body) {
        if (success) screen->showSignState(body);
    };
    DailySignIn::requestState(*this, withHUD, std::move(result));
}

void MineViewController::showSignState(const nlohmann::json& body) {
    if (!DailySignIn::isPending(body)) return showSignTaken();
    DailySignIn::showPending(*_signBottomLable);
    // An earlier answer may have left the panel disabled, so a pending state has to enable it
    // again.
    _leftView->setUserInteractionEnabled(true);
}

// Used for an answer that is not pending and right after a successful sign-in. The panel then
// ignores taps until a pending answer or a logged-out appearance enables it.
void MineViewController::showSignTaken() {
    _signBottomLable->setText(kSignTaken);
    _signBottomLable->stopHighlight();
    _leftView->setUserInteractionEnabled(false);
}

void MineViewController::shakeAnimationForView(const std::shared_ptr<ui::View>& view) {
    DailySignIn::shake(*view);
}

void MineViewController::signTapAction() {
    if (!UserInfo::shared().m_isLogin) {
        pushLoginKeepingTabBar();
        return;
    }
    seccressLoadData();
}

// Sends the sign-in. A failure leaves the panel as it was, so the customer can tap again.
void MineViewController::seccressLoadData() {
    auto screen = me();
    DailySignIn::requestSignIn(*this, [screen](bool success, const nlohmann::json& body) {
        if (success) screen->signedIn(body);
    });
}

void MineViewController::signedIn(const nlohmann::json& body) {
    // Kept in a field because alertView and floatReward need it once the alert's button is
    // pressed.
    _signInStrGold = DailySignIn::rewardOf(body);
    // Blocks the panel before the alert is shown, so a further tap cannot send the sign-in again.
    showSignTaken();
    m_rewardAlert = DailySignIn::showReward(_signInStrGold, me());
}

void MineViewController::alertView(ui::AlertView& alert, int) {
    if (&alert != m_rewardAlert.get()) return;
    // Cleared first, so a repeated call for the same alert returns above and the reward is not
    // added twice.
    m_rewardAlert.reset();
    floatReward();
    // Only the shown figure grows; the session's total follows with the next main-page data.
    DailySignIn::addReward(_signInStrGold, *_goldBottomLable);
}

// Runs in three steps: the label rises 30 points while fading in over 0.5 seconds, fades out over
// another 0.5, then drops back unseen. Its centre goes from y 35 to 5 and back to 35, ready for
// the next reward.
void MineViewController::floatReward() {
    _animateLabel->setText("+" + _signInStrGold);
    // The animation blocks hold the label weakly, so they do not keep it alive once the screen is
    // gone.
    std::weak_ptr<ui::Label> weakLabel = _animateLabel;
    ui::Animation::animate(
        kRewardStepSeconds,
        [weakLabel] {
            if (auto label = weakLabel.lock()) {
                label->setAlpha(1);
                label->setCenter({label->center().x, label->center().y - kRewardRise});
            }
        },
        [weakLabel](bool) {
            // Started from the first step's completion, because both steps animate the same alpha.
            ui::Animation::animate(
                kRewardStepSeconds,
                [weakLabel] {
                    if (auto label = weakLabel.lock()) label->setAlpha(0);
                },
                [weakLabel](bool) {
                    // Has to undo the rise exactly, or the label would drift with each reward.
                    if (auto label = weakLabel.lock())
                        label->setCenter({label->center().x, label->center().y + kRewardRise});
                });
        });
}

// --- The gold panel ---

void MineViewController::goldTapped() {
    if (!UserInfo::shared().m_isLogin) {
        pushLoginKeepingTabBar();
        return;
    }
    // The record is fetched first and the holdings open only on success, so that screen starts
    // with its data in place.
    auto screen = me();
    startRequestDatawithPath(MainPageData::kPath, nlohmann::json::object(),
                             [screen](bool success, const nlohmann::json& body) {
                                 if (success) screen->openHoldings(body);
                             });
}

void MineViewController::openHoldings(const nlohmann::json& record) {
    MainPageData::applyShared(record, UserInfo::shared());
    auto holdings = ui::make<MygoldsViewController>();
    holdings->m_dic = record;
    pushHidingTabBar(holdings);
}

// --- Navigation ---

void MineViewController::pushHidingTabBar(const std::shared_ptr<ui::ViewController>& screen) {
    // Set before the push, so the flag is in place when the navigation controller takes the
    // screen.
    screen->hidesBottomBarWhenPushed = true;
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

// Serves the two panels. Unlike gotoLoginVC it leaves hidesBottomBarWhenPushed untouched, and it
// puts the gold figure back to "0.00", since there is no session whose total could be shown.
void MineViewController::pushLoginKeepingTabBar() {
    if (auto navigation = navigationController())
        navigation->pushViewController(ui::make<LoginViewController>(), true);
    _goldBottomLable->setText(kMineNoGold);
}

void MineViewController::gotoLoginVC() {
    pushHidingTabBar(ui::make<LoginViewController>());
}

// --- The menu ---

int MineViewController::numberOfSections(ui::TableView&) {
    return 3;
}

int MineViewController::numberOfRows(ui::TableView&, int section) {
    return section == 1 ? static_cast<int>(arrOne.size()) : 1;
}

double MineViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return kRowHeight;
}

double MineViewController::heightForHeader(ui::TableView&, int) {
    return kSectionHeaderHeight;
}

std::shared_ptr<ui::View> MineViewController::viewForHeader(ui::TableView& table, int) {
    auto header = ui::make<ui::View>(ui::Rect{0, 0, table.frame().width(), kSectionHeaderHeight});
    header->setBackgroundColor(ui::Color::rgb(245, 245, 245));
    return header;
}

// Builds a new cell on each call instead of reusing one. The title also names the icon. at()
// throws for a row outside arrOne, which numberOfRows rules out by returning its size.
std::shared_ptr<ui::TableViewCell> MineViewController::cellForRow(ui::TableView& table,
                                                                  const ui::IndexPath& indexPath) {
    std::string title = indexPath.section == 0   ? "邀请好友"
                        : indexPath.section == 2 ? "关于我们"
                                                 : arrOne.at(static_cast<std::size_t>(indexPath.row));
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kMineCellIdentifier);
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->accessoryType = ui::TableViewCellAccessoryType::DisclosureIndicator;
    double width = table.frame().width();
    cell->contentView()->addSubview(imageView({15, 15, 15, 15}, title));
    auto label = minePanelLabel({40, 0, width - 80, kRowHeight - 1}, 14, ui::Color::black(), title);
    cell->contentView()->addSubview(label);
    // Draws the divider itself, since the table's separators are off: the label takes 0 to 44 and
    // the line the last point.
    auto line = ui::make<ui::View>(ui::Rect{0, kRowHeight - 1, width, 1});
    line->setBackgroundColor(ui::Color::rgb(232, 232, 232));
    cell->contentView()->addSubview(line);
    return cell;
}

void MineViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRow(indexPath, true);
    Entry entry = entryAt(indexPath);
    // Handled ahead of the session check, so the about page opens without a login.
    if (entry == Entry::About) return pushHidingTabBar(ui::make<AboutUsViewController>());
    if (!UserInfo::shared().m_isLogin) return gotoLoginVC();
    switch (entry) {
    case Entry::Invite:
        return pushHidingTabBar(ui::make<YTInviteFriendsViewController>());
    case Entry::Orders:
        return pushHidingTabBar(ui::make<OrderViewController>());
    case Entry::Coupons: {
        auto coupons = ui::make<CouponViewController>();
        coupons->fromType = 1;
        return pushHidingTabBar(coupons);
    }
    case Entry::Addresses:
        return pushHidingTabBar(ui::make<AddressViewController>());
    case Entry::Security:
        return openSecurityCentre();
    case Entry::About:
        return;
    }
}

// Opens the screen on success and also on a failure that brings an answer. In the second case
// DealPWStatus receives the answer's code; on success it keeps its initial value. The screen is
// created ahead and held by the callback, so it is released unused if nothing opens.
void MineViewController::openSecurityCentre() {
    auto secure = ui::make<SecureViewController>();
    auto screen = me();
    startRequestDatawithPath("securitySettings/checkWhetherTradePassword", nlohmann::json::object(),
                             [screen, secure](bool success, const nlohmann::json& data) {
                                 // A transport failure hands over a text, not an answer: nothing opens.
                                 if (!success && !data.is_object()) return;
                                 if (!success) secure->DealPWStatus = respCodeText(data);
                                 screen->pushHidingTabBar(secure);
                             });
}
