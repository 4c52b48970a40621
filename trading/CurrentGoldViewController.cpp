#include "trading/CurrentGoldViewController.h"

#include "core/AnswerFields.h"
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

constexpr double kRowHeight = 60;
constexpr double kHeaderHeight = 40;
constexpr int kTypeTag = 10000;
constexpr int kDateTag = 10001;
constexpr int kTimeTag = 10002;
constexpr int kPriceTag = 10003;
constexpr int kWeightTag = 10004;
constexpr double kDisclosureShift = 15;
const ui::Color kReceivedRed{0.98, 0.34, 0.3};

// The width of one of the four columns.
double columnWidth(double width) {
    return (width - 5) / 4;
}

std::shared_ptr<ui::Label> centredLabel(const ui::Rect& frame, double fontSize, const ui::Color& color) {
    auto label = ui::make<ui::Label>(frame);
    label->setFont(ui::Font::systemFont(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setAdjustsFontSizeToFitWidth(true);
    return label;
}

std::shared_ptr<ui::Label> labelWithTag(ui::TableViewCell& cell, int tag) {
    return std::dynamic_pointer_cast<ui::Label>(cell.viewWithTag(tag));
}

} // namespace

void CurrentGoldViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(ui::Color::whiteColor());
    setTitle("活期金交易记录");
    if (type == "1") installRootBackButton();
    const ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    addColumnHeader(frame.width());

    m_tableView = ui::make<ui::TableView>(ui::Rect{0, kHeaderHeight, frame.width(), frame.height() - 88});
    auto me = std::static_pointer_cast<CurrentGoldViewController>(self());
    m_tableView->setDataSource(me);
    m_tableView->setDelegate(me);
    m_tableView->showsVerticalScrollIndicator = false;
    m_tableView->setBackgroundColor(ui::Color::clear());
    setExtraCellLineHidden(m_tableView);
    view()->addSubview(m_tableView);

    _pageNum = 1;
    addHeader();
    getData();
}

void CurrentGoldViewController::installRootBackButton() {
    auto container = ui::make<ui::View>(ui::Rect{0, 0, 50, 40});
    auto image = ui::make<ui::ImageView>(ui::Rect{(50 - 23) / 2.0, (40 - 23) / 2.0, 23, 23});
    image->setImage(ui::Image::named("返回"));
    container->addSubview(image);
    auto button = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{0, 0, 50, 40});
    button->setTitleColor(ui::Color::rgb(234, 110, 9));
    std::weak_ptr<CurrentGoldViewController> weak =
        std::static_pointer_cast<CurrentGoldViewController>(self());
    button->addTarget(ui::ControlEvent::TouchUpInside, [weak] {
        if (auto me = weak.lock()) me->leftbtnPressed();
    });
    container->addSubview(button);
    navigationItem().setLeftBarButtonItem(ui::BarButtonItem::withCustomView(container));
}

void CurrentGoldViewController::addColumnHeader(double width) {
    auto band = ui::make<ui::View>(ui::Rect{0, 0, width, kHeaderHeight});
    band->setBackgroundColor(ui::Color{0.93, 0.93, 0.93});
    view()->addSubview(band);
    const double column = columnWidth(width);
    const char* titles[] = {"操作", "交易时间", "金价(元/克)", "金重(克)"};
    for (int i = 0; i < 4; ++i) {
        auto label = centredLabel({5 + i * column, 12, column, 16}, 15, ui::Color::darkGray());
        label->setText(titles[i]);
        view()->addSubview(label);
    }
}

void CurrentGoldViewController::addHeader() {
    std::weak_ptr<CurrentGoldViewController> weak =
        std::static_pointer_cast<CurrentGoldViewController>(self());
    m_header = kits::RefreshHeader::attach(m_tableView, [weak] {
        if (auto me = weak.lock()) me->getData();
    });
    m_footer = kits::RefreshFooter::attach(m_tableView, [weak] {
        if (auto me = weak.lock()) me->footerGetData();
    });
}

