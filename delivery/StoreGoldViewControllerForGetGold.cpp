/*
 * Shows stores page by page, filtered by a city from a drop-down, and hands the tapped store to a
 * delegate or books a visit to it. Two tables share this object as data source and delegate and
 * are told apart by address. page_, cityStr and isRefreshOrLoad_ steer loading: callers set them,
 * getData sends the request, and storesArrived uses the flag to replace or append rows. Booking
 * goes from onMakeAppointmentBtnClick through the date overlay and an alert to the request.
 * Subclasses override row height, row decoration, taps, toasts, reloading and the overlay.
 */
#include "delivery/StoreGoldViewControllerForGetGold.h"

#include "core/AnswerFields.h"
#include "core/ListTable.h"
#include "core/UntitlyFile.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Environment.h"
#include "platform/kits/RefreshFooter.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"

#include <algorithm>

namespace {

const ui::Color kStoreForGetGoldOrange = ui::Color::rgb(234, 110, 9);
constexpr double kStoreForGetGoldToastSeconds = 1.0;
// storeCell finds the labels of a reused row by these tags, so views that a subclass adds to the
// row need other numbers.
enum StoreForGetGoldTag {
    kStoreForGetGoldNameTag = 1,
    kStoreForGetGoldPhoneTag = 2,
    kStoreForGetGoldAddressTag = 3,
    kStoreForGetGoldOpenTimeTag = 4
};

ui::Rect storeForGetGoldFrame() {
    return ui::DeviceProfile::current().applicationFrame();
}

std::shared_ptr<ui::Label> storeForGetGoldLabel(const ui::Rect& frame, int tag, const ui::Color& color,
                                                double size) {
    auto label = ui::make<ui::Label>(frame);
    label->setTag(tag);
    label->setTextColor(color);
    label->setFont(ui::Font::systemFont(size));
    return label;
}

// Uses the same pattern as datePickerValueChanged, so a default day and a picked day are sent in
// the same form. The time comes from the environment's clock, as does the picker's minimum.
std::string storeForGetGoldToday() {
    return foundation::DateFormatter("yyyy-MM-dd")
        .stringFromDate(foundation::Environment::current().clock->now());
}

} // namespace

std::shared_ptr<StoreGoldViewControllerForGetGold> StoreGoldViewControllerForGetGold::me() {
    return std::static_pointer_cast<StoreGoldViewControllerForGetGold>(self());
}

void StoreGoldViewControllerForGetGold::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("门店列表");
    const ui::Rect frame = storeForGetGoldFrame();
    // The 47 is the top offset of 3 plus 44, so the table ends at height - 44, level with the
    // overlays: with a frame height of 460, both end at 416.
    m_tableView = ListTable::addTable(*view(), {0, 3, frame.width(), frame.height() - 47}, me(), me());
    m_tableView->showsHorizontalScrollIndicator = false;
    m_tableView->showsVerticalScrollIndicator = false;
    m_tableView->separatorStyle = ui::TableViewSeparatorStyle::None;
    setExtraCellLineHidden(m_tableView);

    auto holder = ui::make<ui::View>(ui::Rect{0, 0, 80, 30});
    rightbtn = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{10, 0, 90, 30});
    rightbtn->setTitle("城市");
    rightbtn->setTitleColor(kStoreForGetGoldOrange);
    rightbtn->addTarget(ui::ControlEvent::TouchUpInside,
                        bindAction(&StoreGoldViewControllerForGetGold::rightbtnPressed));
    holder->addSubview(rightbtn);
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withCustomView(holder));

    // Independent of the store request; until the cities have arrived, the city button does
    // nothing.
    getCityData();
    page_ = 1;
    // The header and footer must be attached before getData, because storesArrived uses both
    // without a null test.
    addHeader();
    addFooter();
    getData();
}

void StoreGoldViewControllerForGetGold::addHeader() {
    header_ =
        kits::RefreshHeader::attach(m_tableView, bindAction(&StoreGoldViewControllerForGetGold::pulledDown));
}

void StoreGoldViewControllerForGetGold::addFooter() {
    footer_ =
        kits::RefreshFooter::attach(m_tableView, bindAction(&StoreGoldViewControllerForGetGold::pulledUp));
}

void StoreGoldViewControllerForGetGold::pulledDown() {
    // True makes the coming answer replace the list, false makes it append. It is set before the
    // request, like page_.
    isRefreshOrLoad_ = true;
    page_ = 1;
    getData();
}

