/*
 * Shows a two-page pager with one table per page, and fills the pages from separate requests. A
 * tab tap or a finished swipe picks the page and starts its request; the answer replaces that
 * page's list, sets its empty notice and reloads its table. Both tables share this object as data
 * source and delegate, so the callbacks tell them apart by tag. Row buttons carry no row of their
 * own: a tap is traced back through the view tree to a cell and then to a record. A successful
 * opening reloads the received list, drops coins from a repeating timer and plays a sound. The
 * views must be built by _initSubViews before an answer or a table lookup can use them.
 */
#include "promotions/RedPacketViewController.h"

#include "core/AnswerFields.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"
#include "promotions/InviteFriendsViewController.h"
#include "promotions/PacketShare.h"
#include "promotions/PacketTabs.h"
#include "promotions/YTInviteFriendsViewController.h"
#include "promotions/sendPacketViewController.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/kits/SoundPlayer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ResourceResolver.h"
#include "platform/ui/TableViewCell.h"

#include <cmath>
#include <cstdint>
#include <random>

namespace {

using nlohmann::json;

// The card background starts 10 points down in the row and is 110 high, so it fills the 120
// exactly and the 10 on top is the gap between cards. A change here needs the frames in cellForRow
// changed too.
constexpr double kRedPacketRowHeight = 120;
constexpr int kKindTag = 10000;
constexpr int kRedPacketGramsTag = 10001;
constexpr int kGreetingTag = 10002;
constexpr int kStampTag = 10003;
// Shares the value 10003 with kStampTag. The two never meet in one cell, because received and
// offer cells have separate reuse identifiers and separate subviews.
constexpr int kOfferTitleTag = 10003;
constexpr int kOfferTextTag = 10004;
constexpr int kOfferButtonTag = 30001;
const char* const kNoPackets = "您还没有红包，赶快去领取吧~~~";
const char* const kNoOffers = "您还没有优惠券，赶快去领取吧~~~";

ui::Size redPacketScreenSize() {
    return ui::DeviceProfile::current().screenBounds().size;
}

std::shared_ptr<ui::Label> redPacketLabel(const ui::Rect& frame, double size, const ui::Color& colour,
                                          int tag) {
    auto label = ui::make<ui::Label>(frame);
    label->setFont(ui::Font::systemFont(size));
    label->setTextColor(colour);
    label->setTag(tag);
    return label;
}

// Hides the notice through its alpha and clears its text when the list has rows, so one label
// serves both states and can be called again after each answer.
void showNotice(ui::Label& notice, bool empty, const char* text) {
    notice.setAlpha(empty ? 1 : 0);
    notice.setText(empty ? text : "");
    notice.setTextAlignment(ui::TextAlignment::Center);
    notice.setTextColor(ui::Color::gray());
}

// With no selection style a tapped row shows no highlight, yet the tap still reaches didSelectRow,
// which shares claimed offers.
std::shared_ptr<ui::TableViewCell> redPacketPlainCell(const std::string& identifier) {
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, identifier);
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->setBackgroundColor(ui::Color::clear());
    return cell;
}

// The opening sound among the application's resources.
std::string soundPath() {
    // Falls back to the bare file name when there is no resolver or the resolver does not find the
    // sound, so the player gets a non-empty path in either case.
    if (auto resolver = ui::ResourceResolver::current())
        if (auto path = resolver->pathForResource("caiHongBaoNew", "mp3")) return *path;
    return "caiHongBaoNew.mp3";
}

// The columns (0 to width - 1) of an opening's coins, drawn from a sequence seeded with the clock's
// time of the opening: on the manual clock of scripts and tests the coins fall alike on every run, so
// that snapshots repeat; in the window each opening scatters them anew.
std::vector<double> redPacketCoinColumns(double width, double now) {
    // The clock's seconds become whole milliseconds, which are split into two 32-bit halves for
    // the seed. A time of 12.5 gives 12500, so the seed is 12500 and 0.
    const auto millis = static_cast<std::uint64_t>(std::llround(now * 1000));
    std::seed_seq seed{static_cast<std::uint32_t>(millis), static_cast<std::uint32_t>(millis >> 32)};
    // The C++ standard fixes the output of mt19937 and seed_seq, and the plain remainder below
    // keeps it so. A standard distribution class may give other numbers in another library. For a
    // width of 375 the remainder gives 0 to 374; the width must be at least 1, or the divisor
    // would be zero.
    std::mt19937 draws(seed);
    std::vector<double> columns;
    for (int i = 0; i < RedPacketViewController::kCoinCount; ++i)
        columns.push_back(static_cast<double>(draws() % static_cast<unsigned>(width)));
    return columns;
}

} // namespace