void CurrentGoldViewController::getData() {
    _pageNum = 1;
    std::weak_ptr<CurrentGoldViewController> weak =
        std::static_pointer_cast<CurrentGoldViewController>(self());
    startRequestDatawithPath(kPath, {{"page", "1"}, {"size", "20"}},
                             [weak](bool success, const nlohmann::json& data) {
                                 auto me = weak.lock();
                                 if (!me) return;
                                 if (success) {
                                     me->m_dataList = AnswerFields::list(data, "list");
                                     me->m_tableView->reloadData();
                                 }
                                 me->m_header->endRefreshing();
                             });
}

void CurrentGoldViewController::footerGetData() {
    std::weak_ptr<CurrentGoldViewController> weak =
        std::static_pointer_cast<CurrentGoldViewController>(self());
    startRequestDatawithPath(kPath, {{"page", std::to_string(_pageNum + 1)}, {"size", "20"}},
                             [weak](bool success, const nlohmann::json& data) {
                                 auto me = weak.lock();
                                 if (!me) return;
                                 if (success) {
                                     for (const auto& entry : AnswerFields::list(data, "list"))
                                         me->m_dataList.push_back(entry);
                                     me->m_tableView->reloadData();
                                     ++me->_pageNum;
                                 }
                                 me->m_footer->endRefreshing();
                             });
}

void CurrentGoldViewController::leftbtnPressed() {
    if (auto navigation = navigationController()) navigation->popToRootViewController(true);
}

// --- Rows ---

int CurrentGoldViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(m_dataList.size());
}

double CurrentGoldViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<ui::TableViewCell> CurrentGoldViewController::makeCell(double width) {
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "mineCell");
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->setBackgroundColor(ui::Color::whiteColor());
    const double c = columnWidth(width);
    const ui::Color grey = ui::Color::darkGray();
    struct Column {
        int tag;
        ui::Rect frame;
        double fontSize;
        ui::Color color;
    };
    const Column columns[] = {{kTypeTag, {10, 20, c - 10, 20}, 16, ui::Color::black()},
                              {kDateTag, {c + 10, 10, c - 10, 20}, 14, grey},
                              {kTimeTag, {c + 10, 30, c - 10, 20}, 14, grey},
                              {kPriceTag, {2 * c + 10, 20, c - 10, 20}, 14, grey},
                              {kWeightTag, {3 * c + 10, 20, c - 10, 20}, 14, grey}};
    for (const Column& column : columns) {
        auto label = centredLabel(column.frame, column.fontSize, column.color);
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
    const nlohmann::json& record =
        AnswerFields::asObject(m_dataList.at(static_cast<std::size_t>(indexPath.row)));
    labelWithTag(*cell, kTypeTag)->setText(AnswerFields::text(record, "type"));
    labelWithTag(*cell, kDateTag)->setText(AnswerFields::text(record, "date"));
    labelWithTag(*cell, kTimeTag)->setText(AnswerFields::text(record, "time"));
    labelWithTag(*cell, kPriceTag)->setText(AnswerFields::text(record, "goldPrice"));
    const std::string sign = AnswerFields::text(record, "modified");
    auto weight = labelWithTag(*cell, kWeightTag);
    weight->setText(sign + AnswerFields::text(record, "value"));
    weight->setTextColor(sign == "+" ? kReceivedRed : ui::Color::darkGray());
    const double c = columnWidth(width);
    const bool sale = AnswerFields::text(record, "typeCode") == kSaleTypeCode;
    cell->accessoryType =
        sale ? ui::TableViewCellAccessoryType::DisclosureIndicator : ui::TableViewCellAccessoryType::None;
    ui::Rect frame = weight->frame();
    weight->setFrame({3 * c + 10 - (sale ? kDisclosureShift : 0), frame.y(), frame.width(), frame.height()});
    return cell;
}

void CurrentGoldViewController::didSelectRow(ui::TableView&, const ui::IndexPath& indexPath) {
    view()->endEditing(true);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= m_dataList.size()) return;
    const nlohmann::json& record = AnswerFields::asObject(m_dataList[row]);
    if (AnswerFields::text(record, "typeCode") != kSaleTypeCode) return;
    auto detail = ui::make<YTSellGoldDetailsDViewController>();
    detail->Id = AnswerFields::text(record, "id");
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}
