/*
 * Lays out a red header, a three-row table and a bottom bar, with the header and rows filled from
 * the record in m_dic. viewDidLoad fixes the scale first, because the header, the table's position
 * and the row callbacks all use it. Taps lead to other screens, and the sell and buy buttons share
 * one handler that checks the stored gold price and, for selling, the bank card before it pushes.
 * The record must be set before the view loads.
 */
#include "trading/MygoldsViewController.h"

#include "core/AnswerFields.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"
#include "trading/CurrentGoldViewController.h"
#include "trading/RegularGoldViewController.h"
#include "trading/SellGoldViewController.h"
#include "trading/TotalRevenueViewController.h"
#include "trading/YTBuyGoldViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace {

// Header and row sizes are written for a 375-point width and multiplied by the real width over
// this: at 414 points the factor is 1.104, so a 70-point row becomes 77.28 points. The bottom bar
// keeps its 50 points.
constexpr double kDesignWidth = 375;
constexpr double kMygoldsHeaderHeight = 180;
constexpr double kMygoldsRowHeight = 70;
constexpr double kMygoldsBottomBarHeight = 50;
constexpr const char* kNoNetworkToast = "再好的软件没有网络也是不行的哦";
// Same order and length as the titles in dataList, because cellForRow uses the row number for
// both. The read from this array is unchecked, so a further title also needs its key here.
constexpr const char* kRowKeys[] = {"gold_active", "gold_solid", "gold_freeze"};
constexpr int kFrozenRow = 2;

const ui::Color kHeaderRed{0.94, 0.32, 0.2};
const ui::Color kCaptionOrange{0.98, 0.84, 0.76};

std::shared_ptr<ui::Label> mygoldsHeaderLabel(const ui::Rect& frame, const std::string& text, double fontSize,
                                       const ui::Color& color) {
    auto label = ui::make<ui::Label>(frame);
    label->setText(text);
    label->setFont(ui::Font::systemFont(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(ui::TextAlignment::Center);
    return label;
}

} // namespace

void MygoldsViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("我的黄金");
    view()->setBackgroundColor(ui::Color{0.95, 0.95, 0.97});
    dataList = {"活期金(克)", "定期金(克)", "冻结金(克)"};
    const ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    m_scale = frame.width() / kDesignWidth;
    buildHeader(frame.width(), m_scale);

    const double top = kMygoldsHeaderHeight * m_scale;
    const double height = frame.height() - 44; // below the navigation bar
    // Fills the space between header and bar. For a 375 by 647 frame, height is 603 and the table
    // gets 603 - 180 - 50 = 373 points, enough for three rows of 70, which matters because
    // scrolling is off.
    m_tableView = ui::make<ui::TableView>(ui::Rect{0, top, frame.width(), height - top - kMygoldsBottomBarHeight});
    m_tableView->setBackgroundColor(ui::Color::clear());
    m_tableView->scrollEnabled = false;
    m_tableView->setTableFooterView(ui::make<ui::View>());
    auto me = std::static_pointer_cast<MygoldsViewController>(self());
    m_tableView->setDataSource(me);
    m_tableView->setDelegate(me);
    view()->addSubview(m_tableView);
    buildBottomBar(frame.width(), height);
}

void MygoldsViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Repeated on each appearance, so the bar comes back even when another screen had hidden it.
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
}

std::string MygoldsViewController::figure(const char* key) const {
    std::string text = AnswerFields::text(m_dic, key);
    return text.empty() ? "0" : text;
}

