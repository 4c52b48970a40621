/*
 * Runs the purchase form for one fixed-term product, where current gold already held can pay for
 * part and a coupon can lower the price. Two text fields share this controller as delegate and are
 * told apart by tag. Changing the amount forgets the current gold and the coupon, choosing a
 * coupon forgets the current gold, and changing the current gold keeps the coupon in the sums.
 * While a coupon is chosen, realValue holds its money due, and the calculations pick their formula
 * by whether it is set. The opener must have set the product and the grams on sale first.
 */
#include "trading/BuyRegularGoldViewController.h"

#include "core/UserInfo.h"
#include "trading/AmountInputFilter.h"
#include "trading/CouponModel.h"
#include "trading/OrderRegistration.h"
#include "trading/TradeCellViews.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ScrollView.h"

void BuyRegularGoldViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("买入定期金");
    nowPrice = UserInfo::shared().m_nowGoldPrice.get();
    totalPrice = "0";
    initUI();
    getRateRequest();
    makeGate();
}

void BuyRegularGoldViewController::initUI() {
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    const double barTop = view()->frame().height() - 64 - kBarHeight;
    segCtr = addScrollView(width, barTop, ui::Color::rgb(52, 49, 80));
    addPanel(width);
    addCouponRow(width, kFormTop + 4 * kRowHeight + 10);
    addBottomBar(width, barTop, textColor(), ui::Color::rgb(234, 110, 9));
}

// Four rows: the amount field, the current gold used, the estimate and the fee.
void BuyRegularGoldViewController::addPanel(double width) {
    auto panel = ui::make<ui::View>(ui::Rect{0, kFormTop, width, 4 * kRowHeight});
    panel->setBackgroundColor(ui::Color::whiteColor());
    m_scrollView->addSubview(panel);
    // Caption, field and value of one row line up because each derives its y from the same index.
    // The pair is returned so that rows 0 and 2 can keep their labels in members; rows 1 and 3
    // ignore it.
    auto row = [&](int index, const std::string& caption, const std::string& unit) {
        const double y = index * kRowHeight + 10;
        auto name = TradeCellViews::label({10, y, 90, 24}, caption, 0, textColor());
        auto unitLabel = TradeCellViews::label({width - 31, y, 24, 24}, unit, 0, textColor());
        panel->addSubview(name);
        panel->addSubview(unitLabel);
        return std::make_pair(name, unitLabel);
    };
    auto field = [&](int index, int tag, const std::string& placeholder) {
        auto made = ui::make<ui::TextField>(ui::Rect{100, index * kRowHeight + 10, width - 140, 24});
        made->placeholder = placeholder;
        made->keyboardType = ui::KeyboardType::DecimalPad;
        // The delegate methods tell the two fields apart by this tag alone.
        made->setTag(tag);
        made->setDelegate(std::static_pointer_cast<BuyRegularGoldViewController>(self()));
        panel->addSubview(made);
        return made;
    };
    auto value = [&](int index) {
        auto made =
            TradeCellViews::label({100, index * kRowHeight + 10, width - 140, 24}, "0", 0, textColor());
        panel->addSubview(made);
        return made;
    };
    std::tie(gLabel, glabel1) = row(0, "克重", "克");
    gtextfield = field(0, kAmountFieldTag, "请输入购买克数");
    row(1, "活期金抵用", "克");
    // The balance in the placeholder is read once, when the panel is built, whereas the checks
    // below call balance() afresh.
    currenttextfield = field(1, kCurrentGoldFieldTag, "您有" + balance() + "g活期金可用");
    std::tie(priceLabel, priceLabel1) = row(2, "预计金额", "元");
    m_priceLabel = value(2);
    row(3, "手续费", "元");
    CounterFee = value(3);
}

// A failed rate request is sent again at once, a bounded number of times.
void BuyRegularGoldViewController::getRateRequest() {
    requestRate("solidG", false, kRateAttempts);
}

// Gives "0" for a missing or empty holding, so the decimal comparisons get a number.
std::string BuyRegularGoldViewController::balance() const {
    const std::string held = UserInfo::shared().m_gold_active.value_or("");
    return held.empty() ? "0" : held;
}

void BuyRegularGoldViewController::segAction() {
    showModeCaptions();
    gtextfield->setText("");
    freeData();
}

// The reset also empties the current gold used.
void BuyRegularGoldViewController::freeData() {
    currenttextfield->setText("");
    OlderPurchaseFormViewController::freeData();
}

// Back to no coupon also forgets the coupon's money due.
void BuyRegularGoldViewController::dropCoupon() {
    OlderPurchaseFormViewController::dropCoupon();
    // Left set, it would price the next amount at the old coupon's sum.
    realValue.reset();
}

