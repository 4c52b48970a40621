/*
 * Gives a screen its shared look as it loads: background, navigation bar colours and a back button
 * that pops the screen. `viewDidLoad` drives this through `applyNavigationBarLook` and
 * `installBackButton`; the table and line helpers wait for a screen to call them.
 */
#include "core/BaseViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace {

constexpr double kTitleFontSize = 18;
const ui::Rect kBackItemFrame{0, 0, 80, 40};
// The button spans x from -30 to 60 inside the 80-wide holder, which puts its centre at 15 instead
// of 40.
const ui::Rect kBackButtonFrame{-30, 0, 90, 40};

} // namespace

ui::Color BaseViewController::tintColor() {
    return ui::Color::rgb(234, 110, 9);
}

ui::Color BaseViewController::backgroundColor() {
    return ui::Color::rgb(242, 242, 247);
}

void BaseViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    applyNavigationBarLook();
    edgesForExtendedLayout = ui::EdgeNone;
    view()->setBackgroundColor(backgroundColor());
    installBackButton();
}

void BaseViewController::applyNavigationBarLook() {
    auto navigation = navigationController();
    // A screen outside a navigation controller has no bar to style, and the rest of the loading
    // goes on.
    if (!navigation) return;
    const auto& bar = navigation->navigationBar();
    bar->setTintColor(tintColor());
    bar->barTintColor = ui::Color::whiteColor();
    bar->setTitleTextAttributes(ui::Font::boldSystemFont(kTitleFontSize), ui::Color::black());
}

void BaseViewController::installBackButton() {
    auto holder = ui::make<ui::View>(kBackItemFrame);
    holder->setBackgroundColor(ui::Color::clear());
    auto button = ui::make<ui::Button>(ui::ButtonType::Custom, kBackButtonFrame);
    button->setImage(ui::Image::named("返回"));
    // The method is virtual, so a subclass that overrides `backBtnPressed` gets the tap without
    // installing its own button.
    button->addTarget(ui::ControlEvent::TouchUpInside, bindAction(&BaseViewController::backBtnPressed));
    holder->addSubview(button);
    navigationItem().setLeftBarButtonItem(ui::BarButtonItem::withCustomView(holder));
}

void BaseViewController::backBtnPressed() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

// Replaces whatever header and footer the table has, so a screen with its own must set them after
// this call.
void BaseViewController::setExtraCellLineHidden(const std::shared_ptr<ui::TableView>& tableView) {
    if (!tableView) return;
    auto empty = ui::make<ui::View>();
    empty->setBackgroundColor(ui::Color::clear());
    tableView->setTableHeaderView(empty);
    tableView->setTableFooterView(empty);
}

void BaseViewController::addLineView(const ui::Rect& frame) {
    auto line = ui::make<ui::View>(frame);
    line->setBackgroundColor(ui::Color::rgb(211, 211, 211));
    view()->addSubview(line);
}