// Defined here and not in the header, where PacketTabs is only declared: the unique_ptr to it
// needs the full type wherever the constructor or destructor is compiled.
RedPacketViewController::RedPacketViewController() = default;

// The run loop can hold the repeating coin timer on its own, so it is stopped here and does not go
// on ticking after the controller is gone.
RedPacketViewController::~RedPacketViewController() {
    if (m_coinTimer) m_coinTimer->invalidate();
}

void RedPacketViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    pageWhich = 0;
    setTitle("红包|优惠券");
    view()->setBackgroundColor(ui::Color{0.95, 0.95, 0.97});
    _initSubViews();
}

// Requests the received packets at each appearance, so the list is also brought up to date on the
// way back from a pushed screen. The offers are requested only when page two is chosen or after a
// claim.
void RedPacketViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
    getLoadData();
}

// Builds the tabs first, then the pager, and hands the pager to the tabs, since table() and the
// page lookup go through tabs->scrollView. The button and notices are added after the tables so
// that they lie above them.
void RedPacketViewController::_initSubViews() {
    const ui::Size size = redPacketScreenSize();
    tabs = std::make_unique<PacketTabs>(*view(), "红包", "优惠券", 3,
                                        bindBlock(&RedPacketViewController::buttonAction));
    auto pager = ui::make<ui::ScrollView>(ui::Rect{0, 53, size.width, size.height - 64 - 53});
    pager->pagingEnabled = true;
    pager->bounces = false;
    pager->setTag(kPagerTag);
    pager->setDelegate(std::static_pointer_cast<RedPacketViewController>(self()));
    // Two screens wide for the two pages, and exactly as high as the pager itself, so the pager
    // scrolls sideways only and up-and-down drags are left to the tables.
    pager->setContentSize({2 * size.width, pager->frame().height()});
    pager->showsHorizontalScrollIndicator = false;
    view()->addSubview(pager);
    tabs->scrollView = pager;

    for (int i = 0; i < 2; ++i) {
        // The received table is 50 points shorter than the offers table, which leaves room for the
        // send button on page one. On a screen 667 high it ends at 500 and the button starts at
        // 503; the offers table is 550 high.
        auto table = ui::make<ui::TableView>(
            ui::Rect{i * size.width, 0, size.width, size.height - (i == 0 ? 167 : 117)});
        table->setBackgroundColor(ui::Color{0.95, 0.95, 0.97});
        table->setTableHeaderView(ui::make<ui::View>(ui::Rect{0, 0, size.width, 30}));
        table->setTableFooterView(ui::make<ui::View>());
        // Gives 20000 for the first table and 20001 for the second, which must stay equal to
        // kReceivedTableTag and kOffersTableTag.
        table->setTag(kReceivedTableTag + i);
        table->setDataSource(std::static_pointer_cast<RedPacketViewController>(self()));
        table->setDelegate(std::static_pointer_cast<RedPacketViewController>(self()));
        pager->addSubview(table);
    }
    _redPackButton =
        ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{0, size.height - 164, size.width, 50});
    _redPackButton->setBackgroundColor(PacketTabs::red());
    _redPackButton->setTitle("我要发红包");
    _redPackButton->setTitleColor(ui::Color::whiteColor());
    _redPackButton->addTarget(ui::ControlEvent::TouchUpInside,
                              bindAction(&RedPacketViewController::redPackBtnPressed));
    pager->addSubview(_redPackButton);
    _noticLable = ui::make<ui::Label>(ui::Rect{0, 180, size.width, 50});
    // Starts one screen width to the right, which places it on page two of the pager.
    _offersNotice = ui::make<ui::Label>(ui::Rect{size.width, 180, size.width, 50});
    pager->addSubview(_noticLable);
    pager->addSubview(_offersNotice);
}

// Looks the table up by tag inside the pager on each call. The result is null when no view has the
// tag or when that view is not a table, and callers check for this.
std::shared_ptr<ui::TableView> RedPacketViewController::table(int tag) const {
    return std::dynamic_pointer_cast<ui::TableView>(tabs->scrollView->viewWithTag(tag));
}

