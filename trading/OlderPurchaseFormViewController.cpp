/*
 * Holds the layout and the running figures shared by forms where the amount is typed as money or
 * as grams. The limit helpers check or replace an amount; showSums, or showCouponDue with a
 * coupon, then writes the labels and totalPrice, which longBodyValues puts into the order. The
 * mode is asked for through buysByMoney in each calculation, so no second copy has to be kept in
 * step. addScrollView must run before addCouponRow, and the labels must exist before any figure is
 * shown or reset.
 */
#include "trading/OlderPurchaseFormViewController.h"

#include "core/GoldPriceView.h"
#include "trading/AmountInputFilter.h"
#include "trading/TradeCellViews.h"

#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TapGestureRecognizer.h"

void OlderPurchaseFormViewController::freeData() {
    zeroFigures();
    // Virtual, so a form that overrides it to clear more coupon state has that run on each reset
    // too.
    dropCoupon();
    setNextButtonActive(false);
}

bool OlderPurchaseFormViewController::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}

std::shared_ptr<ui::SegmentedControl>
OlderPurchaseFormViewController::addScrollView(double width, double height, const ui::Color& tint) {
    m_scrollView = ui::make<ui::ScrollView>(ui::Rect{0, 0, width, height});
    m_scrollView->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        bindGesture(&OlderPurchaseFormViewController::tapbackview)));
    view()->addSubview(m_scrollView);
    m_scrollView->addSubview(ui::make<GoldPriceView>());
    auto modeSwitch = makeModeSwitch(width, tint);
    m_scrollView->addSubview(modeSwitch);
    return modeSwitch;
}

void OlderPurchaseFormViewController::addBottomBar(double width, double top, const ui::Color& totalColor,
                                                   const ui::Color& activeColor) {
    // Stored before the button is built, because setNextButtonActive takes the active colour from
    // this field whenever an amount makes the button active.
    m_activeButtonColor = activeColor;
    auto bar = ui::make<ui::View>(ui::Rect{0, top, width, kBarHeight});
    bar->setBackgroundColor(ui::Color::whiteColor());
    allPrice = TradeCellViews::label({10, 15, 200, 20}, "总金额：0元", 0, totalColor);
    bar->addSubview(allPrice);
    nextBtn = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{width - 120, 0, 120, kBarHeight});
    nextBtn->setTitle("下一步");
    nextBtn->setTitleColor(ui::Color::whiteColor());
    setNextButtonActive(false);
    nextBtn->addTarget(ui::ControlEvent::TouchUpInside,
                       bindAction(&OlderPurchaseFormViewController::nextBtnPressed));
    bar->addSubview(nextBtn);
    view()->addSubview(bar);
}

void OlderPurchaseFormViewController::addCouponRow(double width, double top) {
    auto couponRow = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{0, top, width, 44});
    couponRow->setBackgroundColor(ui::Color::whiteColor());
    couponRow->addSubview(TradeCellViews::label({10, 10, 60, 24}, "优惠券", 0, ui::Color::darkGray()));
    couponNumlabel =
        TradeCellViews::rightLabel({width - 105, 10, 90, 24}, "请选择", 0, ui::Color::darkGray());
    couponRow->addSubview(couponNumlabel);
    couponRow->addTarget(ui::ControlEvent::TouchUpInside,
                         bindAction(&OlderPurchaseFormViewController::couponBtnPressed));
    m_scrollView->addSubview(couponRow);
}

void OlderPurchaseFormViewController::showModeCaptions() {
    const bool byMoney = buysByMoney();
    gLabel->setText(byMoney ? "金额" : "克重");
    glabel1->setText(byMoney ? "元" : "克");
    gtextfield->placeholder = byMoney ? "请输入购买金额" : "请输入购买克数";
    priceLabel->setText(byMoney ? "应付克重" : "预计金额");
    priceLabel1->setText(byMoney ? "克" : "元");
}

// Writes the start texts directly: going through showTotal would give "0.00" for both the total
// line and totalPrice.
void OlderPurchaseFormViewController::zeroFigures() {
    m_priceLabel->setText("0");
    CounterFee->setText("0");
    allPrice->setText("总金额：0元");
    totalPrice = "0";
}

void OlderPurchaseFormViewController::dropCoupon() {
    couponNumlabel->setText("请选择");
    // Without an id, longBodyValues sends an empty coupon text.
    couponId.reset();
}

// Changes the colour only. A grey button still calls nextBtnPressed, so that handler has to refuse
// an empty amount itself.
void OlderPurchaseFormViewController::setNextButtonActive(bool active) {
    nextBtn->setBackgroundColor(active ? m_activeButtonColor : ui::Color::lightGray());
}

void OlderPurchaseFormViewController::showTotal(const std::string& total) {
    allPrice->setText(Sums::totalLine(total));
    totalPrice = Sums::fixed(total, 2);
}

