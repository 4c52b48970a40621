/*
 * Shows sample coupons on three pages, each a table inside one sideways paging scroll view, under
 * a row of three tab buttons. Tabs, tables and pages share one index from 0 to 2, which buttons
 * and tables carry in their tags. A tab tap recolours the buttons and slides the underline and the
 * pager to its page, while the table callbacks turn a table's tag back into the index to choose
 * the row count and the kind of sample.
 */
#include "trading/NewCouponViewController.h"

#include "trading/CouponTableViewCell.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"

namespace {

const ui::Color kNewCouponOrange = ui::Color::rgb(234, 110, 9);
const ui::Color kUnderline{0.99, 0.5, 0.04};
const char* const kTitles[] = {"未使用", "已使用", "已过期"};
const int kNewCouponRows[] = {3, 2, 3};

} // namespace

void NewCouponViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("优惠券");
    view()->setBackgroundColor(ui::Color{0.95, 0.96, 0.97});
    _initSubViews();
    pageWhich = 0;
}

void NewCouponViewController::_initSubViews() {
    const ui::Size screen = ui::DeviceProfile::current().screenSize;
    const double width = screen.width;
    auto me = std::static_pointer_cast<NewCouponViewController>(self());

    auto tabs = ui::make<ui::View>(ui::Rect{0, 0, width, 43});
    tabs->setBackgroundColor(ui::Color::whiteColor());
    view()->addSubview(tabs);
    for (int i = 0; i < 3; ++i) {
        auto button = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{i * width / 3, 0, width / 3, 40});
        button->setBackgroundColor(ui::Color::whiteColor());
        button->titleLabel()->setFont(ui::Font::systemFont(14));
        button->setTag(kFirstButtonTag + i);
        button->setTitle(kTitles[i]);
        // The pager starts at offset 0, so the first tab starts highlighted.
        button->setTitleColor(i == 0 ? kNewCouponOrange : ui::Color::black());
        // The button is its own sender; the action lives in it, so the reference never outlives it.
        button->addTarget(ui::ControlEvent::TouchUpInside,
                          bindAction(&NewCouponViewController::TopButtonAction, std::ref(*button)));
        tabs->addSubview(button);
        buttons.push_back(button);
    }
    // Occupies the 3 points between the 40-point buttons and the foot of the 43-point strip.
    followView = ui::make<ui::View>(ui::Rect{20, 40, width / 3 - 30, 3});
    followView->setBackgroundColor(kUnderline);
    tabs->addSubview(followView);

    scrollView = ui::make<ui::ScrollView>(ui::Rect{0, 53, width, screen.height - 64 - 43});
    scrollView->setBackgroundColor(ui::Color::clear());
    scrollView->pagingEnabled = true;
    scrollView->bounces = false;
    // The pager and the tables share one delegate, so the pager carries a tag of its own.
    scrollView->setTag(kPagerTag);
    scrollView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(me));
    // Three screens wide and no taller than the frame, so it scrolls sideways only: 1125 points on
    // a 375-point screen.
    scrollView->setContentSize({3 * width, scrollView->frame().height()});
    scrollView->showsHorizontalScrollIndicator = false;
    view()->addSubview(scrollView);
    for (int i = 0; i < 3; ++i) {
        auto table = ui::make<ui::TableView>(ui::Rect{i * width, 0, width, scrollView->frame().height()},
                                             ui::TableViewStyle::Plain);
        table->setTag(kFirstTableTag + i);
        table->setBackgroundColor(ui::Color::clear());
        table->setTableFooterView(ui::make<ui::View>());
        table->separatorStyle = ui::TableViewSeparatorStyle::None;
        table->setDelegate(me);
        table->setDataSource(me);
        scrollView->addSubview(table);
    }
}

void NewCouponViewController::TopButtonAction(ui::Button& button) {
    // Compares addresses, so just the tapped button turns orange and the others go back to black.
    for (const auto& each : buttons)
        each->setTitleColor(each.get() == &button ? kNewCouponOrange : ui::Color::black());
    const int index = button.tag() - kFirstButtonTag;
    const double width = ui::DeviceProfile::current().screenSize.width;
    auto follow = followView;
    auto pager = scrollView;
    // The block captures copies of the view pointers and not the controller, so it does not depend
    // on the controller's members when it runs.
    ui::Animation::animate(kMoveSeconds, [follow, pager, index, width] {
        const double x = (follow->frame().width() + 40) * index + 20;
        follow->setFrame({x, 40, width / 3 - 40, 3});
        // Page 2 on a 375-point screen lies at offset 750, where its table was placed.
        pager->setContentOffset({index * width, 0});
    });
}

int NewCouponViewController::numberOfRows(ui::TableView& tableView, int) {
    const int index = tableView.tag() - kFirstTableTag;
    // A tag outside the three tables gives an empty table and no read past the array.
    return index >= 0 && index < 3 ? kNewCouponRows[index] : 0;
}

double NewCouponViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return 108;
}

std::shared_ptr<ui::TableViewCell> NewCouponViewController::cellForRow(ui::TableView& tableView,
                                                                       const ui::IndexPath&) {
    // A table dequeues only its own cells, and all rows of one table show the same sample, so
    // nothing needs resetting.
    if (auto reused = tableView.dequeueReusableCell("couponCell")) return reused;
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "couponCell");
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->setBackgroundColor(ui::Color::clear());
    const int index = tableView.tag() - kFirstTableTag;
    const auto sample = index == 2   ? CouponTableViewCell::Sample::Expired
                        : index == 1 ? CouponTableViewCell::Sample::Used
                                     : CouponTableViewCell::Sample::Unused;
    CouponTableViewCell::addSampleViews(*cell->contentView(), sample, true);
    return cell;
}

// Tapping a coupon has no effect.
void NewCouponViewController::didSelectRow(ui::TableView&, const ui::IndexPath&) {}