void RedPacketViewController::rightbtnPressed() {
    auto invite = ui::make<InviteFriendsViewController>();
    invite->m_type = "1";
    if (auto navigation = navigationController()) navigation->pushViewController(invite, true);
}

// Runs on a tab tap, and loads even when the page is already showing, so tapping the current tab
// refreshes it. pageWhich is set before the load, so a pager that later comes to rest on this page
// does not load it again through switchTo.
void RedPacketViewController::buttonAction(int page) {
    tabs->select(page, true);
    pageWhich = page == 0 ? 0 : 1;
    page == 0 ? getLoadData() : getData();
}

void RedPacketViewController::switchTo(int page) {
    // A swipe that falls back to the page it started from changes nothing and sends no request.
    if (page == pageWhich) return;
    tabs->select(page, false);
    page == 0 ? getLoadData() : getData();
    pageWhich = page;
}

void RedPacketViewController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) {
    // A drag that still glides is left to scrollViewDidEndDecelerating, so the resting page is
    // read once the pager has stopped. The tag check is needed because the tables scroll too and
    // have the same delegate.
    if (!willDecelerate && scrollView.tag() == kPagerTag) switchTo(tabs->restingPage());
}

void RedPacketViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
    if (scrollView.tag() == kPagerTag) switchTo(tabs->restingPage());
}

void RedPacketViewController::getLoadData() {
    // A stored value that is missing or not a string is sent as an empty string, so the request
    // body keeps a string in this field.
    const json phone = UntitlyFile::objectForKey("Telephone");
    json body{{"openStatus", "0,1,2"}, {"userPhone", phone.is_string() ? phone : json("")}};
    startRequestDatawithPathNoHUD("redEnvelope/findMyGetRedEnvelope", body,
                                  bindBlock(&RedPacketViewController::receivedArrived));
}

// On failure the earlier list and notice stay as they were; an empty list from a successful answer
// brings up the notice. The table is reloaded in both cases, after the list has changed, so that
// its row count matches the records.
void RedPacketViewController::receivedArrived(bool success, const json& data) {
    if (success) {
        m_getRedPackstList.clear();
        for (const json& entry : AnswerFields::list(data, "data"))
            m_getRedPackstList.emplace_back(entry);
        showNotice(*_noticLable, m_getRedPackstList.empty(), kNoPackets);
    }
    if (auto received = table(kReceivedTableTag)) received->reloadData();
}

// Asks for page "1" alone, and offersArrived replaces the whole list with the answer, so repeated
// calls do not pile up duplicates.
void RedPacketViewController::getData() {
    startRequestDatawithPath("customer/getRedPacketList", {{"page", "1"}},
                             bindBlock(&RedPacketViewController::offersArrived));
}

void RedPacketViewController::offersArrived(bool success, const json& data) {
    if (success) {
        m_redPackstList.clear();
        for (const json& entry : AnswerFields::list(data, "list"))
            m_redPackstList.emplace_back(entry);
        showNotice(*_offersNotice, m_redPackstList.empty(), kNoOffers);
    }
    if (auto offers = table(kOffersTableTag)) offers->reloadData();
}

int RedPacketViewController::numberOfRows(ui::TableView& tableView, int) {
    // Any table other than the received one counts as the offers table, the same split that
    // cellForRow makes.
    return static_cast<int>(tableView.tag() == kReceivedTableTag ? m_getRedPackstList.size()
                                                                 : m_redPackstList.size());
}

double RedPacketViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return kRedPacketRowHeight;
}

