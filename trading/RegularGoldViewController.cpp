#include "trading/RegularGoldViewController.h"

#include "core/AnswerFields.h"

#include "platform/kits/RefreshHeader.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kRowHeight = 100;
constexpr int kNameTag = 1;
constexpr int kRateTag = 2;
constexpr int kBeginTag = 3;
constexpr int kEndTag = 4;
constexpr int kNumberTag = 5;
constexpr int kProfitTag = 6;
const ui::Color kRed = ui::Color::redColor();
const ui::Color kLightText = ui::Color::lightGray();

std::shared_ptr<ui::Label> cellLabel(const ui::Rect& frame, double fontSize, const ui::Color& color,
                                     int tag = 0, const std::string& text = {}) {
    auto label = ui::make<ui::Label>(frame);
    label->setFont(ui::Font::systemFont(fontSize));
    label->setTextColor(color);
    label->setTag(tag);
    label->setText(text);
    return label;
}

std::shared_ptr<ui::Label> labelWithTag(ui::TableViewCell& cell, int tag) {
    return std::dynamic_pointer_cast<ui::Label>(cell.viewWithTag(tag));
}

// "rate" then "%", the first "%" smaller and grey (the label's own font and colour for the rest).
ui::AttributedString rateText(const std::string& rate) {
    const std::string text = rate + "%";
    ui::AttributedString attributed(text);
    const ui::TextRange percent{ui::TextRange::utf16Position(text, text.find('%')), 1};
    attributed.addFont(percent, ui::Font::systemFont(18));
    attributed.addColor(percent, kLightText);
    return attributed;
}

} // namespace

void RegularGoldViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("我的定期金");
    const ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    m_tableView = ui::make<ui::TableView>(ui::Rect{0, 0, frame.width(), frame.height() - 44});
    auto me = std::static_pointer_cast<RegularGoldViewController>(self());
    m_tableView->setDataSource(me);
    m_tableView->setDelegate(me);
    m_tableView->showsVerticalScrollIndicator = false;
    m_tableView->setBackgroundColor(ui::Color::clear());
    setExtraCellLineHidden(m_tableView);
    view()->addSubview(m_tableView);
    addHeader();
    getData();
}

void RegularGoldViewController::addHeader() {
    std::weak_ptr<RegularGoldViewController> weak =
        std::static_pointer_cast<RegularGoldViewController>(self());
    m_header = kits::RefreshHeader::attach(m_tableView, [weak] {
        if (auto me = weak.lock()) me->getData();
    });
}

void RegularGoldViewController::getData() {
    std::weak_ptr<RegularGoldViewController> weak =
        std::static_pointer_cast<RegularGoldViewController>(self());
    startRequestDatawithPathNoHUD(kPath, {{"page", "1"}}, [weak](bool success, const nlohmann::json& data) {
        auto me = weak.lock();
        if (!me) return;
        if (success) {
            me->m_dataList = AnswerFields::list(data, "list");
            me->m_tableView->reloadData();
        }
        me->m_header->endRefreshing();
    });
}

int RegularGoldViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(m_dataList.size());
}

double RegularGoldViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<ui::TableViewCell> RegularGoldViewController::makeCell(double width) {
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "LifeTableViewCell");
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->setBackgroundColor(ui::Color::whiteColor());
    const double second = width / 3 + 10;
    const double third = 2 * width / 3;
    const ui::Color dark = ui::Color::darkGray();
    auto& content = *cell->contentView();
    content.addSubview(cellLabel({15, 10, 200, 19}, 18, ui::Color::black(), kNameTag));
    content.addSubview(cellLabel({15, 40, 100, 16}, 14, kLightText, 0, "年化收益率"));
    content.addSubview(cellLabel({15, 65, 100, 25}, 24, kRed, kRateTag));
    content.addSubview(cellLabel({second, 40, 100, 16}, 14, kLightText, 0, "期限"));
    content.addSubview(cellLabel({second, 65, 100, 13}, 12, dark, kBeginTag));
    content.addSubview(cellLabel({second, 80, 100, 13}, 12, dark, kEndTag));
    content.addSubview(cellLabel({third, 40, 100, 16}, 14, kLightText, 0, "持有/预期收益"));
    content.addSubview(cellLabel({third, 65, 100, 13}, 12, kRed, kNumberTag));
    content.addSubview(cellLabel({third, 80, 100, 13}, 12, kRed, kProfitTag));
    return cell;
}

std::shared_ptr<ui::TableViewCell> RegularGoldViewController::cellForRow(ui::TableView& tableView,
                                                                         const ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell("LifeTableViewCell");
    if (!cell) cell = makeCell(tableView.frame().width());
    const nlohmann::json& holding =
        AnswerFields::asObject(m_dataList.at(static_cast<std::size_t>(indexPath.row)));
    labelWithTag(*cell, kNameTag)->setText(AnswerFields::text(holding, "name"));
    labelWithTag(*cell, kRateTag)->setAttributedText(rateText(AnswerFields::text(holding, "rate")));
    labelWithTag(*cell, kBeginTag)->setText("起:" + AnswerFields::text(holding, "begintime"));
    labelWithTag(*cell, kEndTag)->setText("止:" + AnswerFields::text(holding, "endtime"));
    labelWithTag(*cell, kNumberTag)->setText("持:" + AnswerFields::text(holding, "number") + "g");
    labelWithTag(*cell, kProfitTag)->setText("预:" + AnswerFields::text(holding, "profit") + "g");
    return cell;
}

void RegularGoldViewController::didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
}
