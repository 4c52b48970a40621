/*
 * Runs a home page whose blocks depend on the session: balances for a logged-in customer, a login
 * banner otherwise. Each appearance sets the visible block and asks for the balances again; a pull
 * also reloads the image strip. The balance answer is kept in _myGoldData, which feeds the hide
 * toggle and the holdings screen, and is applied to the shared UserInfo. The red packet,
 * invitation and buy entries pass through entryAllowed, which wants a known price and then a
 * session. Screens are opened through push, apart from the strip's items, which open themselves.
 */
#include "market/YTMainViewController.h"

#include "account/LoginViewController.h"
#include "core/AnswerFields.h"
#include "core/SessionDefaults.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"
#include "core/YTMainWebViewController.h"
#include "market/MainPageData.h"
#include "market/TextValue.h"
#include "market/YTHomeCollectionViewCell.h"
#include "promotions/RedPacketViewController.h"
#include "promotions/YTInviteFriendsViewController.h"
#include "trading/MygoldsViewController.h"
#include "trading/YTBuyGoldViewController.h"

#include "platform/foundation/ResourceFolder.h"
#include "platform/kits/ImageLoader.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

using nlohmann::json;

constexpr double kMainToastSeconds = 1.0;
const ui::Size kStripItemSize{160, 105};
const ui::EdgeInsets kStripInsets{0, 10, 0, 10};

// Reads one field of an answer as display text.
std::string figureOf(const json& record, const char* key) {
    return TextValue::textOf(AnswerFields::value(record, key));
}

} // namespace

std::shared_ptr<YTMainViewController> YTMainViewController::me() {
    return std::static_pointer_cast<YTMainViewController>(self());
}

void YTMainViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    createPage();
    // The refresh header hangs on _backScrollView, so the page has to be created first.
    _headerRefresh =
        kits::RefreshHeader::attach(_backScrollView, bindAction(&YTMainViewController::headerPulled));
    redPacketAndFriendBtn();
    currentGoldCreateView();
    preferentialCreateView();
    introduceImageCreateImageView();
    myGoldHeardCreateView();
    noLoginAndCreateView();
}

// Logged out, the first call returns without a request and the strip's answer ends the pull.
// Logged in, both requests run and the balance answer ends it.
void YTMainViewController::headerPulled() {
    requestMyGoldData();
    scrollViewImageRequest();
}

void YTMainViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, true);
    // The saved state is restored before the balances are requested, because myGoldDataArrived
    // reads the button to choose between figures and stars.
    _earningHideBtn->setSelected(UntitlyFile::boolForKey(SessionDefaults::kMyGoldHideBtnState));
    // Checked at each appearance, since the session can change while another screen is on top.
    // Exactly one of the two views is left visible.
    bool loggedIn = UserInfo::shared().m_isLogin;
    _loginView->setHidden(loggedIn);
    _myGoldView->setHidden(!loggedIn);
    requestMyGoldData();
}

// --- Balances ---

void YTMainViewController::requestMyGoldData() {
    if (!UserInfo::shared().m_isLogin) return;
    std::weak_ptr<YTMainViewController> weak = me();
    startRequestDatawithPathNoHUD(MainPageData::kPath, json::object(),
                                  [weak](bool success, const json& data) {
                                      auto home = weak.lock();
                                      if (!home) return;
                                      // Stands before the success check so that a failed answer
                                      // ends the pull too. The former record and figures then stay
                                      // as they were.
                                      home->_headerRefresh->endRefreshing();
                                      if (success) home->myGoldDataArrived(data);
                                  });
}

void YTMainViewController::myGoldDataArrived(const json& record) {
    _myGoldData = record;
    std::string goldAll = figureOf(record, "gold_all");
    // A balance of zero is shown as "0.0000" however the answer writes it, so "0" becomes
    // "0.0000", while "1.2345" is shown unchanged.
    bool noGold = TextValue::doubleValueOf(AnswerFields::value(record, "gold_all")) == 0;
    showFigures(figureOf(record, "profit_yes"), noGold ? "0.0000" : goldAll);
    // With the toggle on, the stars replace the figures just set. The record is still kept and
    // applied to the session, so hiding affects the display alone.
    if (_earningHideBtn->isSelected()) showFigures(kHiddenFigures, kHiddenFigures);
    MainPageData::applyFull(record, UserInfo::shared());
}

void YTMainViewController::showFigures(const std::string& earnings, const std::string& gold) {
    _earningsLabel->setText(earnings);
    _myGoldlabel->setText(gold);
}

// Flips the toggle and saves it for the next appearance. Showing the figures again takes them from
// the kept record, without a request.
void YTMainViewController::hideMyGoldBtnClick() {
    bool hidden = !_earningHideBtn->isSelected();
    _earningHideBtn->setSelected(hidden);
    UntitlyFile::setBool(hidden, SessionDefaults::kMyGoldHideBtnState);
    if (hidden)
        showFigures(kHiddenFigures, kHiddenFigures);
    else
        showFigures(figureOf(_myGoldData, "profit_yes"), figureOf(_myGoldData, "gold_all"));
}