// Builds the subviews once per cell and fills in the record on each call, since a reused cell
// still shows its previous row. Whatever depends on the row therefore belongs in the fill methods,
// and the code that creates a cell holds only what all rows of that table share.
std::shared_ptr<ui::TableViewCell> RedPacketViewController::cellForRow(ui::TableView& tableView,
                                                                       const ui::IndexPath& indexPath) {
    const bool received = tableView.tag() == kReceivedTableTag;
    const std::string identifier = received ? "receivedCell" : "offerCell";
    auto cell = tableView.dequeueReusableCell(identifier);
    if (!cell) {
        cell = redPacketPlainCell(identifier);
        const double width = redPacketScreenSize().width;
        auto background = ui::make<ui::ImageView>(ui::Rect{10, 10, width - (received ? 20 : 16), 110});
        background->setImage(ui::Image::named("bg-red"));
        background->setUserInteractionEnabled(true);
        cell->contentView()->addSubview(background);
        if (received) {
            cell->contentView()->addSubview(
                redPacketLabel({20, 20, width - 150, 25}, 18, PacketTabs::red(), kKindTag));
            cell->contentView()->addSubview(
                redPacketLabel({20, 45, width - 150, 25}, 16, PacketTabs::red(), kRedPacketGramsTag));
            auto greeting = redPacketLabel({20, 70, width - 150, 40}, 13, ui::Color::gray(), kGreetingTag);
            greeting->setNumberOfLines(0);
            cell->contentView()->addSubview(greeting);
            auto open = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{width - 137, 10, 134, 110});
            // The tag and the action are the same in each received row, so the target is added
            // once, at creation. openButtonAction works out the row at the time of the tap, which
            // stays right after the cell is reused for another row.
            open->setTag(kOpenButtonTag);
            // The button is its own sender; the action lives in it, so the reference never outlives it.
            open->addTarget(ui::ControlEvent::TouchUpInside,
                            bindAction(&RedPacketViewController::openButtonAction, std::ref(*open)));
            cell->contentView()->addSubview(open);
            auto stamp = ui::make<ui::ImageView>(ui::Rect{width - 90, 10, 80, 80});
            stamp->setImage(ui::Image::named("over@3x.png"));
            stamp->setTag(kStampTag);
            cell->contentView()->addSubview(stamp);
        } else {
            // Scales the text size with the screen, taking a width of 375 as 1. A width of 414
            // gives 1.104, so the 13 point text becomes about 14.4.
            const double s = width / 375;
            auto title = redPacketLabel({20, 25, width - 150, 30}, 18, ui::Color::black(), kOfferTitleTag);
            title->setAdjustsFontSizeToFitWidth(true);
            cell->contentView()->addSubview(title);
            auto text =
                redPacketLabel({20, 55, width - 150, 50}, 13 * s, ui::Color::lightGray(), kOfferTextTag);
            text->setNumberOfLines(0);
            text->setLineBreakMode(ui::LineBreakMode::CharWrap);
            text->setAdjustsFontSizeToFitWidth(true);
            cell->contentView()->addSubview(text);
            auto action = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{width - 135, 10, 136, 110});
            action->layer().cornerRadius = 5;
            action->setTitleColor(ui::Color::whiteColor());
            action->setTag(kOfferButtonTag);
            cell->contentView()->addSubview(action);
        }
    }
    const auto row = static_cast<size_t>(indexPath.row);
    // A row past the end of the list leaves the cell unfilled instead of reading outside the
    // vector.
    if (received && row < m_getRedPackstList.size()) fillReceivedCell(*cell, m_getRedPackstList[row]);
    if (!received && row < m_redPackstList.size()) fillOfferCell(*cell, indexPath.row, m_redPackstList[row]);
    return cell;
}

// Finds the labels by the tags set in cellForRow. The static casts rely on each tag belonging to a
// view of that type, so a tag or a view type must be changed in both places.
void RedPacketViewController::fillReceivedCell(ui::TableViewCell& cell,
                                               const ReceivedRedPacketRecord& record) {
    auto& content = *cell.contentView();
    std::static_pointer_cast<ui::Label>(content.viewWithTag(kKindTag))
        ->setText(record.red_envelope_type_name);
    std::static_pointer_cast<ui::Label>(content.viewWithTag(kRedPacketGramsTag))
        ->setText(record.get_redenvelope_weight_str + "克");
    std::static_pointer_cast<ui::Label>(content.viewWithTag(kGreetingTag))->setText(record.remarks);
    const std::string& status = record.open_redenvelope_status;
    auto open = std::static_pointer_cast<ui::Button>(content.viewWithTag(kOpenButtonTag));
    open->setImage(ui::Image::named(status == "0" ? "dmv_btn-open-nor@3x" : "dmv_btn-open-dis@3x.png"));
    // The stamp is hidden for "0" and "1" and shown for other values such as "2". It is set on
    // each fill, because a reused cell may come from a row with the other state.
    content.viewWithTag(kStampTag)->setHidden(status == "0" || status == "1");
}

