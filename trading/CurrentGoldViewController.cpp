/*
 * Lists gold records in four columns under a fixed header band, loads them page by page and opens
 * a detail screen for sales. viewDidLoad creates the table, attaches the refresh controls to it
 * and then asks for page 1. Answers replace or extend m_dataList, which the table methods read by
 * row, and _pageNum rises only after a further page has arrived. Cells carry no fields for their
 * labels, so makeCell and cellForRow work together through the reuse identifier and the label
 * tags.
 */
#include "trading/CurrentGoldViewController.h"

#include "core/AnswerFields.h"
#include "core/ListTable.h"
#include "trading/YTSellGoldDetailsDViewController.h"

#include "platform/kits/RefreshFooter.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace {

constexpr double kCurrentGoldRowHeight = 60;
constexpr double kCurrentGoldHeaderHeight = 40;
// makeCell gives these tags to the labels and cellForRow finds the labels by them. A new column
// needs its own tag, used in both places.
constexpr int kCurrentGoldTypeTag = 10000;
constexpr int kCurrentGoldDateTag = 10001;
constexpr int kCurrentGoldTimeTag = 10002;
constexpr int kCurrentGoldPriceTag = 10003;
constexpr int kCurrentGoldWeightTag = 10004;
constexpr double kCurrentGoldDisclosureShift = 15;
const ui::Color kCurrentGoldReceivedRed{0.98, 0.34, 0.3};

// The width of one of the four columns.
double currentGoldColumnWidth(double width) {
    // The 5 is the left margin of the header titles. For a width of 375 a column is 92.5 wide, so
    // the titles start at 5, 97.5, 190 and 282.5, and the last one ends exactly at 375.
    return (width - 5) / 4;
}

// Header titles and row labels both come from here, which keeps them centred alike and lets a long
// text shrink instead of being cut. The caller sets the text.
std::shared_ptr<ui::Label> currentGoldCentredLabel(const ui::Rect& frame, double fontSize,
                                                   const ui::Color& color) {
    auto label = ui::make<ui::Label>(frame);
    label->setFont(ui::Font::systemFont(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setAdjustsFontSizeToFitWidth(true);
    return label;
}

} // namespace

void CurrentGoldViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::whiteColor());
    setTitle("活期金交易记录");
    // Read only once, so type must be set before the view loads.
    if (type == "1") installRootBackButton();
    const ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    addColumnHeader(frame.width());

    // The table starts at 40, directly below the column header band, which therefore stays in
    // place while the rows scroll.
    auto me = std::static_pointer_cast<CurrentGoldViewController>(self());
    m_tableView = ListTable::addTable(
        *view(), {0, kCurrentGoldHeaderHeight, frame.width(), frame.height() - 88}, me, me);
    m_tableView->showsVerticalScrollIndicator = false;
    setExtraCellLineHidden(m_tableView);

    _pageNum = 1;
    // The refresh controls must exist before the first request, because firstPageArrived calls
    // m_header even though this load was not started by a pull.
    addHeader();
    getData();
}

void CurrentGoldViewController::installRootBackButton() {
    auto container = ui::make<ui::View>(ui::Rect{0, 0, 50, 40});
    // Centres the 23 by 23 picture in the 50 by 40 container, at x 13.5 and y 8.5.
    auto image = ui::make<ui::ImageView>(ui::Rect{(50 - 23) / 2.0, (40 - 23) / 2.0, 23, 23});
    image->setImage(ui::Image::named("返回"));
    container->addSubview(image);
    auto button = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{0, 0, 50, 40});
    button->setTitleColor(ui::Color::rgb(234, 110, 9));
    button->addTarget(ui::ControlEvent::TouchUpInside,
                      bindAction(&CurrentGoldViewController::leftbtnPressed));
    // Added last and as large as the container, so the button lies over the picture and takes taps
    // on the whole area.
    container->addSubview(button);
    navigationItem().setLeftBarButtonItem(ui::BarButtonItem::withCustomView(container));
}

void CurrentGoldViewController::addColumnHeader(double width) {
    auto band = ui::make<ui::View>(ui::Rect{0, 0, width, kCurrentGoldHeaderHeight});
    band->setBackgroundColor(ui::Color{0.93, 0.93, 0.93});
    view()->addSubview(band);
    const double column = currentGoldColumnWidth(width);
    const char* titles[] = {"操作", "交易时间", "金价(元/克)", "金重(克)"};
    for (int i = 0; i < 4; ++i) {
        // With y 12 and height 16 a title is centred in the band of 40: 12 above and 12 below.
        auto label = currentGoldCentredLabel({5 + i * column, 12, column, 16}, 15, ui::Color::darkGray());
        label->setText(titles[i]);
        view()->addSubview(label);
    }
}

void CurrentGoldViewController::addHeader() {
    m_header = kits::RefreshHeader::attach(m_tableView, bindAction(&CurrentGoldViewController::getData));
    m_footer =
        kits::RefreshFooter::attach(m_tableView, bindAction(&CurrentGoldViewController::footerGetData));
}

void CurrentGoldViewController::getData() {
    _pageNum = 1;
    // Page and size are sent as texts here, not as numbers.
    startRequestDatawithPath(kPath, {{"page", "1"}, {"size", "20"}},
                             bindBlock(&CurrentGoldViewController::firstPageArrived));
}

void CurrentGoldViewController::firstPageArrived(bool success, const nlohmann::json& data) {
    // After a failed load the old rows stay. The refresh is ended in both cases, or a failure
    // would leave the header spinning.
    if (success) ListTable::replaceRows(m_dataList, data, *m_tableView);
    m_header->endRefreshing();
}

