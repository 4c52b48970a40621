/*
 * Runs the home screen's requests, taps and product table. Loading the view builds the bar, table
 * and header once; each appearance then asks for the products again and, after login, the
 * balances. Answers reach the screen through weak pointers, so one that comes after the screen is
 * gone changes nothing. The last balance record stays in m_MyGolddic, from where the sell and
 * holdings screens receive it. Buying, selling and the other entries first need a known price and
 * then a login.
 */
#include "market/ViewController.h"

#include "account/LoginViewController.h"
#include "core/AnswerFields.h"
#include "core/AppNotifications.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"
#include "market/FixedTermProductCell.h"
#include "market/LoopScrollView.h"
#include "market/MainPageData.h"
#include "market/MarketRoutes.h"
#include "market/PriceTitleView.h"
#include "market/TextValue.h"
#include "promotions/InviteFriendsViewController.h"
#include "promotions/RedPacketViewController.h"
#include "trading/MygoldsViewController.h"
#include "trading/SellGoldViewController.h"
#include "trading/YTBuyGoldViewController.h"
#include "trading/YTBuyRegularGoldViewController.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace {

using nlohmann::json;

constexpr double kViewControllerToastSeconds = 1.0;
constexpr double kViewControllerRowHeight = 100;

} // namespace

ViewController::~ViewController() {
    // The timer exists only once initNav has run, so a screen that never loaded its view has none
    // to stop.
    if (m_dateTimer) m_dateTimer->invalidate();
}

// The cast is unchecked and relies on self() being this very object.
std::shared_ptr<ViewController> ViewController::me() {
    return std::static_pointer_cast<ViewController>(self());
}

void ViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    initNav();
    ui::Rect bounds = view()->bounds();
    // The table is 93 points shorter than the view: a view 667 high gets a table of 574.
    m_tableView = ui::make<ui::TableView>(ui::Rect{0, 0, bounds.width(), bounds.height() - 44 - 49});
    m_tableView->setDataSource(me());
    m_tableView->setDelegate(me());
    view()->addSubview(m_tableView);
    // Needs m_tableView, because it installs the header in the table. It also creates the banner
    // and the login picture that later calls use without a null check.
    initHeaderView();
    addHeader();
    // This notification reloads the products and balances but leaves the banner alone; its content
    // is not read.
    m_homeDataObservation = foundation::Environment::current().notificationCenter->addObserver(
        AppNotifications::kGetHomeData, [reload = bindAction(&ViewController::getProductData)](
                                            const foundation::Notification&) { reload(); });
}

void ViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Done at each appearance, since another screen may have taken the shared label in the
    // meantime.
    titleView->addPriceLabel();
    // The login picture lies exactly over the balances, so hiding it is what reveals them.
    noLoginView->setHidden(UserInfo::shared().m_isLogin);
    getProductData();
}

void ViewController::addHeader() {
    header_ = kits::RefreshHeader::attach(m_tableView, bindAction(&ViewController::headerPulled));
}

// The pull is ended by the products' answer alone; the balances and the banner may arrive before
// or after it.
void ViewController::headerPulled() {
    getProductData();
    scrollViewImageRequest();
}

// --- Requests ---

void ViewController::getProductData() {
    requestProducts();
    // Without a login the balance labels and m_MyGolddic keep what they last held; nothing here
    // resets them.
    if (UserInfo::shared().m_isLogin) requestMyGold();
}

void ViewController::requestProducts() {
    std::weak_ptr<ViewController> weak = me();
    startRequestDatawithPathNoHUD(FixedTermProduct::kPath, json::object(),
                                  [weak](bool success, const json& data) {
                                      auto home = weak.lock();
                                      if (!home) return;
                                      // Ended before the success check, so that a failed request
                                      // does not leave the header refreshing. This also runs for
                                      // reloads that no pull started.
                                      home->header_->endRefreshing();
                                      if (!success) return;
                                      // The list is replaced as a whole and the table reloaded at
                                      // once, because the row count and the cells are read
                                      // straight from it.
                                      home->m_producetList = FixedTermProduct::listFrom(data);
                                      home->m_tableView->reloadData();
                                  });
}

void ViewController::requestMyGold() {
    std::weak_ptr<ViewController> weak = me();
    startRequestDatawithPathNoHUD(MainPageData::kPath, json::object(),
                                  [weak](bool success, const json& data) {
                                      auto home = weak.lock();
                                      if (home && success) home->myGoldArrived(data);
                                  });
}

void ViewController::myGoldArrived(const json& record) {
    m_MyGolddic = record;
    pricelabel->setText(MainPageData::goldActiveText(AnswerFields::value(record, "profit_yes")));
    const json& goldAll = AnswerFields::value(record, "gold_all");
    // Whatever doubleValueOf counts as 0 takes the short form: the number 0, the text "0.00", but
    // also null or a text like "--".
    totalpricelabel->setText(TextValue::doubleValueOf(goldAll) == 0 ? "0克"
                                                                    : MainPageData::goldActiveText(goldAll));
    MainPageData::applyFull(record, UserInfo::shared());
}

void ViewController::scrollViewImageRequest() {
    _loopScrollView->stopTimer();
    std::weak_ptr<ViewController> weak = me();
    startRequestDatawithPathNoHUD(
        CarouselItem::kPath, json::object(), [weak](bool success, const json& data) {
            auto home = weak.lock();
            if (!home || !success) return;
            // The banner is rebuilt from the same list that imageViewTapClick indexes. Changing
            // one without the other would make a tap open the wrong entry.
            home->_imageDataArr = CarouselItem::listFrom(data);
            home->_loopScrollView->createLoopScrollViewWithImageNameArr(
                home->_imageDataArr, home->bindBlock(&ViewController::imageViewTapClick));
        });
}

