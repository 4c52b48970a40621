/*
 * Requests one order and, when the answer arrives, builds the page from it: the progress table on
 * top, then the product panel, then the receiver panel, all inside one scroll view. The answer is
 * first stored in dataDic and tableDataSource, which the layout code and the table callbacks read.
 * Each panel method returns its bottom edge, and the next block is placed from that value. oId has
 * to be set before the view loads, because viewDidLoad sends it.
 */
#include "delivery/OrderDetailViewController.h"

#include "core/AnswerFields.h"
#include "delivery/MyScrollView.h"
#include "delivery/OrderDetailCell.h"

#include "platform/kits/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

// Used both as header and footer height and in the table's total height in initUI, so the two stay
// in step.
constexpr double kSectionSpace = 15;

std::shared_ptr<ui::Label> orderDetailPanelLabel(const ui::Rect& frame, const std::string& text,
                                                 double size = 14) {
    auto label = ui::make<ui::Label>(frame);
    label->setText(text);
    label->setFont(ui::Font::systemFont(size));
    return label;
}

} // namespace

void OrderDetailViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("订单详情");
    // The block holds the screen weakly, so a pending request does not keep a closed screen alive;
    // a late answer finds no screen and is dropped.
    std::weak_ptr<OrderDetailViewController> weak =
        std::static_pointer_cast<OrderDetailViewController>(self());
    startRequestDatawithPath(kPath, {{"orderId", oId}}, [weak](bool success, const nlohmann::json& data) {
        auto screen = weak.lock();
        if (!screen || !success) return;
        // Both fields must be filled before initUI, which sizes the table from the number of steps
        // and reads the panel texts from dataDic.
        screen->dataDic = AnswerFields::object(data, "orderDetail");
        screen->tableDataSource = AnswerFields::list(screen->dataDic, "list");
        screen->initUI();
    });
}

// Runs once, from the successful answer. The scroll view has to exist before the panels are added,
// since both panel methods put their view into it.
void OrderDetailViewController::initUI() {
    const ui::Rect bounds = view()->bounds();
    const double width = bounds.width();
    scroll = ui::make<MyScrollView>(ui::Rect{0, 0, width, bounds.height() - 64});
    scroll->setBackgroundColor(ui::Color::clear());
    view()->addSubview(scroll);
    // The table gets its full content height, so it needs no scrolling of its own: three steps
    // give 54 * 3 + 2 * 15 = 192. A change to the row, header or footer height must be made here
    // as well.
    const double tableHeight =
        OrderDetailCell::kHeight * static_cast<double>(tableDataSource.size()) + 2 * kSectionSpace;
    progressTable = ui::make<ui::TableView>(ui::Rect{0, 0, width, tableHeight}, ui::TableViewStyle::Grouped);
    progressTable->setBackgroundColor(ui::Color::whiteColor());
    progressTable->separatorStyle = ui::TableViewSeparatorStyle::None;
    // Touches are left to the surrounding scroll view, so a drag that begins on the steps moves
    // the whole page.
    progressTable->setUserInteractionEnabled(false);
    auto me = std::static_pointer_cast<OrderDetailViewController>(self());
    progressTable->setDataSource(me);
    progressTable->setDelegate(me);
    scroll->addSubview(progressTable);
    // Blocks are stacked with gaps of 10: with a table 192 high the product panel starts at 202
    // and ends at 352, and the receiver panel starts at 362.
    const double productBottom = addProductPanel(tableHeight + 10, width);
    const double receiverBottom = addReceiverPanel(productBottom + 10, width);
    scroll->setContentSize({width, receiverBottom + 30});
    scroll->adjustOffsetToIdealIfNeeded();
}