// On an empty list the pull-up asks for page 1 again.
void StoreGoldViewControllerForGetGold::pulledUp() {
    // With rows present the counter moves ahead of the request: from page 2 it asks for 3, and
    // storesArrived steps back if nothing comes.
    page_ = m_storeGoldList.empty() ? 1 : page_ + 1;
    isRefreshOrLoad_ = false;
    getData();
}

void StoreGoldViewControllerForGetGold::getData() {
    requestStores(bindBlock(&StoreGoldViewControllerForGetGold::storesArrived));
}

// Shared by getData and by subclasses that bring their own answer handler. The page and the city
// are read at the time of the call, so callers change them beforehand.
void StoreGoldViewControllerForGetGold::requestStores(RequestResultBlock answered) {
    startRequestDatawithPathNoHUD(kStoresPath,
                                  {{"page", std::to_string(page_)}, {"size", kPageSize}, {"city", cityStr}},
                                  std::move(answered));
}

// A replacing answer shows "暂无数据" when empty; an appending one that brings nothing, or fails, steps
// the page counter back so that the next pull-up asks for the same page again.
void StoreGoldViewControllerForGetGold::storesArrived(bool success, const nlohmann::json& data) {
    // Both indicators are ended whatever the outcome, since the same handler serves pull-down,
    // pull-up and the loads started from code.
    header_->endRefreshing();
    footer_->endRefreshing();
    if (!success) {
        // Just a failed pull-up gives its page back: 3 returns to 2. A failed refresh leaves page_
        // at the value its caller set, and the test keeps the counter from falling to 0.
        if (!isRefreshOrLoad_ && page_ > 1) --page_;
        return;
    }
    if (isRefreshOrLoad_) {
        ListTable::replaceRows(m_storeGoldList, data, *m_tableView);
        if (m_storeGoldList.empty()) UntitlyFile::showTosta("暂无数据", kStoreForGetGoldToastSeconds);
    } else if (!ListTable::appendRows(m_storeGoldList, data, *m_tableView) && page_ > 1) {
        --page_;
    }
}

void StoreGoldViewControllerForGetGold::getCityData() {
    startRequestDatawithPathNoHUD(kCitiesPath, {{"page", ""}, {"size", ""}},
                                  bindBlock(&StoreGoldViewControllerForGetGold::citiesArrived));
}

void StoreGoldViewControllerForGetGold::citiesArrived(bool success, const nlohmann::json& data) {
    // On failure bgCityView stays null, and that is what rightbtnPressed tests.
    if (!success) return;
    cityList = AnswerFields::list(data, "list");
    createCityView();
}

// Builds the drop-down once, hidden: a half-black overlay with the city table at its right edge.
// It needs the main view, and it is shown by rightbtnPressed.
void StoreGoldViewControllerForGetGold::createCityView() {
    const ui::Rect frame = storeForGetGoldFrame();
    bgCityView = ui::make<ui::View>(ui::Rect{0, 0, frame.width(), frame.height() - 44});
    bgCityView->setBackgroundColor(ui::Color::black().withAlpha(0.5));
    bgCityView->setHidden(true);
    view()->addSubview(bgCityView);
    // The height of 240 is provisional; rightbtnPressed fits it to the number of cities each time
    // it opens the list.
    city_tableView = ListTable::addTable(*bgCityView, {frame.width() - 100, 0, 100, 240}, me(), me());
    city_tableView->showsVerticalScrollIndicator = false;
    city_tableView->bounces = false;
    setExtraCellLineHidden(city_tableView);
    auto tap =
        ui::make<ui::TapGestureRecognizer>(bindGesture(&StoreGoldViewControllerForGetGold::onHideCityView));
    // The delegate filters the touches; without it, the overlay's recognizer would also receive
    // taps meant for a city row.
    tap->setDelegate(me());
    bgCityView->addGestureRecognizer(tap);
}

// Taps on the city rows, the date picker and buttons go to them, not to the overlay behind them.
bool StoreGoldViewControllerForGetGold::gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer&,
                                                                            const ui::Touch& touch) {
    auto touched = touch.view();
    // A touch without a view cannot belong to a row or a control, so the recognizer may have it.
    if (!touched) return true;
    // This filter serves the city overlay and the date overlay alike, and either of the two views
    // may be absent, hence the null tests.
    if (city_tableView && touched->isDescendantOf(city_tableView.get())) return false;
    if (dataPickerView && touched->isDescendantOf(dataPickerView.get())) return false;
    // Lets controls on an overlay, such as a confirm button, handle their own taps.
    return dynamic_cast<ui::Control*>(touched.get()) == nullptr;
}