// Each y is built on the one above. At scale 1 the title is at 15, the total at 45, the captions
// at 115 and the values at 136, ending at 162 within the 180-point header. The gaps of 10, 20 and
// 5 do not scale.
void MygoldsViewController::buildHeader(double width, double s) {
    auto header = ui::make<ui::View>(ui::Rect{0, 0, width, kMygoldsHeaderHeight * s});
    header->setBackgroundColor(kHeaderRed);
    const ui::Color white = ui::Color::whiteColor();
    const double titleY = 15 * s;
    header->addSubview(mygoldsHeaderLabel({0, titleY, width, 20 * s}, "总克重(克)", 18 * s, white));
    const double totalY = titleY + 20 * s + 10;
    header->addSubview(mygoldsHeaderLabel({0, totalY, width, 50 * s}, figure("gold_all"), 40 * s, white));
    const double captionY = totalY + 50 * s + 20;
    const double half = width / 2;
    header->addSubview(mygoldsHeaderLabel({0, captionY, half, 16 * s}, "昨日收益(克)", 14 * s, kCaptionOrange));
    header->addSubview(mygoldsHeaderLabel({half, captionY, half, 16 * s}, "累计收益(克)", 14 * s, kCaptionOrange));
    const double valueY = captionY + 16 * s + 5;
    header->addSubview(mygoldsHeaderLabel({0, valueY, half, 26 * s}, figure("profit_yes"), 24 * s, white));
    header->addSubview(mygoldsHeaderLabel({half, valueY, half, 26 * s}, figure("profit_all"), 24 * s, white));
    auto line = ui::make<ui::ImageView>(ui::Rect{half, captionY, 1, 16 * s + 5 + 26 * s});
    line->setImage(ui::Image::named("line_@2x.png"));
    header->addSubview(line);

    // An untitled button laid over the right half makes the accumulated profit tappable. It is
    // added after the labels so that it lies on top of them.
    auto profitButton =
        ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{half, captionY - 5, half, 60 * s});
    profitButton->addTarget(ui::ControlEvent::TouchUpInside,
                            bindAction(&MygoldsViewController::profitAllBtnClick));
    header->addSubview(profitButton);
    view()->addSubview(header);
}

void MygoldsViewController::buildBottomBar(double width, double height) {
    auto bar = ui::make<ui::View>(ui::Rect{0, height - kMygoldsBottomBarHeight, width, kMygoldsBottomBarHeight});
    bar->setBackgroundColor(ui::Color::whiteColor());
    const double half = width / 2;
    bar->addSubview(
        bottomButton({0, 0, half, kMygoldsBottomBarHeight}, "卖金", ui::Color{0.38, 0.47, 0.91}, kSellTag));
    bar->addSubview(bottomButton({half, 0, half, kMygoldsBottomBarHeight}, "买金", ui::Color{0.94, 0, 0}, kBuyTag));
    // The hairlines follow the buttons because each button covers half the bar and would otherwise
    // lie over them.
    auto topLine = ui::make<ui::View>(ui::Rect{0, 0, width, 0.5});
    topLine->setBackgroundColor(ui::Color::rgb(224, 224, 224));
    bar->addSubview(topLine);
    auto divider = ui::make<ui::View>(ui::Rect{half, 10, 0.5, kMygoldsBottomBarHeight - 20});
    divider->setBackgroundColor(ui::Color::rgb(224, 224, 224));
    bar->addSubview(divider);
    view()->addSubview(bar);
}

std::shared_ptr<ui::Button> MygoldsViewController::bottomButton(const ui::Rect& frame,
                                                                const std::string& title,
                                                                const ui::Color& color, int tag) {
    auto button = ui::make<ui::Button>(ui::ButtonType::Custom, frame);
    button->setTitle(title);
    button->setTitleColor(color);
    button->setTag(tag);
    // The tag is bound as the handler's argument, so sellBtnClick can tell the two buttons apart
    // without seeing the sender.
    button->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&MygoldsViewController::sellBtnClick, tag));
    return button;
}

// --- Rows ---

int MygoldsViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(dataList.size());
}

double MygoldsViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return kMygoldsRowHeight * m_scale;
}

