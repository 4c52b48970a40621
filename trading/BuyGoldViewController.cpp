/*
 * Runs the purchase form for current gold, where the customer types either grams or yuan and sees
 * the other as an estimate. Loading takes the gold price, builds the views, then requests the fee
 * rate and makes the gate. Each edit is judged by the text it would produce, and an accepted one
 * recalculates the sums before the field itself changes. A chosen coupon replaces the estimate
 * until the next recalculation of a positive amount. The order is finally built from the same
 * fields and labels the customer sees.
 */
#include "trading/BuyGoldViewController.h"

#include "core/InputHelper.h"
#include "core/UserInfo.h"
#include "trading/AmountInputFilter.h"
#include "trading/CouponModel.h"
#include "trading/OrderRegistration.h"
#include "trading/TradeCellViews.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

void BuyGoldViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // The sums below use this stored price, not a fresh reading, so it has to be set before the
    // first edit.
    nowPrice = UserInfo::shared().m_nowGoldPrice.get();
    initUI();
    setTitle("买入活期金");
    getData();
    makeGate();
}

void BuyGoldViewController::initUI() {
    const ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    const double width = frame.width();
    const double barTop = frame.height() - 44 - kBarHeight;
    _segCtr = addScrollView(width, barTop, ui::Color{0.204, 0.192, 0.314});
    m_scrollView->setContentSize({width, barTop});
    addBottomBar(width, barTop, ui::Color::lightGray(), ui::Color{0.918, 0.431, 0.035});
    addForm(width);
    // The coupon row starts 10 points below the three form rows, and the badge 10 points below the
    // coupon row, so a change in the number of rows moves both.
    const double couponTop = kFormTop + 3 * kRowHeight + 10;
    addCouponRow(width, couponTop);
    addYieldBadge(width, couponTop + kRowHeight + 10);
}

// Three rows with hairlines between them: the amount field, the estimate and the fee.
void BuyGoldViewController::addForm(double width) {
    auto form = ui::make<ui::View>(ui::Rect{0, kFormTop, width, 3 * kRowHeight});
    form->setBackgroundColor(ui::Color::whiteColor());
    for (double y : {44.0, 88.0}) {
        auto line = ui::make<ui::View>(ui::Rect{10, y, width - 10, 0.5});
        line->setBackgroundColor(ui::Color::white(0.914));
        form->addSubview(line);
    }
    gLabel = TradeCellViews::label({10, 10, 60, 24}, "克重", 0, textColor());
    gtextfield = ui::make<ui::TextField>(ui::Rect{100, 10, width - 140, 24});
    gtextfield->placeholder = "请输入购买克数";
    gtextfield->returnKeyType = ui::ReturnKeyType::Done;
    gtextfield->keyboardType = ui::KeyboardType::DecimalPad;
    // Routes each edit of the field to textFieldShouldChangeCharacters below, where the limits and
    // sums are applied.
    gtextfield->setDelegate(std::static_pointer_cast<BuyGoldViewController>(self()));
    InputHelper::sharedInputHelper().setupValidationType(0, gtextfield);
    glabel1 = TradeCellViews::label({width - 31, 10, 24, 24}, "克", 0, textColor());
    priceLabel = TradeCellViews::label({10, 54, 100, 24}, "预计金额", 0, textColor());
    m_priceLabel = TradeCellViews::label({100, 54, 100, 24}, "0", 0, textColor());
    priceLabel1 = TradeCellViews::label({width - 31, 54, 24, 24}, "元", 0, textColor());
    CounterFee = TradeCellViews::label({100, 99, 100, 24}, "0", 0, textColor());
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>{
             gLabel, gtextfield, glabel1, priceLabel, m_priceLabel, priceLabel1,
             TradeCellViews::label({10, 99, 60, 24}, "手续费", 0, textColor()), CounterFee,
             TradeCellViews::rightLabel({width - 64, 99, 50, 24}, "元", 0, textColor())})
        form->addSubview(view);
    m_scrollView->addSubview(form);
}

void BuyGoldViewController::addYieldBadge(double width, double top) {
    auto badge = ui::make<ui::ImageView>(ui::Rect{(width - 130) / 2, top, 140, 90});
    badge->setImage(ui::Image::named("年化收益背景"));
    badge->addSubview(TradeCellViews::label(
        {10, 32, 100, 26}, UserInfo::shared().m_gold_active_profit.value_or(""), 25, ui::Color::redColor()));
    m_scrollView->addSubview(badge);
}

