/*
 * Lists the customer's fixed-term gold holdings in a table of fixed-height rows. `getData` serves
 * both the first load and the pull-down; its answer goes to `holdingsArrived`, which replaces
 * `m_dataList` and ends the refresh, and the table then reads its rows from that list. A cell is
 * built once by `makeCell` and filled by `cellForRow`, the two being tied together by the label
 * tags.
 */
#include "trading/RegularGoldViewController.h"

#include "core/AnswerFields.h"
#include "core/ListTable.h"

#include "platform/kits/RefreshHeader.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kRegularGoldRowHeight = 100;
// The tags let `cellForRow` find the labels that `makeCell` created, so they have to differ from
// one another. They start at 1 because 0, the default in `regularGoldCellLabel`, marks the
// captions whose text never changes.
constexpr int kRegularGoldNameTag = 1;
constexpr int kRegularGoldRateTag = 2;
constexpr int kRegularGoldBeginTag = 3;
constexpr int kRegularGoldEndTag = 4;
constexpr int kRegularGoldNumberTag = 5;
constexpr int kRegularGoldProfitTag = 6;
const ui::Color kRegularGoldRed = ui::Color::redColor();
const ui::Color kRegularGoldLightText = ui::Color::lightGray();

std::shared_ptr<ui::Label> regularGoldCellLabel(const ui::Rect& frame, double fontSize,
                                                const ui::Color& color, int tag = 0,
                                                const std::string& text = {}) {
    auto label = ui::make<ui::Label>(frame);
    label->setFont(ui::Font::systemFont(fontSize));
    label->setTextColor(color);
    label->setTag(tag);
    label->setText(text);
    return label;
}

// "rate" then "%", the first "%" smaller and grey (the label's own font and colour for the rest).
ui::AttributedString regularGoldRateText(const std::string& rate) {
    // The sign is appended first, so the search below finds one even for an empty rate.
    const std::string text = rate + "%";
    ui::AttributedString attributed(text);
    // `find` gives a byte index while a text range counts UTF-16 units, hence the conversion. For
    // the rate "8.5" the text is "8.5%" and the range is {3, 1}.
    const ui::TextRange percent{ui::TextRange::utf16Position(text, text.find('%')), 1};
    attributed.addFont(percent, ui::Font::systemFont(18));
    attributed.addColor(percent, kRegularGoldLightText);
    return attributed;
}

} // namespace

void RegularGoldViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("我的定期金");
    const ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    auto me = std::static_pointer_cast<RegularGoldViewController>(self());
    // This object goes in twice because it is both the data source and the delegate of the table.
    m_tableView = ListTable::addTable(*view(), {0, 0, frame.width(), frame.height() - 44}, me, me);
    m_tableView->showsVerticalScrollIndicator = false;
    setExtraCellLineHidden(m_tableView);
    // The header needs the table to attach to, and `holdingsArrived` uses the header without a
    // test, so it is made after the table and before the first request.
    addHeader();
    getData();
}

void RegularGoldViewController::addHeader() {
    m_header = kits::RefreshHeader::attach(m_tableView, bindAction(&RegularGoldViewController::getData));
}

void RegularGoldViewController::getData() {
    // The page is fixed at "1": a pull asks for the same list again and does not go on to a next
    // page.
    startRequestDatawithPathNoHUD(kPath, {{"page", "1"}},
                                  bindBlock(&RegularGoldViewController::holdingsArrived));
}

void RegularGoldViewController::holdingsArrived(bool success, const nlohmann::json& data) {
    // A failed request leaves the rows of the last good answer on screen.
    if (success) ListTable::replaceRows(m_dataList, data, *m_tableView);
    // Runs after success and failure alike; otherwise the header would go on refreshing after a
    // failed pull.
    m_header->endRefreshing();
}

int RegularGoldViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(m_dataList.size());
}

std::shared_ptr<ui::TableViewCell> RegularGoldViewController::makeCell(double width) {
    auto cell = ListTable::plainCell("LifeTableViewCell");
    // The three columns start at 15, a third of the width plus 10, and two thirds of the width. At
    // a width of 375 that is 15, 135 and 250, so labels 100 wide end at 115, 235 and 350 and do
    // not overlap.
    const double second = width / 3 + 10;
    const double third = 2 * width / 3;
    const ui::Color dark = ui::Color::darkGray();
    auto& content = *cell->contentView();
    content.addSubview(regularGoldCellLabel({15, 10, 200, 19}, 18, ui::Color::black(), kRegularGoldNameTag));
    content.addSubview(regularGoldCellLabel({15, 40, 100, 16}, 14, kRegularGoldLightText, 0, "年化收益率"));
    content.addSubview(regularGoldCellLabel({15, 65, 100, 25}, 24, kRegularGoldRed, kRegularGoldRateTag));
    content.addSubview(regularGoldCellLabel({second, 40, 100, 16}, 14, kRegularGoldLightText, 0, "期限"));
    content.addSubview(regularGoldCellLabel({second, 65, 100, 13}, 12, dark, kRegularGoldBeginTag));
    content.addSubview(regularGoldCellLabel({second, 80, 100, 13}, 12, dark, kRegularGoldEndTag));
    content.addSubview(
        regularGoldCellLabel({third, 40, 100, 16}, 14, kRegularGoldLightText, 0, "持有/预期收益"));
    content.addSubview(
        regularGoldCellLabel({third, 65, 100, 13}, 12, kRegularGoldRed, kRegularGoldNumberTag));
    content.addSubview(
        regularGoldCellLabel({third, 80, 100, 13}, 12, kRegularGoldRed, kRegularGoldProfitTag));
    return cell;
}

std::shared_ptr<ui::TableViewCell> RegularGoldViewController::cellForRow(ui::TableView& tableView,
                                                                         const ui::IndexPath& indexPath) {
    // The identifier has to match the one `makeCell` gives its cells, or none would be found for
    // reuse.
    auto cell = tableView.dequeueReusableCell("LifeTableViewCell");
    // The width counts only when a cell is created; a reused cell keeps the columns it was built
    // with.
    if (!cell) cell = makeCell(tableView.frame().width());
    const nlohmann::json& holding = ListTable::row(m_dataList, indexPath.row);
    // A reused cell still shows its former holding, so all six tagged labels are set on each pass.
    // A tagged label added to `makeCell` needs its line here as well.
    ListTable::labelWithTag(*cell, kRegularGoldNameTag)->setText(AnswerFields::text(holding, "name"));
    ListTable::labelWithTag(*cell, kRegularGoldRateTag)
        ->setAttributedText(regularGoldRateText(AnswerFields::text(holding, "rate")));
    ListTable::labelWithTag(*cell, kRegularGoldBeginTag)
        ->setText("起:" + AnswerFields::text(holding, "begintime"));
    ListTable::labelWithTag(*cell, kRegularGoldEndTag)
        ->setText("止:" + AnswerFields::text(holding, "endtime"));
    ListTable::labelWithTag(*cell, kRegularGoldNumberTag)
        ->setText("持:" + AnswerFields::text(holding, "number") + "g");
    ListTable::labelWithTag(*cell, kRegularGoldProfitTag)
        ->setText("预:" + AnswerFields::text(holding, "profit") + "g");
    return cell;
}

double RegularGoldViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return kRegularGoldRowHeight;
}

void RegularGoldViewController::didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    // Takes the highlight off again; a tap on a holding does nothing else.
    tableView.deselectRow(indexPath, true);
}