void StoreGoldViewControllerForGetGold::rightbtnPressed() {
    if (!bgCityView) return;
    const ui::Rect frame = storeForGetGoldFrame();
    const auto count = static_cast<int>(cityList.size());
    // A short list shrinks the table to its rows, so no blank area shows below them; a longer one
    // is held at 240 and scrolls.
    const double height = count <= kMostCitiesShown ? kCityRowHeight * count : 240;
    city_tableView->setFrame({frame.width() - 100, 0, 100, height});
    city_tableView->reloadData();
    bgCityView->setHidden(false);
    // Views added after the overlay would otherwise cover it.
    view()->bringSubviewToFront(bgCityView);
}

void StoreGoldViewControllerForGetGold::onHideCityView() {
    if (bgCityView) bgCityView->setHidden(true);
}

// Expects cityStr to hold the new city already. The flag is set so that the new city's stores
// replace the old ones instead of following them.
void StoreGoldViewControllerForGetGold::cityPicked() {
    isRefreshOrLoad_ = true;
    page_ = 1;
    getData();
}

int StoreGoldViewControllerForGetGold::numberOfRows(ui::TableView& table, int) {
    // Before the cities arrive city_tableView is null and matches no table, so the answer is the
    // number of stores. The other table callbacks rely on the same comparison.
    return static_cast<int>(&table == city_tableView.get() ? cityList.size() : m_storeGoldList.size());
}

double StoreGoldViewControllerForGetGold::heightForRow(ui::TableView& table, const ui::IndexPath&) {
    return &table == city_tableView.get() ? kCityRowHeight : storeRowHeight();
}

std::shared_ptr<ui::TableViewCell>
StoreGoldViewControllerForGetGold::cellForRow(ui::TableView& table, const ui::IndexPath& indexPath) {
    if (&table == city_tableView.get()) return cityCell(table, indexPath.row);
    return storeCell(table, indexPath.row);
}

std::shared_ptr<ui::TableViewCell> StoreGoldViewControllerForGetGold::cityCell(ui::TableView& table,
                                                                               int row) {
    auto cell = table.dequeueReusableCell("cityTableViewCell");
    if (!cell) cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "cityTableViewCell");
    // The lookup is range-checked and throws for a bad row, so cityList and the city table have to
    // change together; rightbtnPressed reloads the table before showing it.
    cell->textLabel()->setText(AnswerFields::text(cityList.at(static_cast<std::size_t>(row)), "cityName"));
    cell->textLabel()->setTextAlignment(ui::TextAlignment::Center);
    return cell;
}

// Builds the row's fixed views once per cell, then fills in the texts on each call, as a reused
// cell still shows its previous store.
std::shared_ptr<ui::TableViewCell> StoreGoldViewControllerForGetGold::storeCell(ui::TableView& table,
                                                                                int row) {
    const double width = storeForGetGoldFrame().width();
    auto cell = table.dequeueReusableCell("LifeTableViewCell");
    if (!cell) {
        cell = ListTable::plainCell("LifeTableViewCell");
        auto content = cell->contentView();
        auto strip = ui::make<ui::View>(ui::Rect{0, 0, width, 5});
        strip->setBackgroundColor(ui::Color::rgb(242, 242, 247));
        content->addSubview(strip);
        auto mark = ui::make<ui::View>(ui::Rect{0, 20, 5, 20});
        mark->setBackgroundColor(ui::Color::rgb(54, 168, 255));
        content->addSubview(mark);
        content->addSubview(
            storeForGetGoldLabel({20, 20, 150, 20}, kStoreForGetGoldNameTag, ui::Color::black(), 18));
        auto phone = storeForGetGoldLabel({width - 170, 20, 150, 20}, kStoreForGetGoldPhoneTag,
                                          kStoreForGetGoldOrange, 17);
        phone->setTextAlignment(ui::TextAlignment::Right);
        content->addSubview(phone);
        auto address = storeForGetGoldLabel({20, 50, width - 40, 40}, kStoreForGetGoldAddressTag,
                                            ui::Color::lightGray(), 16);
        // Zero lifts the line limit, so the address can wrap within its 40 points.
        address->setNumberOfLines(0);
        content->addSubview(address);
        content->addSubview(storeForGetGoldLabel({20, 100, width - 40, 16}, kStoreForGetGoldOpenTimeTag,
                                                 ui::Color::lightGray(), 14));
    }
    const auto& store = m_storeGoldList.at(static_cast<std::size_t>(row));
    auto content = cell->contentView();
    // The casts are unchecked: each of the four tags must belong to a label that was added when
    // the cell was built.
    std::static_pointer_cast<ui::Label>(content->viewWithTag(kStoreForGetGoldNameTag))
        ->setText(AnswerFields::text(store, "name"));
    std::static_pointer_cast<ui::Label>(content->viewWithTag(kStoreForGetGoldPhoneTag))
        ->setText(AnswerFields::text(store, "phone"));
    std::static_pointer_cast<ui::Label>(content->viewWithTag(kStoreForGetGoldAddressTag))
        ->setText(AnswerFields::text(store, "address"));
    std::static_pointer_cast<ui::Label>(content->viewWithTag(kStoreForGetGoldOpenTimeTag))
        ->setText("营业时间:" + AnswerFields::text(store, "opentime"));
    // The subclass hook runs for new and reused cells alike, so an override must expect its own
    // views to be there already.
    decorateStoreCell(*cell, row);
    return cell;
}