void YTMainViewController::myGoldViewtap() {
    auto holdings = ui::make<MygoldsViewController>();
    // Handed over before the push, so the holdings screen has the record when it loads.
    holdings->m_dic = _myGoldData;
    push(holdings);
}

void YTMainViewController::loginViewtap() {
    pushLogin(true);
}

// --- Entries ---

bool YTMainViewController::entryAllowed() {
    if (UserInfo::shared().m_nowGoldPrice->empty()) {
        UntitlyFile::showTosta(kNoNetwork, kMainToastSeconds);
        return false;
    }
    if (!UserInfo::shared().m_isLogin) {
        pushLogin(false);
        return false;
    }
    return true;
}

void YTMainViewController::redPacketAndFriendBtnClick(int tag) {
    if (!entryAllowed()) return;
    // Tag 1000 opens the red packets; any other tag, such as 1001, opens the invitations.
    if (tag == kRedPacketTag)
        push(ui::make<RedPacketViewController>());
    else
        push(ui::make<YTInviteFriendsViewController>());
}

void YTMainViewController::buyCurrentGoldBtnClick() {
    if (entryAllowed()) push(ui::make<YTBuyGoldViewController>());
}

// The banner asks for a titled login screen, the entry check for one without a title set here.
void YTMainViewController::pushLogin(bool titled) {
    auto login = ui::make<LoginViewController>();
    if (titled) login->setTitle("登录");
    push(login);
}

void YTMainViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
    // Has to be set before the push, which is when the navigation controller looks at it. Without
    // a navigation controller nothing opens.
    screen->hidesBottomBarWhenPushed = true;
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

// --- Price card ---

void YTMainViewController::observePrice() {
    // The observation is held weakly: it ends when the home tab goes.
    UserInfo::shared().m_nowGoldPrice.addObserver(me(), bindBlock(&YTMainViewController::goldPriceChanged));
}

// Receives the changes of m_nowGoldPrice, the same value that entryAllowed tests for being empty.
void YTMainViewController::goldPriceChanged(const std::string&, const std::string& price) {
    _goldPriceLabel->setText(price);
}

// --- Image strip ---

void YTMainViewController::scrollViewImageRequest() {
    std::weak_ptr<YTMainViewController> weak = me();
    startRequestDatawithPathNoHUD(CarouselItem::kPath, json::object(),
                                  [weak](bool success, const json& data) {
                                      auto home = weak.lock();
                                      if (!home) return;
                                      // Logged in, the main-page answer ends the refresh.
                                      if (!UserInfo::shared().m_isLogin)
                                          home->_headerRefresh->endRefreshing();
                                      // After a failure the images already in the strip stay.
                                      if (!success) return;
                                      home->_preferentialImageDataArr = CarouselItem::listFrom(data);
                                      home->_collectionView->reloadData();
                                  });
}

int YTMainViewController::numberOfItems(ui::CollectionView&, int) {
    return static_cast<int>(_preferentialImageDataArr.size());
}

std::shared_ptr<ui::CollectionViewCell> YTMainViewController::cellForItem(ui::CollectionView& collectionView,
                                                                          const ui::IndexPath& indexPath) {
    // The static cast is unchecked, so YTHomeCollectionViewCell must be the class registered under
    // this identifier.
    auto cell = std::static_pointer_cast<YTHomeCollectionViewCell>(
        collectionView.dequeueReusableCell(YTHomeCollectionViewCell::kReuseIdentifier, indexPath));
    cell->setBackgroundColor(ui::Color::whiteColor());
    const CarouselItem& item = _preferentialImageDataArr.at(static_cast<std::size_t>(indexPath.item()));
    // The default image goes along with the address as the picture to show until the loaded one is
    // there.
    kits::ImageLoader::shared().setImage(cell->imageView, item.imgUrl(),
                                         ui::Image::named("yt_collectionDefaultImage"));
    return cell;
}

ui::Size YTMainViewController::sizeForItem(ui::CollectionView&, const ui::CollectionViewFlowLayout&,
                                           const ui::IndexPath&) {
    return kStripItemSize;
}

ui::EdgeInsets YTMainViewController::insetForSection(ui::CollectionView&, const ui::CollectionViewFlowLayout&,
                                                     int) {
    return kStripInsets;
}

void YTMainViewController::didSelectItem(ui::CollectionView&, const ui::IndexPath& indexPath) {
    auto index = static_cast<std::size_t>(indexPath.item());
    // An index beyond the present list is ignored, where cellForItem would throw through at().
    if (index < _preferentialImageDataArr.size())
        _preferentialImageDataArr[index].open(navigationController());
}

// --- Introduction pages ---

void YTMainViewController::imageViewtap(int tag) {
    auto page = ui::make<YTMainWebViewController>();
    bool oneMinute = tag == kOneMinuteTag;
    page->titleStr = oneMinute ? "一分钟了解" : "五大优势";
    page->webURL = foundation::ResourceFolder::pagesPath() + (oneMinute ? "/yfzljqvl.html" : "/wdys.html");
    push(page);
}
