/*
 * Lays out an account summary whose titles and figures are constants; it sends no request.
 * viewDidLoad builds a grouped table with two buttons beneath it, and the table then asks the
 * data-source methods for its parts. Each of the four sections shows its title and figure in its
 * header view, and the first three also have one detail row. Taps on the headers of sections 1 and
 * 2, and on the button laid over each row, end in push.
 */
#include "account/MyAccountViewController.h"

#include "trading/CurrentGoldViewController.h"
#include "trading/DingqiViewController.h"
#include "trading/TotalRevenueViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr double kBottomButtonHeight = 45;
constexpr double kMyAccountNavigationBarHeight = 44;
constexpr double kMyAccountHeaderHeight = 45;
constexpr double kMyAccountRowHeight = 65;
constexpr int kSections = 4;

struct SampleSection {
    const char* title;
    const char* image;
    const char* figure;
};
// Indexed by section number, so the order here is the order on the screen. kSections gives both
// the array size and the table's section count, which keeps the two equal.
constexpr SampleSection kSamples[kSections] = {{"我的黄金(克)", "dmv_wodehuangjinImage", "18.0000"},
                                               {"活期金(克)", "", "5.0000"},
                                               {"定期金(克)", "", "5.0000"},
                                               {"我的现金(元)", "dmv_xianjinImage", "18.0000"}};

std::shared_ptr<ui::Label> myAccountLabel(const ui::Rect& frame, const std::string& text,
                                          ui::TextAlignment alignment) {
    auto l = ui::make<ui::Label>(frame);
    l->setFont(ui::Font::systemFont(14));
    l->setTextAlignment(alignment);
    l->setText(text);
    return l;
}

} // namespace

void MyAccountViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("我的账户");
    view()->setBackgroundColor(ui::Color::rgb(243, 245, 247));
    ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    double width = frame.width();
    // With an application frame 647 high the table gets 647 - 44 - 45 = 558, and the two buttons
    // fill 558 to 603.
    double tableHeight = frame.height() - kMyAccountNavigationBarHeight - kBottomButtonHeight;
    tableView = ui::make<ui::TableView>(ui::Rect{0, 0, width, tableHeight}, ui::TableViewStyle::Grouped);
    tableView->separatorStyle = ui::TableViewSeparatorStyle::None;
    tableView->showsVerticalScrollIndicator = false;
    // The cast is unchecked and relies on self() returning this very object.
    auto me = std::static_pointer_cast<MyAccountViewController>(self());
    tableView->setDataSource(me);
    tableView->setDelegate(me);
    view()->addSubview(tableView);

    auto topUp = ui::make<ui::Button>(ui::ButtonType::Custom,
                                      ui::Rect{0, tableHeight, width / 2, kBottomButtonHeight});
    topUp->setTitle(std::string("充值"));
    topUp->setTitleColor(ui::Color::whiteColor());
    topUp->setBackgroundColor(BaseViewController::tintColor());
    view()->addSubview(topUp);
    auto withdraw = ui::make<ui::Button>(ui::ButtonType::Custom,
                                         ui::Rect{width / 2, tableHeight, width / 2, kBottomButtonHeight});
    withdraw->setTitle(std::string("提现"));
    withdraw->setTitleColor(ui::Color::whiteColor());
    withdraw->setBackgroundColor(ui::Color::redColor());
    view()->addSubview(withdraw);
}

int MyAccountViewController::numberOfSections(ui::TableView&) {
    return kSections;
}

int MyAccountViewController::numberOfRows(ui::TableView&, int section) {
    // The last section, the cash one, shows its header alone.
    return section < 3 ? 1 : 0;
}

double MyAccountViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return kMyAccountRowHeight;
}

double MyAccountViewController::heightForHeader(ui::TableView&, int) {
    return kMyAccountHeaderHeight;
}

double MyAccountViewController::heightForFooter(ui::TableView&, int section) {
    // The 20-point footer after section 2 sets the gold sections apart from the cash section.
    return section == 2 ? 20 : 1;
}

std::shared_ptr<ui::View> MyAccountViewController::viewForHeader(ui::TableView& table, int section) {
    // An index of 4 or more falls back to the first sample instead of reading past the array.
    const SampleSection& sample = kSamples[section < kSections ? section : 0];
    double width = table.frame().width();
    auto header = ui::make<ui::View>(ui::Rect{0, 0, width, kMyAccountHeaderHeight});
    header->setBackgroundColor(ui::Color::whiteColor());
    double textLeft = 15;
    // Tests the name's first character, so a name without characters means no image. With an image
    // the title starts at 45: 15 of margin, 20 of image and a gap of 10.
    if (*sample.image) {
        auto image = ui::make<ui::ImageView>(ui::Rect{15, 12.5, 20, 20});
        image->setImage(ui::Image::named(sample.image));
        header->addSubview(image);
        textLeft = 45;
    }
    header->addSubview(
        myAccountLabel({textLeft, 0, 150, kMyAccountHeaderHeight}, sample.title, ui::TextAlignment::Left));
    // The figure ends 15 points from the right edge: at width 375 its label runs from 210 to 360.
    header->addSubview(myAccountLabel({width - 165, 0, 150, kMyAccountHeaderHeight}, sample.figure,
                                      ui::TextAlignment::Right));
    // The section number is bound into the gesture, so one handler serves both headers.
    if (section == 1 || section == 2) {
        header->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
            bindGesture(&MyAccountViewController::sectionHeaderTapped, section)));
    }
    return header;
}

std::shared_ptr<ui::TableViewCell> MyAccountViewController::cellForRow(ui::TableView& table,
                                                                       const ui::IndexPath& indexPath) {
    double width = table.frame().width();
    auto cell = ui::make<ui::TableViewCell>();
    auto content = cell->contentView();
    double half = width / 2;
    content->addSubview(myAccountLabel({0, 10, half, 20}, "持仓盈亏(元)", ui::TextAlignment::Center));
    content->addSubview(myAccountLabel({0, 35, half, 20}, "+268.46", ui::TextAlignment::Center));
    content->addSubview(myAccountLabel({half, 10, half, 20}, "累计收益(克)", ui::TextAlignment::Center));
    content->addSubview(myAccountLabel({half, 35, half, 20}, "0.987", ui::TextAlignment::Center));
    if (indexPath.section == 0) {
        auto expand = ui::make<ui::ImageView>(ui::Rect{width - 20, 25, 7, 14});
        expand->setImage(ui::Image::named("dmv_kuozhan"));
        content->addSubview(expand);
    }
    // The clear button covers the whole row and is added last, so it lies above the labels and
    // takes the touch; the tap goes to overviewTapped.
    auto over = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{0, 0, width, kMyAccountRowHeight});
    over->setBackgroundColor(ui::Color::clear());
    over->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&MyAccountViewController::overviewTapped));
    content->addSubview(over);
    return cell;
}

void MyAccountViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRow(indexPath, true);
}

// viewForHeader binds this to sections 1 and 2 only, so the else branch stands for section 2.
void MyAccountViewController::sectionHeaderTapped(int section) {
    if (section == 1)
        push(ui::make<CurrentGoldViewController>());
    else
        push(ui::make<DingqiViewController>());
}

void MyAccountViewController::overviewTapped() {
    push(ui::make<TotalRevenueViewController>());
}

// Without a navigation controller nothing is pushed.
void MyAccountViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}
