/*
 * Builds the page once in viewDidLoad, then refreshes its labels at each appearance from UserInfo
 * and from the answers that come through DailySignIn. Signing in starts at the first grid cell: a
 * tap sends the request, a success marks the cell as taken and shows the reward alert, and the
 * alert's callback adds the reward to the gold label. The handlers use the labels without null
 * checks, so building has to come before any refresh or request.
 */
#include "account/MySelfViewController.h"

#include "account/AboutUsViewController.h"
#include "account/DailySignIn.h"
#include "account/LoginViewController.h"
#include "account/MineViewController.h"
#include "account/MyAccountViewController.h"
#include "account/MymessageViewController.h"
#include "account/SecureViewController.h"
#include "core/UserInfo.h"
#include "delivery/AddressViewController.h"
#include "delivery/OrderViewController.h"
#include "market/FAQViewController.h"
#include "market/PriceTitleView.h"
#include "promotions/InviteFriendsViewController.h"
#include "trading/NewCouponViewController.h"

#include "platform/kits/HighlightLabel.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// Must reach past the grid: the gold area ends at 80 + 60 = 140, the grid starts 10 below at 150
// and ends at 150 + 372 = 522, which leaves 58 points free at the bottom.
constexpr double kContentHeight = 580;
constexpr double kMySelfHeaderHeight = 70;
constexpr double kGoldAreaTop = 80;
constexpr double kGoldAreaHeight = 60;
constexpr double kGridHeight = 372;
constexpr int kGridColumns = 3;
constexpr int kGridRows = 3;
constexpr int kGridCells = kGridColumns * kGridRows;
constexpr const char* kPlaceholderName = "黄金用户";
// The offer the older invitation page is opened with.
constexpr const char* kInvitationOfferId = "1";
// Shown in the sign-in cell until an answer arrives, and again whenever the page appears with
// nobody logged in.
constexpr const char* kMySelfSignPending = "领黄金";

struct GridCell {
    const char* image;
    const char* title;
};
// The position in this table is the button's tag offset, and buttonAction switches on the same
// number. Moving an entry therefore means moving its case too, and the sign-in entry has to stay
// first because kSignInTag equals kGridTagBase.
constexpr GridCell kGrid[kGridCells] = {
    {"dmv_qiandaoImage", "每日签到"},
    {"dmv_yaohaoyouImage", "邀请好友"},
    {"dmv_youhuiqianImage", "优惠券"},
    {"dmv_tijinImage", "提金订单"},
    {"dmv_logoImage", ""},
    {"dmv_dizhiImage", "我的地址"},
    {"dmv_guanyuImage", "关于我们"},
    {"dmv_anquanImage", "安全中心"},
    {"dmv_wentiImage", "常见问题"},
};

std::shared_ptr<ui::Label> mySelfCentredLabel(const ui::Rect& frame, const std::string& text,
                                              double fontSize) {
    auto label = ui::make<ui::Label>(frame);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setFont(ui::Font::systemFont(fontSize));
    label->setText(text);
    return label;
}

} // namespace

// The cast is unchecked; it holds because self() refers to this very object. The result is a
// shared owner, which callbacks can keep while a request is running.
std::shared_ptr<MySelfViewController> MySelfViewController::me() {
    return std::static_pointer_cast<MySelfViewController>(self());
}

// The subviews come first, since both branches write to the gold label that initWithSubViews
// creates. When logged in, the total already held in UserInfo fills the label until
// loadMainPageData brings a new one.
void MySelfViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    initWithSubViews();
    if (UserInfo::shared().m_isLogin) {
        signLoadData(true);
        _goldBottomLable->setText(UserInfo::shared().gold_all.value_or("0.00"));
    } else {
        _goldBottomLable->setText("0.0");
    }
    initNav();
}

// viewWillAppear calls titleView without a check, so this has to run during viewDidLoad.
void MySelfViewController::initNav() {
    titleView = PriceTitleView::installIn(*this);
}

// The scroll view is created before the three areas because each of them adds itself to it.
void MySelfViewController::initWithSubViews() {
    double width = ui::DeviceProfile::current().screenSize.width;
    _ScrollView = ui::make<ui::ScrollView>(view()->bounds());
    _ScrollView->setContentSize({width, kContentHeight});
    view()->addSubview(_ScrollView);
    addTapAction(buildHeader(width), &MySelfViewController::messageTapAction);
    buildGoldArea(width, kGoldAreaTop);
    _centerButtonViews();
}