void CurrentGoldViewController::footerGetData() {
    // Asks for the following page without raising _pageNum, so a failure needs no undoing: if page
    // 2 fails after page 1, _pageNum is still 1 and the next pull-up asks for page 2 again.
    startRequestDatawithPath(kPath, {{"page", std::to_string(_pageNum + 1)}, {"size", "20"}},
                             bindBlock(&CurrentGoldViewController::nextPageArrived));
}

// An empty page still counts: the next pull-up asks for the page after it.
void CurrentGoldViewController::nextPageArrived(bool success, const nlohmann::json& data) {
    if (success) {
        ListTable::appendRows(m_dataList, data, *m_tableView);
        ++_pageNum;
    }
    m_footer->endRefreshing();
}

void CurrentGoldViewController::leftbtnPressed() {
    if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}

// --- Rows ---

int CurrentGoldViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(m_dataList.size());
}

double CurrentGoldViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return kCurrentGoldRowHeight;
}

// Creates the labels of a row without texts; cellForRow fills them. Frames are computed from the
// width at creation, and only the weight label is moved later.
std::shared_ptr<ui::TableViewCell> CurrentGoldViewController::makeCell(double width) {
    auto cell = ListTable::plainCell("mineCell");
    const double c = currentGoldColumnWidth(width);
    const ui::Color grey = ui::Color::darkGray();
    struct Column {
        int tag;
        ui::Rect frame;
        double fontSize;
        ui::Color color;
    };
    // For a width of 375 the labels start at 10, 102.5, 195 and 287.5, each 82.5 wide. Date and
    // time share the second column, at heights 10 and 30, while the single labels sit at 20, the
    // middle of a row 60 high.
    const Column columns[] = {{kCurrentGoldTypeTag, {10, 20, c - 10, 20}, 16, ui::Color::black()},
                              {kCurrentGoldDateTag, {c + 10, 10, c - 10, 20}, 14, grey},
                              {kCurrentGoldTimeTag, {c + 10, 30, c - 10, 20}, 14, grey},
                              {kCurrentGoldPriceTag, {2 * c + 10, 20, c - 10, 20}, 14, grey},
                              {kCurrentGoldWeightTag, {3 * c + 10, 20, c - 10, 20}, 14, grey}};
    for (const Column& column : columns) {
        auto label = currentGoldCentredLabel(column.frame, column.fontSize, column.color);
        label->setTag(column.tag);
        cell->contentView()->addSubview(label);
    }
    return cell;
}

std::shared_ptr<ui::TableViewCell> CurrentGoldViewController::cellForRow(ui::TableView& tableView,
                                                                         const ui::IndexPath& indexPath) {
    const double width = tableView.frame().width();
    auto cell = tableView.dequeueReusableCell("mineCell");
    if (!cell) cell = makeCell(width);
    // A reused cell still holds the previous record's texts, weight colour, accessory and weight
    // position, so all of these are set again for each record, also where the value is the default
    // one.
    const nlohmann::json& record = ListTable::row(m_dataList, indexPath.row);
    ListTable::labelWithTag(*cell, kCurrentGoldTypeTag)->setText(AnswerFields::text(record, "type"));
    ListTable::labelWithTag(*cell, kCurrentGoldDateTag)->setText(AnswerFields::text(record, "date"));
    ListTable::labelWithTag(*cell, kCurrentGoldTimeTag)->setText(AnswerFields::text(record, "time"));
    ListTable::labelWithTag(*cell, kCurrentGoldPriceTag)->setText(AnswerFields::text(record, "goldPrice"));
    const std::string sign = AnswerFields::text(record, "modified");
    auto weight = ListTable::labelWithTag(*cell, kCurrentGoldWeightTag);
    // The sign comes as its own field and is put before the number: "+" and "1.5" show "+1.5" in
    // red, while any other sign leaves the text dark grey.
    weight->setText(sign + AnswerFields::text(record, "value"));
    weight->setTextColor(sign == "+" ? kCurrentGoldReceivedRed : ui::Color::darkGray());
    const double c = currentGoldColumnWidth(width);
    const bool sale = AnswerFields::text(record, "typeCode") == kSaleTypeCode;
    cell->accessoryType =
        sale ? ui::TableViewCellAccessoryType::DisclosureIndicator : ui::TableViewCellAccessoryType::None;
    ui::Rect frame = weight->frame();
    // The x position is worked out from the column, not from the current frame, so shifts cannot
    // add up as the cell is reused. For a width of 375 it is 287.5, or 272.5 for a sale, which
    // leaves room for the indicator.
    weight->setFrame(
        {3 * c + 10 - (sale ? kCurrentGoldDisclosureShift : 0), frame.y(), frame.width(), frame.height()});
    return cell;
}

void CurrentGoldViewController::didSelectRow(ui::TableView&, const ui::IndexPath& indexPath) {
    view()->endEditing(true);
    const nlohmann::json& record = ListTable::row(m_dataList, indexPath.row);
    // The same test decides on the indicator in cellForRow. The two must stay alike, or a row
    // would show an arrow and ignore the tap.
    if (AnswerFields::text(record, "typeCode") != kSaleTypeCode) return;
    auto detail = ui::make<YTSellGoldDetailsDViewController>();
    // Set before the push, so the detail screen has its id by the time it is shown.
    detail->Id = AnswerFields::text(record, "id");
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}