std::shared_ptr<ui::TableViewCell> MygoldsViewController::cellForRow(ui::TableView& tableView,
                                                                     const ui::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    auto cell = tableView.dequeueReusableCell("LifeTableViewCellId");
    if (!cell) cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "LifeTableViewCellId");
    // A reused cell still holds the labels of its former row, so they are removed before new ones
    // are added. The loop walks a copy because each removal changes the cell's own list.
    for (const auto& subview : std::vector(cell->contentView()->subviews()))
        subview->removeFromSuperview();
    cell->setBackgroundColor(ui::Color::whiteColor());
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    const double width = tableView.frame().width();
    const double s = m_scale;

    auto title = ui::make<ui::Label>(ui::Rect{15, 10 * s, width / 2, 20 * s});
    title->setText(dataList.at(row));
    title->setFont(ui::Font::systemFont(16 * s));
    title->setAdjustsFontSizeToFitWidth(true);
    cell->contentView()->addSubview(title);

    auto value = ui::make<ui::Label>(ui::Rect{15, 35 * s, width / 2, 26 * s});
    value->setText(figure(kRowKeys[row]));
    value->setFont(ui::Font::systemFont(20 * s));
    value->setTextColor(kHeaderRed);
    value->setAdjustsFontSizeToFitWidth(true);
    cell->contentView()->addSubview(value);

    // The frozen row has no screen behind it in didSelectRow, so it gets neither the hint nor the
    // arrow.
    if (indexPath.row != kFrozenRow) {
        auto detail = ui::make<ui::Label>(ui::Rect{width - 100, (kMygoldsRowHeight * s - 20) / 2, 70, 20});
        detail->setText("查看明细");
        detail->setFont(ui::Font::systemFont(14));
        detail->setTextColor(ui::Color{0.78, 0.78, 0.78});
        detail->setTextAlignment(ui::TextAlignment::Center);
        cell->contentView()->addSubview(detail);
        auto arrow = ui::make<ui::ImageView>(ui::Rect{width - 25, (kMygoldsRowHeight * s - 14) / 2, 7, 14});
        arrow->setImage(ui::Image::named("kuozhan@2x.png"));
        cell->contentView()->addSubview(arrow);
    }
    return cell;
}

void MygoldsViewController::didSelectRow(ui::TableView&, const ui::IndexPath& indexPath) {
    auto navigation = navigationController();
    if (!navigation) return;
    // Row 2 matches neither test, so a tap on it does nothing.
    if (indexPath.row == 0) navigation->pushViewController(ui::make<CurrentGoldViewController>(), true);
    if (indexPath.row == 1) navigation->pushViewController(ui::make<RegularGoldViewController>(), true);
}

// --- Entries ---

void MygoldsViewController::profitAllBtnClick() {
    if (auto navigation = navigationController())
        navigation->pushViewController(ui::make<TotalRevenueViewController>(), true);
}

// The order of checks decides the outcome: no price stops both buttons, buying then goes straight
// on, and only selling looks at the card.
void MygoldsViewController::sellBtnClick(int tag) {
    const UserInfo& info = UserInfo::shared();
    // An empty price is treated as having no network, so the user gets the toast and no screen
    // opens.
    if (info.m_nowGoldPrice.get().empty()) {
        UntitlyFile::showTosta(kNoNetworkToast, 1.0);
        return;
    }
    if (tag != kSellTag) {
        pushHidingTabBar(ui::make<YTBuyGoldViewController>());
        return;
    }
    if (!info.bank_card.value_or("").empty()) {
        auto sell = ui::make<SellGoldViewController>();
        // Handed over before the push, so the record is in place when the sell screen loads.
        sell->m_dic = m_dic;
        pushHidingTabBar(sell);
        return;
    }
    auto alert = ui::make<ui::AlertView>("提示", "至少买一笔黄金后才能卖金哦", baseSelf(), "取消",
                                         std::vector<std::string>{"现在就去买"});
    alert->setTag(kNoCardAlertTag);
    m_noCardAlert = alert;
    alert->show();
}

void MygoldsViewController::alertView(ui::AlertView& alert, int buttonIndex) {
    // Once the alert is gone, lock() yields null, which cannot equal the address of a live alert,
    // so answers of other alerts are ignored.
    if (&alert != m_noCardAlert.lock().get() || alert.tag() != kNoCardAlertTag) return;
    // Index 1 is the button that offers to buy; cancelling pushes nothing.
    if (buttonIndex == 1) pushHidingTabBar(ui::make<YTBuyGoldViewController>());
}

void MygoldsViewController::pushHidingTabBar(const std::shared_ptr<ui::ViewController>& screen) {
    // Has to be set before the push to take effect for it.
    screen->hidesBottomBarWhenPushed = true;
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}