// Adds the white product block at the given top and returns its bottom edge in the scroll view's
// coordinates.
double OrderDetailViewController::addProductPanel(double top, double width) {
    auto panel = ui::make<ui::View>(ui::Rect{0, top, width, 150});
    panel->setBackgroundColor(ui::Color::whiteColor());
    scroll->addSubview(panel);
    auto picture = ui::make<ui::ImageView>(ui::Rect{17, 8, 60, 40});
    kits::ImageLoader::shared().setImage(picture, AnswerFields::text(dataDic, "pic"),
                                         ui::Image::named("pic_default"));
    panel->addSubview(picture);
    panel->addSubview(
        orderDetailPanelLabel({87, 8, width - 217, 40}, AnswerFields::text(dataDic, "name"), 15));
    auto count = orderDetailPanelLabel({width - 120, 8, 100, 40}, "*" + AnswerFields::text(dataDic, "num"));
    count->setTextColor(ui::Color::gray());
    count->setTextAlignment(ui::TextAlignment::Right);
    panel->addSubview(count);
    auto line = ui::make<ui::View>(ui::Rect{0, 56, width, 0.5});
    line->setBackgroundColor(ui::Color::rgb(211, 211, 211));
    panel->addSubview(line);
    // An empty amount is shown as 0, so the line reads "0g" and not just "g".
    const std::string gold = AnswerFields::text(dataDic, "userGold");
    const std::string lines[] = {
        "总克数:" + AnswerFields::text(dataDic, "grams") + "g",
        "使用活期金:" + (gold.empty() ? std::string("0") : gold) + "g",
        "优惠券:" + AnswerFields::text(dataDic, "userCoupon"),
        "付款:" + AnswerFields::text(dataDic, "userCarsh") + "元",
    };
    // The four lines start at 64, 85, 106 and 127, and the last ends at 145 inside the 150-point
    // panel. A fifth line would need a taller panel.
    double y = 64;
    for (const std::string& text : lines) {
        panel->addSubview(orderDetailPanelLabel({17, y, width - 34, 18}, text));
        y += 21;
    }
    return panel->frame().maxY();
}

// Adds the receiver block and returns its bottom edge, from which initUI derives the scrollable
// height.
double OrderDetailViewController::addReceiverPanel(double top, double width) {
    auto panel = ui::make<ui::View>(ui::Rect{0, top, width, 126});
    panel->setBackgroundColor(ui::Color::whiteColor());
    scroll->addSubview(panel);
    auto strip = ui::make<ui::ImageView>(ui::Rect{0, 0, width, 7});
    strip->setImage(ui::Image::named("背景图案"));
    panel->addSubview(strip);
    const double half = width / 2 - 15;
    auto receiver =
        orderDetailPanelLabel({15, 17, half, 14}, "收货人: " + AnswerFields::text(dataDic, "received"));
    panel->addSubview(receiver);
    // Each row is placed from the one above: the receiver ends at 31, the phone runs from 41 to 55
    // and the address starts at 65.
    auto phone = orderDetailPanelLabel({15, receiver->frame().maxY() + 10, half, 14},
                                       "电话: " + AnswerFields::text(dataDic, "phone"));
    panel->addSubview(phone);
    auto address = orderDetailPanelLabel({15, phone->frame().maxY() + 10, width - 30, 38},
                                         "收货地址: " + AnswerFields::text(dataDic, "address"));
    // Zero lifts the line limit, so a long address wraps within its 38 points.
    address->setNumberOfLines(0);
    panel->addSubview(address);
    return panel->frame().maxY();
}

int OrderDetailViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(tableDataSource.size());
}

double OrderDetailViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return OrderDetailCell::kHeight;
}

double OrderDetailViewController::heightForHeader(ui::TableView&, int) {
    return kSectionSpace;
}

double OrderDetailViewController::heightForFooter(ui::TableView&, int) {
    return kSectionSpace;
}

std::shared_ptr<ui::TableViewCell> OrderDetailViewController::cellForRow(ui::TableView& table,
                                                                         const ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<OrderDetailCell>(
        table.dequeueReusableCell(OrderDetailCell::kReuseIdentifier));
    if (!cell) {
        cell = ui::make<OrderDetailCell>();
        cell->setBackgroundColor(ui::Color::whiteColor());
    }
    const auto index = static_cast<std::size_t>(indexPath.row);
    const auto& step = tableDataSource.at(index);
    if (auto status = cell->status.lock()) status->setText(AnswerFields::text(step, "des"));
    if (auto time = cell->time.lock()) time->setText(AnswerFields::text(step, "time"));
    // The final step has no successor, so its connector is hidden and its marker carries the end
    // image. Both are set for every row, also to their plain state, because a reused cell may have
    // been the last row before.
    const bool last = index + 1 == tableDataSource.size();
    if (auto line = cell->line.lock()) line->setHidden(last);
    if (auto marker = cell->pic.lock()) marker->setImage(last ? ui::Image::named("流程结束") : nullptr);
    return cell;
}

void OrderDetailViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRow(indexPath, true);
}