void StoreGoldViewControllerForGetGold::didSelectRow(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRow(indexPath, true);
    if (&table == city_tableView.get()) {
        const auto index = static_cast<std::size_t>(indexPath.row);
        if (index >= cityList.size()) return;
        // Must precede cityPicked, whose request reads cityStr. The empty-handed case, a row
        // beyond the list, has already returned and leaves the filter as it was.
        cityStr = AnswerFields::text(cityList[index], "cityId");
        cityPicked();
        onHideCityView();
        // The button then names the active city in place of its first title.
        rightbtn->setTitle(AnswerFields::text(cityList[index], "cityName"));
        return;
    }
    storeTapped(indexPath.row);
}

// The choice is passed on before the screen is popped. The delegate is held weakly: if it is gone
// or was never set, a tap neither reports a store nor closes the list.
void StoreGoldViewControllerForGetGold::storeTapped(int row) {
    const auto index = static_cast<std::size_t>(row);
    auto target = delegate.lock();
    if (!target || index >= m_storeGoldList.size()) return;
    target->selectStoreWithModel(m_storeGoldList[index]);
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

// --- Booking a visit ---

std::string StoreGoldViewControllerForGetGold::storeId() const {
    // An index outside the list gives an empty id. The sign is tested before the cast to an
    // unsigned type.
    if (indexPathCell < 0 || static_cast<std::size_t>(indexPathCell) >= m_storeGoldList.size()) return {};
    return AnswerFields::text(m_storeGoldList[static_cast<std::size_t>(indexPathCell)], "id");
}

// Entry point of the booking. It remembers the row in indexPathCell, from which storeId takes the
// id for both requests, then branches on the store's status: "1" is booked and is cancelled at
// once, without an alert; any other value opens the date choice.
void StoreGoldViewControllerForGetGold::onMakeAppointmentBtnClick(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= m_storeGoldList.size()) return;
    indexPathCell = row;
    if (AnswerFields::text(m_storeGoldList[static_cast<std::size_t>(row)], "status") == "1") {
        cancelOrderreRequest();
        return;
    }
    chooseOrderTime();
}

void StoreGoldViewControllerForGetGold::chooseOrderTime() {
    // A day left from an earlier booking must not carry over: empty means that the picker has not
    // been moved, and confirmDay then takes today.
    dateChoice.clear();
    buildDateOverlay();
}

// The picker dark grey; a tap on the overlay confirms the day.
void StoreGoldViewControllerForGetGold::buildDateOverlay() {
    addDateOverlay(240, ui::Color::darkGray(), &StoreGoldViewControllerForGetGold::chooseTimeBackTap);
}