// Leaves the phone and login-state labels blank; viewWillAppear fills them according to the login
// state. The header is returned so that the caller can attach the tap.
std::shared_ptr<ui::View> MySelfViewController::buildHeader(double width) {
    auto header = ui::make<ui::View>(ui::Rect{0, 0, width, kMySelfHeaderHeight});
    header->setBackgroundColor(ui::Color::whiteColor());
    auto avatar = ui::make<ui::ImageView>(ui::Rect{15, 7.5, 55, 55});
    avatar->setImage(ui::Image::named("touxiang"));
    header->addSubview(avatar);
    auto name = ui::make<ui::Label>(ui::Rect{80, 10, 150, 25});
    name->setText(kPlaceholderName);
    header->addSubview(name);
    _userPhoneLable = ui::make<ui::Label>(ui::Rect{80, 38, 150, 20});
    _userPhoneLable->setFont(ui::Font::systemFont(14));
    header->addSubview(_userPhoneLable);
    loginInfoLabel = ui::make<ui::Label>(ui::Rect{width - 110, 25, 95, 20});
    loginInfoLabel->setTextAlignment(ui::TextAlignment::Right);
    loginInfoLabel->setFont(ui::Font::systemFont(14));
    header->addSubview(loginInfoLabel);
    _ScrollView->addSubview(header);
    return header;
}

// Splits the width into two equal halves, gold on the left and cash on the right, with a one-point
// line between them. One tap recognizer on the whole area serves both halves.
void MySelfViewController::buildGoldArea(double width, double top) {
    _subView = ui::make<ui::View>(ui::Rect{0, top, width, kGoldAreaHeight});
    _subView->setBackgroundColor(ui::Color::whiteColor());
    double half = width / 2;
    _subView->addSubview(mySelfCentredLabel({0, 8, half, 20}, "我的金子(克)", 14));
    _goldBottomLable = mySelfCentredLabel({0, 32, half, 20}, "0.00", 15);
    _subView->addSubview(_goldBottomLable);
    _subView->addSubview(mySelfCentredLabel({half, 8, half, 20}, "我的现金(元)", 14));
    _moneyBottomLable = mySelfCentredLabel({half, 32, half, 20}, "0.00", 15);
    _subView->addSubview(_moneyBottomLable);
    auto line = ui::make<ui::View>(ui::Rect{half, 10, 1, kGoldAreaHeight - 20});
    line->setBackgroundColor(ui::Color::rgb(232, 232, 232));
    _subView->addSubview(line);
    _ScrollView->addSubview(_subView);
    addTapAction(_subView, &MySelfViewController::accountTapAction);
}

// Lays the cells out row by row from the index. With a width of 375 each cell is 125 by 124, so i
// = 5 gives column 2 and row 1 and lands at x 250, y 124. Each call appends to _btnNameArr and
// adds another grid, so it should run once per page.
void MySelfViewController::_centerButtonViews() {
    double width = ui::DeviceProfile::current().screenSize.width;
    _bg_View = ui::make<ui::View>(ui::Rect{0, kGoldAreaTop + kGoldAreaHeight + 10, width, kGridHeight});
    _ScrollView->addSubview(_bg_View);
    double cellWidth = width / kGridColumns;
    double cellHeight = kGridHeight / kGridRows;
    for (int i = 0; i < kGridCells; ++i) {
        _btnNameArr.emplace_back(kGrid[i].title);
        int column = i % kGridColumns;
        int row = i / kGridColumns;
        ui::Rect frame{cellWidth * column, cellHeight * row, cellWidth, cellHeight};
        // _btn is overwritten on each pass and ends up holding the last cell. Code that needs a
        // particular button, such as the sign-in one, finds it by tag in _bg_View.
        _btn = ui::make<ui::Button>(ui::ButtonType::Custom, frame);
        _btn->setTag(kGridTagBase + i);
        _btn->setBackgroundColor(ui::Color::whiteColor());
        _btn->layer().borderWidth = 0.7;
        _btn->layer().borderColor = ui::Color::rgb(232, 232, 232);
        _btn->setImage(ui::Image::named(kGrid[i].image));
        _btn->setTitle(std::string(kGrid[i].title));
        _btn->setTitleColor(ui::Color::darkGray());
        int tag = kGridTagBase + i;
        _btn->addTarget(ui::ControlEvent::TouchUpInside,
                        bindAction(&MySelfViewController::buttonAction, tag));
        _bg_View->addSubview(_btn);
        // The first cell alone gets the state label, placed 30 points above its lower edge. It is
        // a child of the button, so it moves with it.
        if (tag == kSignInTag) {
            _signBottomLable = ui::make<kits::HighlightLabel>(ui::Rect{0, cellHeight - 30, cellWidth, 20});
            _signBottomLable->setTextAlignment(ui::TextAlignment::Center);
            _signBottomLable->setFont(ui::Font::systemFont(13));
            _signBottomLable->setTextColor(ui::Color::rgb(153, 153, 153));
            _signBottomLable->setText(kMySelfSignPending);
            _btn->addSubview(_signBottomLable);
        }
    }
}

void MySelfViewController::addTapAction(const std::shared_ptr<ui::View>& view,
                                        void (MySelfViewController::*action)()) {
    view->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(bindGesture(action)));
}