bool BuyRegularGoldViewController::textFieldShouldBeginEditing(ui::TextField& field) {
    // The current gold is bounded by the grams being bought, so its field opens only once there is
    // a positive amount. The amount field can be edited at any time.
    if (field.tag() != kCurrentGoldFieldTag || Sums::isPositive(amountText())) return true;
    toast("请先确定购买黄金克数");
    return false;
}

bool BuyRegularGoldViewController::textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                                                   const std::string& replacement) {
    const bool amount = field.tag() == kAmountFieldTag;
    // Current gold is grams in both modes and so takes three decimals: when buying by money
    // "1.234" passes there but is refused in the amount field.
    const int decimals = amount && buysByMoney() ? 2 : 3;
    std::optional<std::string> result =
        AmountInputFilter::apply(field.text(), range, replacement, {decimals, ""});
    if (!result) return false;
    const bool insertion = !replacement.empty();
    if (insertion && repeatsLastDecimal(field.text(), *result, decimals)) return false;
    return amount ? amountChanged(*result, insertion) : currentGoldChanged(*result, insertion);
}

bool BuyRegularGoldViewController::amountChanged(const std::string& result, bool insertion) {
    if (!Sums::isPositive(result)) {
        freeData();
        return true;
    }
    // A deletion is taken as it comes, without the limits of typing, so the field empties key by key.
    if (!insertion) {
        calculateFromAmount(result);
        return true;
    }
    if (buysByMoney()) {
        if (replacedMoneyOutsideLimits(result)) return false;
        // The stock is in grams, so it is turned into money for the comparison: with 10 g on sale
        // at 285.5 the limit is 2855 yuan, and a typed 2856 is replaced by it.
        const std::string most = Sums::multiply(m_CanSaleNum, nowPrice);
        if (Sums::compare(result, most) > 0)
            return replaceInput(Sums::fixed(Sums::cut(most, 2), 2), "您已超过当前可售额度");
    } else {
        if (weightAboveMost(result)) return replaceInput(mostGrams(), kMostMessage);
        if (Sums::compare(result, m_CanSaleNum) > 0)
            return replaceInput(Sums::fixed(Sums::cut(m_CanSaleNum, 3), 3), "您已超过当前可售额度");
    }
    calculateFromAmount(result);
    return true;
}

bool BuyRegularGoldViewController::currentGoldChanged(const std::string& result, bool insertion) {
    if (result.empty()) {
        // The amount field is not the one being edited here, so its text is current and can be
        // read directly.
        calculateWithoutCurrentGold(amountText());
        return true;
    }
    // Only typing is stopped for lack of current gold; a deletion goes on, so the field can still
    // be emptied.
    if (insertion && !Sums::isPositive(balance())) {
        toast("当前暂无可用活期金");
        return false;
    }
    if (!Sums::isPositive(result)) {
        // A typed zero is taken as it is; a deletion down to zero ("0.") is reckoned as no current gold.
        if (!insertion) calculateFromCurrentGold(result);
        return true;
    }
    // The bound is the least of the balance, the grams being bought and the grams the coupon's
    // money due would buy. With 12.3456 g held, 5 g bought and 571 yuan due at 285.5, the coupon
    // allows 2 g, so a typed 3 becomes 2.
    std::string bound = balance();
    if (Sums::compare(purchaseGrams(), bound) < 0) bound = purchaseGrams();
    if (realValue) {
        const std::string couponGrams = Sums::fixed(Sums::divide(*realValue, nowPrice), 3);
        if (Sums::compare(couponGrams, bound) < 0) bound = couponGrams;
    }
    if (Sums::compare(result, bound) > 0) {
        currenttextfield->setText(bound);
        calculateFromCurrentGold(bound);
        // The bound is already in the field; returning true would let the original edit be applied
        // as well.
        return false;
    }
    calculateFromCurrentGold(result);
    return true;
}

void BuyRegularGoldViewController::calculateFromAmount(const std::string& amount) {
    currenttextfield->setText("");
    // Has to come before the calculation below, which would otherwise find realValue set and show
    // the old coupon's sum instead of the new amount's.
    dropCoupon();
    if (!Sums::isPositive(amount)) return;
    setNextButtonActive(true);
    calculateWithoutCurrentGold(amount);
}

// The figures without current gold: from the amount (the field's text, or the text an edit is about to
// give it), or from the coupon's money due when one is chosen.
void BuyRegularGoldViewController::calculateWithoutCurrentGold(const std::string& amount) {
    if (realValue) {
        m_priceLabel->setText(buysByMoney() ? Sums::cut(Sums::divide(*realValue, nowPrice), 3) : *realValue);
        return showCouponDue(*realValue);
    }
    if (Sums::isPositive(amount)) showSums(amount);
}