void OlderPurchaseFormViewController::showSums(const std::string& amount) {
    std::string base = amount;
    if (buysByMoney()) {
        // Grams are cut, never rounded up, so the estimate does not promise more than the money
        // buys: 1000 yuan at 480.5 is 2.08116… g and shows 2.081.
        m_priceLabel->setText(Sums::cut(Sums::divide(amount, nowPrice), 3));
    } else {
        // By weight the money is rounded before the fee is taken: 1.5 g at 480.55 is 720.825, so
        // 720.83; at a rate of 0.004 the fee is 2.89 and the total 723.72.
        base = Sums::up(Sums::multiply(amount, nowPrice), 2);
        m_priceLabel->setText(base);
    }
    const std::string fee = Sums::feeMoney(base, rate.value_or("0"));
    CounterFee->setText(fee);
    showTotal(Sums::add(base, fee));
}

// The estimate label keeps its value, since a coupon changes what is paid and not this figure.
// Rounding up still lifts a small fee: 1 × 0.004 becomes 0.01, and a due of 0 costs no fee.
void OlderPurchaseFormViewController::showCouponDue(const std::string& due) {
    const std::string fee = Sums::up(Sums::multiply(due, rate.value_or("0")), 2);
    CounterFee->setText(fee);
    showTotal(Sums::add(due, fee));
}

std::string OlderPurchaseFormViewController::amountText() const {
    // The field may not have been built yet; the empty text then counts as 0 in the sums.
    return gtextfield ? gtextfield->text() : std::string();
}

std::string OlderPurchaseFormViewController::purchaseGrams() const {
    return buysByMoney() ? Sums::cut(Sums::divide(amountText(), nowPrice), 3) : amountText();
}

std::string OlderPurchaseFormViewController::purchaseMoney() const {
    return buysByMoney() ? amountText() : Sums::up(Sums::multiply(amountText(), nowPrice), 2);
}

// The field is set before amountReplaced runs, so that helpers reading amountText see the new
// amount. The result is always false, which a text field callback can return as it is to reject
// the typed edit.
bool OlderPurchaseFormViewController::replaceInput(const std::string& text, const std::string& message) {
    gtextfield->setText(text);
    amountReplaced(text);
    if (!message.empty()) toast(message);
    return false;
}

bool OlderPurchaseFormViewController::replacedMoneyOutsideLimits(const std::string& amount) {
    const std::string least = Sums::divide(nowPrice, "1000");
    if (Sums::compare(amount, least) < 0)
        replaceInput(Sums::up(least, 2), "");
    else if (Sums::compare(amount, kMostYuan) > 0)
        replaceInput(kMostYuan, kMostMessage);
    else
        return false;
    return true;
}

// Compares the unrounded product without the fee; exactly a million yuan is still allowed.
bool OlderPurchaseFormViewController::weightAboveMost(const std::string& grams) const {
    return Sums::compare(Sums::multiply(grams, nowPrice), kMostYuan) > 0;
}

std::string OlderPurchaseFormViewController::mostGrams() const {
    // Cutting keeps the result within the cap: at 480.55 it gives 2080.948 g, while 2080.949 g
    // would already cost about 1000000.04.
    return Sums::cut(Sums::divide(kMostYuan, nowPrice), 3);
}

// With 3 decimals, "1.25" turning into "1.250" is a repeat, but "1.251" is not. An empty old text
// is excluded because it reads as 0 and would otherwise equal "0.000".
bool OlderPurchaseFormViewController::repeatsLastDecimal(const std::string& old, const std::string& result,
                                                         int decimals) {
    return !old.empty() && AmountInputFilter::decimalPlaces(result) == std::size_t(decimals) &&
           Sums::compare(result, old) == 0;
}

void OlderPurchaseFormViewController::openCouponPicker(const std::string& productType,
                                                       const std::string& productId) {
    if (!Sums::isPositive(amountText())) return askForPurchase();
    pushCouponPicker({{"productType", productType},
                      {"productId", productId},
                      {"goldPrice", nowPrice},
                      {"weight", purchaseGrams()},
                      {"money", purchaseMoney()}});
}

bool OlderPurchaseFormViewController::refuseEmptyAmount() const {
    return refuseWhen(!Sums::isPositive(amountText()), "请输入数值");
}

bool OlderPurchaseFormViewController::refuseWithoutRate() const {
    return refuseWhen(!hasRate(), "当前网络不稳定请稍候再试");
}

// The money before fee and coupon goes into originalPrice, the total shown into money. Gold
// amounts, product id and product text stay empty for the form to fill in before the body is
// built.
OrderRegistrationBody::LongBodyValues
OlderPurchaseFormViewController::longBodyValues(const std::string& buyType) const {
    OrderRegistrationBody::LongBodyValues values;
    values.buyType = buyType;
    values.goldPrice = nowPrice;
    values.originalPrice = purchaseMoney();
    values.money = totalPrice;
    values.couponId = couponId.value_or("");
    values.sxfRate = rate.value_or("");
    return values;
}