// Runs again after returning from a pushed screen, so a login or logout made there shows up here.
// The logged-out branch resets the texts and the highlight and returns before any request is sent.
void MySelfViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    titleView->addPriceLabel();
    UserInfo& info = UserInfo::shared();
    if (!info.m_isLogin) {
        loginInfoLabel->setText("您还未登录");
        _userPhoneLable->setText("");
        _signBottomLable->setText(kMySelfSignPending);
        _signBottomLable->stopHighlight();
        _goldBottomLable->setText("0.00");
        return;
    }
    loginInfoLabel->setText("已登录");
    _userPhoneLable->setText(MineViewController::maskedPhone(info.m_phone));
    signLoadData(false);
    loadMainPageData();
}

void MySelfViewController::loadMainPageData() {
    DailySignIn::loadTotal(me(), _goldBottomLable);
}

// The callback holds a shared pointer to the screen, so the screen outlives the request even if it
// has been popped meanwhile. A failed request leaves the cell as it was.
void MySelfViewController::signLoadData(bool withHUD) {
    auto screen = me();
    RequestResultBlock result = [screen](bool success, const nlohmann::json& body) {
        if (success) screen->showSignState(body);
    };
    DailySignIn::requestState(*this, withHUD, std::move(result));
}

void MySelfViewController::showSignState(const nlohmann::json& body) {
    if (!DailySignIn::isPending(body)) return showSignTaken();
    DailySignIn::showPending(*_signBottomLable);
    // Undoes the lock that showSignTaken may have set earlier, for instance when the page stayed
    // loaded until a new sign-in became due.
    _bg_View->viewWithTag(kSignInTag)->setUserInteractionEnabled(true);
}

// Reached from a state answer and from a successful sign-in. Switching off the button keeps a
// further tap from sending a second sign-in.
void MySelfViewController::showSignTaken() {
    _signBottomLable->setText("已签到");
    _signBottomLable->setTextColor(ui::Color::rgb(153, 153, 153));
    _signBottomLable->stopHighlight();
    _bg_View->viewWithTag(kSignInTag)->setUserInteractionEnabled(false);
}

// Without a login no request is sent; the login screen is pushed instead, with the tab bar left
// visible. Once the user comes back, viewWillAppear reads the new login state.
void MySelfViewController::signIn() {
    if (!UserInfo::shared().m_isLogin) {
        push(ui::make<LoginViewController>(), false);
        _goldBottomLable->setText("0.00");
        return;
    }
    auto screen = me();
    DailySignIn::requestSignIn(*this, [screen](bool success, const nlohmann::json& body) {
        if (success) screen->signedIn(body);
    });
}

// The reward is stored before the alert is shown because alertView reads it when the alert is
// answered.
void MySelfViewController::signedIn(const nlohmann::json& body) {
    _signInStrGold = DailySignIn::rewardOf(body);
    showSignTaken();
    m_rewardAlert = DailySignIn::showReward(_signInStrGold, me());
}

// Answers from any other alert are ignored. Clearing m_rewardAlert before adding means a repeated
// callback no longer matches, so one reward is added to the label once. The alert must not be used
// after the reset, which may release it.
void MySelfViewController::alertView(ui::AlertView& alert, int) {
    if (&alert != m_rewardAlert.get()) return;
    m_rewardAlert.reset();
    DailySignIn::addReward(_signInStrGold, *_goldBottomLable);
}

void MySelfViewController::accountTapAction() {
    push(ui::make<MyAccountViewController>());
}

void MySelfViewController::messageTapAction() {
    push(ui::make<MymessageViewController>());
}

// Turns the tag back into a table index: 10005 gives 5 and opens the addresses. Index 4, the logo
// cell, has no case and does nothing.
void MySelfViewController::buttonAction(int tag) {
    switch (tag - kGridTagBase) {
    case 0:
        return signIn();
    case 1: {
        auto invite = ui::make<InviteFriendsViewController>();
        // Both fields are set before the push so that the page has them by the time it loads.
        invite->m_type = "1";
        invite->m_id = kInvitationOfferId;
        return push(invite);
    }
    case 2:
        return push(ui::make<NewCouponViewController>());
    case 3:
        return push(ui::make<OrderViewController>());
    case 5:
        return push(ui::make<AddressViewController>());
    case 6:
        return push(ui::make<AboutUsViewController>());
    case 7:
        return push(ui::make<SecureViewController>());
    case 8:
        return push(ui::make<FAQViewController>());
    default:
        return;
    }
}

// The tab bar flag belongs to the screen being pushed and is set before the push, so that it
// already applies during the transition. Outside a navigation controller the call has no visible
// effect.
void MySelfViewController::push(const std::shared_ptr<ui::ViewController>& screen, bool hidingTabBar) {
    screen->hidesBottomBarWhenPushed = hidingTabBar;
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}