void RedPacketViewController::fillOfferCell(ui::TableViewCell& cell, int row, const CouponOffer& offer) {
    auto& content = *cell.contentView();
    std::static_pointer_cast<ui::Label>(content.viewWithTag(kOfferTitleTag))->setText(offer.title);
    std::static_pointer_cast<ui::Label>(content.viewWithTag(kOfferTextTag))->setText(offer.content);
    auto action = std::static_pointer_cast<ui::Button>(content.viewWithTag(kOfferButtonTag));
    // The action differs by row, so the target of the cell's previous row must go first. Without
    // this, a cell reused from row 0 would open the invitation as well as handle its new offer.
    action->removeAllTargets();
    // The first row gets the invitation button whatever its offer's claim state is; its title and
    // text still come from the offer.
    if (row == 0) {
        action->setImage(ui::Image::named("dmv_btn-invitation-nor@3x"));
        action->addTarget(ui::ControlEvent::TouchUpInside,
                          bindAction(&RedPacketViewController::inviteButtonAction));
        return;
    }
    const char* image = offer.haveToReceive == "1"   ? "dmv_btn-share@3x.png"
                        : offer.haveToReceive == "0" ? "dmv_btn-receive-nor@3x.png"
                                                     : "dmv_btn-receive-nor@3x";
    action->setImage(ui::Image::named(image));
    // The button is its own sender; the action lives in it, so the reference never outlives it.
    action->addTarget(ui::ControlEvent::TouchUpInside,
                      bindAction(&RedPacketViewController::getBtnPressed, std::ref(*action)));
}