// Creates the overlay and the picker for both forms of the date choice. The caller picks the
// position, the colour and what a tap beside the picker does: here it confirms the day, in the
// subclass it closes the overlay.
void StoreGoldViewControllerForGetGold::addDateOverlay(double pickerTop, const ui::Color& pickerColor,
                                                       void (StoreGoldViewControllerForGetGold::*tapped)()) {
    const ui::Rect frame = storeForGetGoldFrame();
    bgChooseTimeView = ui::make<ui::View>(ui::Rect{0, 0, frame.width(), frame.height() - 44});
    auto tap = ui::make<ui::TapGestureRecognizer>(bindGesture(tapped));
    tap->setDelegate(me());
    bgChooseTimeView->addGestureRecognizer(tap);
    // pickerTop is measured upwards from the bottom of the frame: 240 in a frame 460 high puts the
    // picker at y = 220.
    dataPickerView = ui::make<ui::DatePicker>(ui::Rect{0, frame.height() - pickerTop, frame.width(), 200});
    dataPickerView->setBackgroundColor(pickerColor);
    // One reading serves as both minimum and start, so the initial date cannot lie before the
    // minimum; earlier days are ruled out for the picker.
    const double now = foundation::Environment::current().clock->now();
    dataPickerView->minimumDate = now;
    dataPickerView->setDate(now);
    dataPickerView->addTarget(ui::ControlEvent::ValueChanged,
                              bindAction(&StoreGoldViewControllerForGetGold::datePickerValueChanged));
    bgChooseTimeView->addSubview(dataPickerView);
    view()->addSubview(bgChooseTimeView);
}

void StoreGoldViewControllerForGetGold::datePickerValueChanged() {
    // Runs on ValueChanged and keeps just the day, without the time.
    dateChoice = foundation::DateFormatter("yyyy-MM-dd").stringFromDate(dataPickerView->date());
}

// On the picker a tap on the overlay asks to confirm the day.
void StoreGoldViewControllerForGetGold::chooseTimeBackTap() {
    confirmDay();
}

void StoreGoldViewControllerForGetGold::confirmDay() {
    // Someone who accepts the day first shown never moves the picker, so nothing has been stored
    // yet; that day is today.
    if (dateChoice.empty()) dateChoice = storeForGetGoldToday();
    // The cancel button has index 0 and the confirm button index 1, which alertView tests. On
    // cancel the overlay stays open with the chosen day, so another can be picked.
    auto alert = ui::make<ui::AlertView>("提示", "您当前选择的预定时间为" + dateChoice, baseSelf(), "取消",
                                         std::vector<std::string>{"确认"});
    // Tells this alert apart from others that report to the same object.
    alert->setTag(kConfirmDayAlertTag);
    alert->show();
}

// Both pointers are dropped along with the view, so the touch filter no longer tests a removed
// picker and the next booking builds a fresh overlay. dateChoice is left alone.
void StoreGoldViewControllerForGetGold::hideDateOverlay() {
    if (bgChooseTimeView) bgChooseTimeView->removeFromSuperview();
    bgChooseTimeView.reset();
    dataPickerView.reset();
}

void StoreGoldViewControllerForGetGold::alertView(ui::AlertView& alert, int buttonIndex) {
    if (alert.tag() != kConfirmDayAlertTag || buttonIndex != 1) return;
    // Closing the overlay first does no harm to the request, which needs dateChoice and the row
    // but not the picker.
    hideDateOverlay();
    orderreRequest();
}

// Sends the store of the remembered row and the confirmed day, so it has to follow
// onMakeAppointmentBtnClick and confirmDay.
void StoreGoldViewControllerForGetGold::orderreRequest() {
    startRequestDatawithPathNoHUD(kBookPath, {{"storeId", storeId()}, {"bespokeDate", dateChoice}},
                                  bindBlock(&StoreGoldViewControllerForGetGold::bookingAnswered));
}

void StoreGoldViewControllerForGetGold::cancelOrderreRequest() {
    startRequestDatawithPathNoHUD(kCancelPath, {{"storeId", storeId()}},
                                  bindBlock(&StoreGoldViewControllerForGetGold::cancellationAnswered));
}

void StoreGoldViewControllerForGetGold::bookingAnswered(bool success, const nlohmann::json&) {
    // The toast appears on success and on failure, with wording that a subclass may replace. The
    // list is loaded again just on success, because a failed booking leaves the rows' status as it
    // was.
    UntitlyFile::showTosta(bookedToast(success), kStoreForGetGoldToastSeconds);
    if (success) reloadAfterBooking();
}

void StoreGoldViewControllerForGetGold::cancellationAnswered(bool success, const nlohmann::json&) {
    UntitlyFile::showTosta(cancelledToast(success), kStoreForGetGoldToastSeconds);
    if (success) reloadAfterBooking();
}

void StoreGoldViewControllerForGetGold::reloadAfterBooking() {
    // The answer must replace the rows: their status has changed on the server, and appending
    // would show the stores twice.
    isRefreshOrLoad_ = true;
    getData();
}