void BuyRegularGoldViewController::calculateFromCurrentGold(const std::string& usedText) {
    std::string used = usedText;
    if (Sums::compare(used, balance()) > 0) {
        toast("您最多可用活期金为" + balance());
        used = balance();
        currenttextfield->setText(used);
    }
    const std::string amount = amountText();
    const bool byMoney = buysByMoney();
    // When buying by money, the figures are zeroed only if the gold used is worth more than the
    // amount: 2 g at 285.5 against 571 yuan still goes on to the sums. By weight, equal grams
    // already stop here, and the coupon goes too.
    if (byMoney && (amount.empty() || Sums::compare(Sums::multiply(used, nowPrice), amount) > 0))
        return zeroFigures();
    if (!byMoney && Sums::compare(amount, used) <= 0) {
        zeroFigures();
        return dropCoupon();
    }
    std::string estimate;
    std::string due;
    if (!byMoney) {
        // By weight the estimate is the money left to pay: 10 g at 285.5 is 2855 yuan, 2 g of
        // current gold take off 571, and 2284 remain. The fee is charged on that remainder, not on
        // the whole purchase.
        const std::string gross = realValue ? *realValue : Sums::multiply(nowPrice, amount);
        estimate = Sums::up(Sums::subtract(gross, Sums::multiply(used, nowPrice)), 2);
        due = estimate;
    } else if (realValue) {
        estimate = Sums::fixed(Sums::subtract(Sums::divide(*realValue, nowPrice), used), 3);
        // By money the estimate is the grams left to buy, and the money due is worked back from
        // those rounded grams so that it matches the label: 2855 yuan buys 10 g, less 2 g used
        // leaves 8 g, or 2284 yuan.
        due = Sums::multiply(estimate, nowPrice);
    } else {
        estimate = Sums::cut(Sums::subtract(Sums::divide(amount, nowPrice), used), 3);
        due = Sums::multiply(estimate, nowPrice);
    }
    m_priceLabel->setText(estimate);
    // Until the rate arrives the fee is reckoned at a rate of zero; nextBtnPressed checks for the
    // missing rate before the gate runs.
    const std::string fee = Sums::feeMoney(due, rate.value_or("0"));
    CounterFee->setText(fee);
    showTotal(Sums::add(due, fee));
}

void BuyRegularGoldViewController::couponBtnPressed() {
    openCouponPicker("2", m_productId);
}

void BuyRegularGoldViewController::selectCouponWithModel(const std::shared_ptr<CouponModel>& model) {
    if (!model) return;
    // Current gold entered earlier was bounded and reckoned without this coupon, so it is cleared
    // on choosing and on cancelling alike. A null model returns above and changes nothing.
    currenttextfield->setText("");
    const std::string cId = model->cId.value_or("");
    if (cId.empty()) {
        // The picker's "取消": back to no coupon.
        dropCoupon();
        return calculateWithoutCurrentGold(amountText());
    }
    couponId = cId;
    couponNumlabel->setText(Sums::couponText(*model));
    const std::string due = model->realValue.value_or("0");
    m_priceLabel->setText(buysByMoney() ? Sums::up(Sums::divide(due, nowPrice), 3) : Sums::up(due, 2));
    showCouponDue(due);
    // From here on the current gold calculations start from the coupon's money due instead of the
    // amount, until dropCoupon resets it.
    realValue = due;
}

void BuyRegularGoldViewController::nextBtnPressed() {
    // The empty amount is checked first, and the short circuit means a second refusal is not
    // reached after the first.
    if (refuseEmptyAmount() || refuseWithoutRate()) return;
    runGate();
}

void BuyRegularGoldViewController::buyGoldRequest() {
    OrderRegistrationBody::LongBodyValues values = longBodyValues("2");
    values.goldNum = purchaseGrams();
    // An untouched field is sent as "0", so the order carries a number even when no current gold
    // is used.
    values.activeGoldNum = currenttextfield->text().empty() ? "0" : currenttextfield->text();
    values.productId = m_productId;
    values.productText = OrderRegistrationBody::kOlderTermGoldProduct;
    OrderRegistration::registerLongBodyOrder(*this, OrderRegistrationBody::longBody(values));
}

void BuyRegularGoldViewController::tapbackview() {
    // Either field may be the one being edited, so both give up the keyboard.
    gtextfield->resignFirstResponder();
    currenttextfield->resignFirstResponder();
}