// --- Navigation bar ---

void ViewController::dateTimerClick() {
    // "dd" is the two-digit day of the month, so the 5th shows as "05". The repeating timer brings
    // the new day in after midnight.
    _dateLabel->setText(
        foundation::DateFormatter("dd").stringFromDate(foundation::Environment::current().clock->now()));
}

void ViewController::rightbtnPressed() {
    MarketRoutes::selectAccountTab();
}

// --- Taps ---

bool ViewController::priceKnown(const char* toast) {
    // An empty price means none is known yet. The toast is shown here, so callers only have to
    // return on false.
    if (!UserInfo::shared().m_nowGoldPrice->empty()) return true;
    UntitlyFile::showTosta(toast, kViewControllerToastSeconds);
    return false;
}

// The price is checked before the login: with no price, a logged-out user gets the toast and not
// the login screen. The tag is the one addEntryRow bound to the button.
void ViewController::BuySaleStorePressed(int tag) {
    if (!priceKnown("再好的软件没有网络也是不行的哦")) return;
    if (!UserInfo::shared().m_isLogin) return pushLogin(false);
    switch (tag) {
    case kBuyTag:
        return pushBuy();
    case kSellTag: {
        const auto& card = UserInfo::shared().bank_card;
        // A missing or empty bank card is taken to mean that nothing has been bought yet, and the
        // alert offers a purchase instead of the sale.
        if (card && !card->empty()) {
            auto sell = ui::make<SellGoldViewController>();
            // The record of the last successful balance answer; it is a JSON null if none has
            // arrived.
            sell->m_dic = m_MyGolddic;
            return push(sell);
        }
        auto alert = ui::make<ui::AlertView>("提示", "至少买一笔黄金后才能卖金哦", me(), "取消",
                                             std::vector<std::string>{"现在就去买"});
        // The tag is how alertView recognises this alert, so it must be set before the alert is
        // shown.
        alert->setTag(kSellAlertTag);
        alert->show();
        return;
    }
    case kRedPacketTag:
        return push(ui::make<RedPacketViewController>());
    case kInviteTag: {
        auto invite = ui::make<InviteFriendsViewController>();
        invite->m_type = "1";
        invite->m_id = UserInfo::shared().coupon_id;
        return push(invite);
    }
    default:
        return;
    }
}

void ViewController::alertView(ui::AlertView& alert, int buttonIndex) {
    // Button 1 is the offer to buy now; the cancel button changes nothing.
    if (alert.tag() == kSellAlertTag && buttonIndex == 1) pushBuy();
}

// Serves both the tap on the balance picture and the button inside it. Unlike the four entries, it
// needs no known price.
void ViewController::mygoldBtnPressed() {
    if (!UserInfo::shared().m_isLogin) return pushLogin(false);
    auto holdings = ui::make<MygoldsViewController>();
    holdings->m_dic = m_MyGolddic;
    push(holdings);
}

void ViewController::imagetap() {
    pushLogin(true);
}

void ViewController::imageViewTapClick(int tag) {
    // Turns an image tag into a list position: kFirstImageTag + 2 is the third entry, index 2. A
    // smaller tag would wrap to a huge unsigned value, and the next line rejects it by its own
    // test.
    auto index = static_cast<std::size_t>(tag - LoopScrollView::kFirstImageTag);
    if (tag >= LoopScrollView::kFirstImageTag && index < _imageDataArr.size())
        _imageDataArr[index].open(navigationController());
}

void ViewController::pushLogin(bool titled) {
    auto login = ui::make<LoginViewController>();
    if (titled) login->setTitle("登录");
    push(login);
}

void ViewController::pushBuy() {
    push(ui::make<YTBuyGoldViewController>());
}

void ViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
    MarketRoutes::push(navigationController(), screen);
}

// --- Products ---

int ViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(m_producetList.size());
}

double ViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return kViewControllerRowHeight;
}

std::shared_ptr<ui::TableViewCell> ViewController::cellForRow(ui::TableView& tableView,
                                                              const ui::IndexPath& indexPath) {
    // The result is null both when no cell is waiting for reuse and when the cell has another
    // type; either way a new one is made.
    auto cell = std::dynamic_pointer_cast<FixedTermProductCell>(
        tableView.dequeueReusableCell(FixedTermProductCell::kReuseIdentifier));
    if (!cell) cell = ui::make<FixedTermProductCell>();
    cell->show(m_producetList.at(static_cast<std::size_t>(indexPath.row)));
    return cell;
}

// The checks run in a fixed order, and the first that fails ends the tap: price, login, amount
// left, purchase allowed. A full product that may also be bought only once therefore shows the
// "full" toast.
void ViewController::didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
    const auto index = static_cast<std::size_t>(indexPath.row);
    if (index >= m_producetList.size()) return;
    // Refers into m_producetList, which the next successful answer replaces, so it must not be
    // kept beyond this call.
    const FixedTermProduct& product = m_producetList[index];
    // This toast has always differed from the entries' in its first character.
    if (!priceKnown("在好的软件没有网络也是不行的哦")) return;
    if (!UserInfo::shared().m_isLogin) return pushLogin(false);
    if (product.remaining().isZero()) {
        UntitlyFile::showTosta("当前产品已满额，请选择其他产品", kViewControllerToastSeconds);
        return;
    }
    // Only the exact text "false" blocks the purchase; any other value, even an empty one, lets
    // the form open.
    if (product.ifCanBuy() == "false") {
        UntitlyFile::showTosta(product.name() + "只能购买一次", kViewControllerToastSeconds);
        return;
    }
    auto form = ui::make<YTBuyRegularGoldViewController>();
    form->productId = product.id();
    form->available = product.available();
    push(form);
}