// A failed rate request is sent again, a bounded number of times, while the screen lives.
void BuyGoldViewController::getData() {
    requestRate("activeG", true, kRateAttempts);
}

// The mode's captions, the field emptied and the sums zeroed; the button keeps its colour.
void BuyGoldViewController::segAction() {
    showModeCaptions();
    gtextfield->setText("");
    zeroFigures();
    dropCoupon();
}

// Returning true lets the field carry out the edit itself, false leaves its text alone. While this
// runs the field still holds the old text, so the sums must be given the resulting text, not the
// field's.
bool BuyGoldViewController::textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                                            const std::string& replacement) {
    const int decimals = buysByMoney() ? 2 : 3;
    // The empty maximum leaves the filter to judge only shape and decimals. The upper limits come
    // further down, because exceeding the weight limit replaces the input with a message instead
    // of refusing it silently.
    std::optional<std::string> result =
        AmountInputFilter::apply(field.text(), range, replacement, {decimals, ""});
    if (!result) return false;
    // A zero such as "0." clears the figures but is still accepted, since "0.5" can only be typed
    // by way of it.
    if (!Sums::isPositive(*result)) {
        freeData();
        return true;
    }
    // A deletion is taken as it comes, without the limits of typing, so the field empties key by key.
    if (replacement.empty()) {
        CalculationData(*result);
        return true;
    }
    if (repeatsLastDecimal(field.text(), *result, decimals)) return false;
    if (buysByMoney()) {
        if (replacedMoneyOutsideLimits(*result)) return false;
    } else if (weightAboveMost(*result)) {
        // Too many grams are replaced by the most allowed, written with three decimals like typed
        // weights.
        return replaceInput(Sums::fixed(mostGrams(), 3), kMostMessage);
    }
    CalculationData(*result);
    return true;
}

// The sums of the amount; every recalculation drops a chosen coupon.
void BuyGoldViewController::CalculationData(const std::string& input) {
    setNextButtonActive(false);
    if (!input.empty()) {
        // An amount of zero stops here with the button already switched off.
        if (!Sums::isPositive(input)) return;
        setNextButtonActive(true);
        showSums(input);
    }
    dropCoupon();
}

void BuyGoldViewController::couponBtnPressed() {
    openCouponPicker("1", "");
}

void BuyGoldViewController::selectCouponWithModel(const std::shared_ptr<CouponModel>& model) {
    if (!model) return;
    const std::string cId = model->cId.value_or("");
    // An unset id counts as cancelled too, because value_or has turned it into empty text.
    if (cId.empty()) {
        // The picker's "取消": the sums without a coupon.
        return CalculationData(amountText());
    }
    // CalculationData must not be called from here on, as it would drop the coupon just chosen.
    couponId = cId;
    couponNumlabel->setText(model->couponType.value_or("") == "3" ? Sums::discountText(*model)
                                                                  : Sums::amountText(*model));
    const std::string due = model->realValue.value_or("0");
    // The estimate is in the unit the customer did not type: 571 yuan due at a price of 285.5
    // shows as 2 grams when buying by money, and as the 571 yuan when buying by weight.
    m_priceLabel->setText(buysByMoney() ? Sums::cut(Sums::divide(due, nowPrice), 3) : Sums::up(due, 2));
    showCouponDue(due);
}

void BuyGoldViewController::nextBtnPressed() {
    if (refuseEmptyAmount()) return;
    runGate();
}

void BuyGoldViewController::buyGoldRequest() {
    // The body needs the fee rate: without it no order is sent.
    if (refuseWithoutRate()) return;
    OrderRegistrationBody::LongBodyValues values = longBodyValues("1");
    // The order wants grams in both modes. When buying by money they stand in the estimate label,
    // so that label is order data and must hold nothing but the number.
    values.goldNum = buysByMoney() ? m_priceLabel->text() : amountText();
    values.productText = OrderRegistrationBody::kOlderCurrentGoldProduct;
    nlohmann::json body = OrderRegistrationBody::longBody(values);
    // Set after the body is built, so the key is present and empty whatever longBody put there.
    body["productNum"] = "";
    OrderRegistration::registerLongBodyOrder(*this, body);
}

void BuyGoldViewController::tapbackview() {
    view()->endEditing(true);
}