// Climbs from the button to the nearest cell and asks the table which row lies at the centre of
// the cell's frame. With the 30 point header and rows of 120, row 2 spans 270 to 390 and its
// centre is 330, well away from the borders. The result is empty when the table, an enclosing cell
// or a row at that point is not found.
std::optional<int> RedPacketViewController::rowOf(ui::Button& button, int tableTag) const {
    auto owner = table(tableTag);
    if (!owner) return std::nullopt;
    for (ui::View* v = button.superviewPointer(); v; v = v->superviewPointer()) {
        if (dynamic_cast<ui::TableViewCell*>(v)) {
            auto indexPath = owner->indexPathForRowAt(v->frame().center());
            if (indexPath) return indexPath->row;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void RedPacketViewController::didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    // Received packets react to their button and not to a tap on the row.
    if (tableView.tag() != kOffersTableTag) return;
    const auto row = static_cast<size_t>(indexPath.row);
    // A row tap shares an offer only when it is marked "1". Claiming is left to the button, so
    // selecting a row never sends a claim.
    if (row >= m_redPackstList.size() || m_redPackstList[row].haveToReceive != "1") return;
    tableView.deselectRow(indexPath, true);
    shareOffer(m_redPackstList[row]);
}

void RedPacketViewController::redPackBtnPressed() {
    if (auto navigation = navigationController())
        navigation->pushViewController(ui::make<sendPacketViewController>(), true);
}

void RedPacketViewController::inviteButtonAction() {
    auto invite = ui::make<YTInviteFriendsViewController>();
    invite->hidesBottomBarWhenPushed = true;
    if (auto navigation = navigationController()) navigation->pushViewController(invite, true);
}

void RedPacketViewController::shareOffer(const CouponOffer& offer) {
    PacketShare::toWeChatFriend(offer.content, offer.url, offer.title);
}

void RedPacketViewController::getBtnPressed(ui::Button& button) {
    std::optional<int> row = rowOf(button, kOffersTableTag);
    // The list can be replaced by a new answer while the old cells are still on screen, so the row
    // is checked against the current size.
    if (!row || static_cast<size_t>(*row) >= m_redPackstList.size()) return;
    const CouponOffer offer = m_redPackstList[static_cast<size_t>(*row)];
    // Only "0" goes on to the claim request; every other value shares the offer straight away.
    if (offer.haveToReceive != "0") return shareOffer(offer);
    // The request holds no strong reference to the controller, so a screen that has been left can
    // be destroyed while the answer is pending, and the answer is then dropped.
    std::weak_ptr<RedPacketViewController> weak = std::static_pointer_cast<RedPacketViewController>(self());
    startRequestDatawithPathNoHUD("customer/sureRedPacket",
                                  {{"couponId", offer.id}, {"phone", UserInfo::shared().m_phone}},
                                  [weak](bool success, const json&) {
                                      auto me = weak.lock();
                                      if (!me || !success) return;
                                      UntitlyFile::showTosta("领取成功", 1.0);
                                      // Reloads the offers so that the claimed one comes back with
                                      // its new state and its button changes from claiming to
                                      // sharing.
                                      me->getData();
                                  });
}

void RedPacketViewController::openButtonAction(ui::Button& button) {
    std::optional<int> row = rowOf(button, kReceivedTableTag);
    if (!row || static_cast<size_t>(*row) >= m_getRedPackstList.size()) return;
    ID = m_getRedPackstList[static_cast<size_t>(*row)].id;
    std::weak_ptr<RedPacketViewController> weak = std::static_pointer_cast<RedPacketViewController>(self());
    startRequestDatawithPathNoHUD("redEnvelope/openRedEnvelope", {{"redEnvelopeId", ID}},
                                  [weak](bool success, const json&) {
                                      auto me = weak.lock();
                                      if (!me) return;
                                      // A refused opening shows no coins and plays no sound, but
                                      // still reloads the list, so the row shows the state the
                                      // server now has.
                                      if (!success) return me->getLoadData();
                                      me->opened();
                                  });
}

void RedPacketViewController::opened() {
    UntitlyFile::showTosta("领取成功", 1.0);
    getLoadData();
    startCoins();
    // Kept in a member because playback goes on after this method returns; a local player would be
    // destroyed at once. A second opening replaces the earlier player.
    _player = std::make_shared<kits::SoundPlayer>(soundPath());
    _player->prepareToPlay();
    _player->play();
}

// Places all the coins just above the top edge, then lets a timer release them one at a time. With
// a tick of 0.1 for 1 second, only about eleven of the 100 coins fall, and the clean-up takes the
// rest away.
void RedPacketViewController::startCoins() {
    const double width = redPacketScreenSize().width;
    auto& runLoop = *foundation::Environment::current().runLoop;
    auto coins = std::make_shared<std::vector<std::shared_ptr<ui::ImageView>>>();
    for (double x : redPacketCoinColumns(width, runLoop.now())) {
        auto coin = ui::make<ui::ImageView>(ui::Rect{x, -40, 40, 40});
        coin->setImage(ui::Image::named("coin.png"));
        view()->addSubview(coin);
        coins->push_back(coin);
    }
    // The member and the clean-up below share one vector. makeSnow takes a coin out before
    // dropping it, so the clean-up finds only the coins still waiting and does not cut short one
    // that is falling.
    _imagesArray = coins;
    // Stops the timer of an earlier opening, as two running timers would both take coins from the
    // new vector and empty it at twice the pace. The earlier opening's clean-up still runs and
    // removes its own waiting coins.
    if (m_coinTimer) m_coinTimer->invalidate();
    auto timer = runLoop.scheduleTimer(kCoinTick, true, bindAction(&RedPacketViewController::makeSnow));
    m_coinTimer = timer;
    // Releases the first coin at once instead of after the first 0.1 second.
    timer->fire();
    // The timer stops after a second; the coins that never dropped go with it.
    runLoop.scheduleTimer(kCoinTickFor, false, [timer, coins] {
        // Uses the captured timer and not m_coinTimer, which may by now belong to a later opening.
        // As the controller is not captured, this also works after the screen is gone.
        timer->invalidate();
        for (const auto& coin : *coins)
            coin->removeFromSuperview();
        coins->clear();
    });
}

void RedPacketViewController::makeSnow() {
    // A tick can come before any opening has set the vector or after it has run empty; it then
    // does nothing.
    if (!_imagesArray || _imagesArray->empty()) return;
    auto coin = _imagesArray->front();
    _imagesArray->erase(_imagesArray->begin());
    snowFall(coin);
}

// Moves the coin from above the screen to just below its lower edge, keeping its column. The
// closures hold the coin until the animation ends, and it is then taken out of the view whether or
// not the animation ran to completion.
void RedPacketViewController::snowFall(const std::shared_ptr<ui::ImageView>& coin) {
    const double bottom = redPacketScreenSize().height;
    ui::Animation::animate(
        kCoinFall,
        [coin, bottom] {
            coin->setFrame({coin->frame().x(), bottom, 40, 40});
        },
        [coin](bool) { coin->removeFromSuperview(); });
}
