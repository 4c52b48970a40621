/*
 * Shows four gram figures from one record and three buttons that push further screens. viewDidLoad
 * runs everything: addFigure places a caption with its value and returns the value label, while
 * addButton ties a title to a member function. The record in m_dic has to be set before the view
 * loads, since the figures are read from it there and not again.
 */
#include "trading/MyGoldViewController.h"

#include "core/AnswerFields.h"
#include "trading/CurrentGoldViewController.h"
#include "trading/RegularGoldViewController.h"
#include "trading/TotalRevenueViewController.h"

#include "platform/decimal/Decimal.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace {

constexpr int kDecimals = 4;

} // namespace

// Down and Up are taken as directions on the number line, so the mode switches with the sign:
// 1.23456 becomes "1.2345克" and -1.23456 becomes "-1.2345克". Parsing to a decimal keeps binary
// fractions from disturbing the last digit.
std::string MyGoldViewController::figureText(const nlohmann::json& record, const char* key) {
    const decimal::Decimal value = decimal::Decimal::parse(AnswerFields::text(record, key));
    // Caught before rounding, so a text that is no number does not reach the label as NaN.
    if (value.isNaN()) return "0克";
    // Cut towards zero at four decimals, written without trailing zeros.
    const decimal::RoundingMode towardsZero =
        value.sign() < 0 ? decimal::RoundingMode::Up : decimal::RoundingMode::Down;
    return value.rounded(kDecimals, towardsZero).toString() + "克";
}

void MyGoldViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("我的黄金");
    m_totalLabel = addFigure(20, "总克重", "gold_all");
    currentLabel = addFigure(70, "活期金", "gold_active");
    m_regularLabel = addFigure(120, "定期金", "gold_solid");
    m_revemueLabel = addFigure(170, "累计收益", "profit_all");
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    // Three buttons share the width left by four 10-point gaps: at 340 points each is 100 wide,
    // starting at 10, 120 and 230.
    const double third = (width - 40) / 3;
    addButton(10, 230, third, "活期金明细", &MyGoldViewController::CurrentGoldPressed);
    addButton(20 + third, 230, third, "累计收益", &MyGoldViewController::TotalRevenuePressed);
    addButton(30 + 2 * third, 230, third, "定期金", &MyGoldViewController::RegularGoldPressed);
}

std::shared_ptr<ui::Label> MyGoldViewController::addFigure(double y, const std::string& caption,
                                                           const char* key) {
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    auto title = ui::make<ui::Label>(ui::Rect{15, y, 100, 20});
    title->setText(caption);
    title->setFont(ui::Font::systemFont(15));
    view()->addSubview(title);
    // Fills the right half and ends 15 points from the edge, mirroring the caption's left margin.
    auto figure = ui::make<ui::Label>(ui::Rect{width / 2, y, width / 2 - 15, 20});
    figure->setText(figureText(m_dic, key));
    figure->setFont(ui::Font::systemFont(16));
    figure->setTextColor(ui::Color::rgb(234, 110, 9));
    figure->setTextAlignment(ui::TextAlignment::Right);
    view()->addSubview(figure);
    return figure;
}

void MyGoldViewController::addButton(double x, double y, double width, const std::string& title,
                                     void (MyGoldViewController::*action)()) {
    auto button = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{x, y, width, 40});
    button->setTitle(title);
    button->setTitleColor(ui::Color::whiteColor());
    button->setBackgroundImage(ui::Image::named("退出登录"));
    button->addTarget(ui::ControlEvent::TouchUpInside, bindAction(action));
    view()->addSubview(button);
}

void MyGoldViewController::CurrentGoldPressed() {
    // A screen outside a navigation stack ignores the tap.
    if (auto navigation = navigationController())
        navigation->pushViewController(ui::make<CurrentGoldViewController>(), true);
}

void MyGoldViewController::TotalRevenuePressed() {
    if (auto navigation = navigationController())
        navigation->pushViewController(ui::make<TotalRevenueViewController>(), true);
}

void MyGoldViewController::RegularGoldPressed() {
    if (auto navigation = navigationController())
        navigation->pushViewController(ui::make<RegularGoldViewController>(), true);
}
