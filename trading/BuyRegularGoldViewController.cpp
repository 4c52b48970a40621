#include "trading/BuyRegularGoldViewController.h"

#include "account/TradePasswordGate.h"
#include "core/AnswerFields.h"
#include "core/GoldPriceView.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"
#include "trading/AmountInputFilter.h"
#include "trading/CouponModel.h"
#include "trading/CouponViewController.h"
#include "trading/OlderOrderSums.h"
#include "trading/OrderRegistration.h"
#include "trading/OrderRegistrationBody.h"
#include "trading/TradeCellViews.h"

#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

using nlohmann::json;
using Sums = OlderOrderSums;

constexpr double kRowHeight = 44;
constexpr double kPanelTop = 80;
constexpr double kBarHeight = 50;
const ui::Color kTextColor = ui::Color::darkGray();
const ui::Color kOrange = ui::Color::rgb(234, 110, 9);
const ui::Color kGrey = ui::Color::lightGray();

} // namespace

void BuyRegularGoldViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("买入定期金");
    nowPrice = UserInfo::shared().m_nowGoldPrice.get();
    totalPrice = "0";
    initUI();
    getRateRequest();
    std::weak_ptr<BuyRegularGoldViewController> weak =
        std::static_pointer_cast<BuyRegularGoldViewController>(self());
    m_gate = TradePasswordGate::make(baseSelf(), TradePasswordGate::Form::Buying, [weak] {
        if (auto me = weak.lock()) me->buyGoldRequest();
    });
}

void BuyRegularGoldViewController::initUI() {
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    const double barTop = view()->frame().height() - 64 - kBarHeight;
    auto me = std::static_pointer_cast<BuyRegularGoldViewController>(self());
    std::weak_ptr<BuyRegularGoldViewController> weak = me;

    m_scrollView = ui::make<ui::ScrollView>(ui::Rect{0, 0, width, barTop});
    m_scrollView->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
            if (auto screen = weak.lock()) screen->tapbackview();
        }));
    view()->addSubview(m_scrollView);
    m_scrollView->addSubview(ui::make<GoldPriceView>());
    segCtr = ui::make<ui::SegmentedControl>(std::vector<std::string>{"按克重买", "按金额买"},
                                            ui::Rect{20, 40, width - 40, 30});
    segCtr->setSelectedSegmentIndex(0);
    segCtr->setTintColor(ui::Color::rgb(52, 49, 80));
    segCtr->addTarget(ui::ControlEvent::ValueChanged, [weak] {
        if (auto screen = weak.lock()) screen->segAction();
    });
    m_scrollView->addSubview(segCtr);

    auto panel = ui::make<ui::View>(ui::Rect{0, kPanelTop, width, 4 * kRowHeight});
    panel->setBackgroundColor(ui::Color::whiteColor());
    m_scrollView->addSubview(panel);
    auto row = [&](int index, const std::string& caption, const std::string& unit) {
        const double y = index * kRowHeight + 10;
        auto name = TradeCellViews::label({10, y, 90, 24}, caption, 0, kTextColor);
        auto unitLabel = TradeCellViews::label({width - 31, y, 24, 24}, unit, 0, kTextColor);
        panel->addSubview(name);
        panel->addSubview(unitLabel);
        return std::make_pair(name, unitLabel);
    };
    auto field = [&](int index, int tag, const std::string& placeholder) {
        auto made = ui::make<ui::TextField>(ui::Rect{100, index * kRowHeight + 10, width - 140, 24});
        made->placeholder = placeholder;
        made->keyboardType = ui::KeyboardType::DecimalPad;
        made->setTag(tag);
        made->setDelegate(me);
        panel->addSubview(made);
        return made;
    };
    std::tie(gLabel, glabel1) = row(0, "克重", "克");
    gtextfield = field(0, kAmountFieldTag, "请输入购买克数");
    row(1, "活期金抵用", "克");
    currenttextfield = field(1, kCurrentGoldFieldTag, "您有" + balance() + "g活期金可用");
    std::tie(priceLabel, priceLabel1) = row(2, "预计金额", "元");
    m_priceLabel = TradeCellViews::label({100, 2 * kRowHeight + 10, width - 140, 24}, "0", 0, kTextColor);
    panel->addSubview(m_priceLabel);
    row(3, "手续费", "元");
    CounterFee = TradeCellViews::label({100, 3 * kRowHeight + 10, width - 140, 24}, "0", 0, kTextColor);
    panel->addSubview(CounterFee);

    auto couponRow = ui::make<ui::Button>(ui::ButtonType::Custom,
                                          ui::Rect{0, kPanelTop + 4 * kRowHeight + 10, width, kRowHeight});
    couponRow->setBackgroundColor(ui::Color::whiteColor());
    couponRow->addSubview(TradeCellViews::label({10, 10, 60, 24}, "优惠券", 0, kTextColor));
    couponNumlabel = TradeCellViews::rightLabel({width - 105, 10, 90, 24}, "请选择", 0, kTextColor);
    couponRow->addSubview(couponNumlabel);
    couponRow->addTarget(ui::ControlEvent::TouchUpInside, [weak] {
        if (auto screen = weak.lock()) screen->couponBtnPressed();
    });
    m_scrollView->addSubview(couponRow);

    auto bar = ui::make<ui::View>(ui::Rect{0, barTop, width, kBarHeight});
    bar->setBackgroundColor(ui::Color::whiteColor());
    allPrice = TradeCellViews::label({10, 15, 200, 20}, "总金额：0元", 0, kTextColor);
    bar->addSubview(allPrice);
    nextBtn = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{width - 120, 0, 120, kBarHeight});
    nextBtn->setTitle("下一步");
    nextBtn->setTitleColor(ui::Color::whiteColor());
    nextBtn->setBackgroundColor(kGrey);
    nextBtn->addTarget(ui::ControlEvent::TouchUpInside, [weak] {
        if (auto screen = weak.lock()) screen->nextBtnPressed();
    });
    bar->addSubview(nextBtn);
    view()->addSubview(bar);
}

void BuyRegularGoldViewController::getRateRequest() {
    requestRate(kRateAttempts);
}

// A failed rate request is sent again at once, a bounded number of times.
void BuyRegularGoldViewController::requestRate(int attemptsLeft) {
    std::weak_ptr<BuyRegularGoldViewController> weak =
        std::static_pointer_cast<BuyRegularGoldViewController>(self());
    startRequestDatawithPathNoHUD("customer/getProcedureRate", {{"rateCode", "solidG"}},
                                  [weak, attemptsLeft](bool success, const json& data) {
                                      auto me = weak.lock();
                                      if (!me) return;
                                      if (success)
                                          me->rate = AnswerFields::text(data, "rate");
                                      else if (attemptsLeft > 1)
                                          me->requestRate(attemptsLeft - 1);
                                  });
}

bool BuyRegularGoldViewController::buysByMoney() const {
    return segCtr && segCtr->selectedSegmentIndex() == 1;
}

std::string BuyRegularGoldViewController::amountText() const {
    return gtextfield ? gtextfield->text() : std::string();
}

std::string BuyRegularGoldViewController::balance() const {
    const std::string held = UserInfo::shared().m_gold_active.value_or("");
    return held.empty() ? "0" : held;
}

std::string BuyRegularGoldViewController::purchaseGrams() const {
    return buysByMoney() ? Sums::cut(Sums::divide(amountText(), nowPrice), 3) : amountText();
}

void BuyRegularGoldViewController::toast(const std::string& text) const {
    UntitlyFile::showTosta(text, kToastSeconds);
}

void BuyRegularGoldViewController::segAction() {
    const bool byMoney = buysByMoney();
    gLabel->setText(byMoney ? "金额" : "克重");
    glabel1->setText(byMoney ? "元" : "克");
    gtextfield->placeholder = byMoney ? "请输入购买金额" : "请输入购买克数";
    priceLabel->setText(byMoney ? "应付克重" : "预计金额");
    priceLabel1->setText(byMoney ? "克" : "元");
    gtextfield->setText("");
    freeData();
}

// The reset: the figures, the coupon and the current gold used; the amount stays as it is.
void BuyRegularGoldViewController::freeData() {
    currenttextfield->setText("");
    zeroFigures();
    dropCoupon();
    setNextButtonActive(false);
}

void BuyRegularGoldViewController::zeroFigures() {
    m_priceLabel->setText("0");
    CounterFee->setText("0");
    allPrice->setText("总金额：0元");
    totalPrice = "0";
}

void BuyRegularGoldViewController::dropCoupon() {
    couponNumlabel->setText("请选择");
    couponId.reset();
    realValue.reset();
}

void BuyRegularGoldViewController::showTotal(const std::string& total) {
    allPrice->setText(Sums::totalLine(total));
    totalPrice = Sums::fixed(total, 2);
}

void BuyRegularGoldViewController::setNextButtonActive(bool active) {
    nextBtn->setBackgroundColor(active ? kOrange : kGrey);
}

bool BuyRegularGoldViewController::textFieldShouldBeginEditing(ui::TextField& field) {
    if (field.tag() != kCurrentGoldFieldTag || Sums::isPositive(amountText())) return true;
    toast("请先确定购买黄金克数");
    return false;
}

bool BuyRegularGoldViewController::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}

bool BuyRegularGoldViewController::textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                                                   const std::string& replacement) {
    const bool amount = field.tag() == kAmountFieldTag;
    const int decimals = amount && buysByMoney() ? 2 : 3;
    std::optional<std::string> result =
        AmountInputFilter::apply(field.text(), range, replacement, {decimals, ""});
    if (!result) return false;
    const bool insertion = !replacement.empty();
    // A zero typed as the last allowed decimal changes nothing and is refused.
    if (insertion && !field.text().empty() &&
        AmountInputFilter::decimalPlaces(*result) == std::size_t(decimals) &&
        Sums::compare(*result, field.text()) == 0)
        return false;
    return amount ? amountChanged(field.text(), *result, insertion)
                  : currentGoldChanged(field.text(), *result, insertion);
}

bool BuyRegularGoldViewController::amountChanged(const std::string&, const std::string& result,
                                                 bool insertion) {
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
        const std::string least = Sums::divide(nowPrice, "1000");
        if (Sums::compare(result, least) < 0) return replaceAmount(Sums::up(least, 2), "");
        if (Sums::compare(result, kMostYuan) > 0) return replaceAmount(kMostYuan, "一次最多可购买100万元");
        const std::string most = Sums::multiply(m_CanSaleNum, nowPrice);
        if (Sums::compare(result, most) > 0)
            return replaceAmount(Sums::fixed(Sums::cut(most, 2), 2), "您已超过当前可售额度");
    } else {
        if (Sums::compare(Sums::multiply(result, nowPrice), kMostYuan) > 0)
            return replaceAmount(Sums::cut(Sums::divide(kMostYuan, nowPrice), 3), "一次最多可购买100万元");
        if (Sums::compare(result, m_CanSaleNum) > 0)
            return replaceAmount(Sums::fixed(Sums::cut(m_CanSaleNum, 3), 3), "您已超过当前可售额度");
    }
    calculateFromAmount(result);
    return true;
}

bool BuyRegularGoldViewController::replaceAmount(const std::string& text, const std::string& message) {
    gtextfield->setText(text);
    calculateFromAmount(text);
    if (!message.empty()) toast(message);
    return false;
}

bool BuyRegularGoldViewController::currentGoldChanged(const std::string&, const std::string& result,
                                                      bool insertion) {
    if (result.empty()) {
        calculateWithoutCurrentGold(amountText());
        return true;
    }
    if (insertion && !Sums::isPositive(balance())) {
        toast("当前暂无可用活期金");
        return false;
    }
    if (!Sums::isPositive(result)) {
        // A typed zero is taken as it is; a deletion down to zero ("0.") is reckoned as no current gold.
        if (!insertion) calculateFromCurrentGold(result);
        return true;
    }
    std::string bound = balance();
    if (Sums::compare(purchaseGrams(), bound) < 0) bound = purchaseGrams();
    if (realValue) {
        const std::string couponGrams = Sums::fixed(Sums::divide(*realValue, nowPrice), 3);
        if (Sums::compare(couponGrams, bound) < 0) bound = couponGrams;
    }
    if (Sums::compare(result, bound) > 0) {
        currenttextfield->setText(bound);
        calculateFromCurrentGold(bound);
        return false;
    }
    calculateFromCurrentGold(result);
    return true;
}

void BuyRegularGoldViewController::calculateFromAmount(const std::string& amount) {
    currenttextfield->setText("");
    dropCoupon();
    if (!Sums::isPositive(amount)) return;
    setNextButtonActive(true);
    calculateWithoutCurrentGold(amount);
}

// The figures without current gold: from the amount (the field's text, or the text an edit is about to
// give it), or from the coupon's money due when one is chosen.
void BuyRegularGoldViewController::calculateWithoutCurrentGold(const std::string& amount) {
    const std::string r = rate.value_or("0");
    if (realValue) {
        const std::string& due = *realValue;
        m_priceLabel->setText(buysByMoney() ? Sums::cut(Sums::divide(due, nowPrice), 3) : due);
        const std::string fee = Sums::up(Sums::multiply(due, r), 2);
        CounterFee->setText(fee);
        showTotal(Sums::add(due, fee));
        return;
    }
    if (!Sums::isPositive(amount)) return;
    if (buysByMoney()) {
        m_priceLabel->setText(Sums::cut(Sums::divide(amount, nowPrice), 3));
        const std::string fee = Sums::feeMoney(amount, r);
        CounterFee->setText(fee);
        showTotal(Sums::add(amount, fee));
    } else {
        const std::string estimate = Sums::up(Sums::multiply(amount, nowPrice), 2);
        m_priceLabel->setText(estimate);
        const std::string fee = Sums::feeMoney(estimate, r);
        CounterFee->setText(fee);
        showTotal(Sums::add(estimate, fee));
    }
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
    if (byMoney && (amount.empty() || Sums::compare(Sums::multiply(used, nowPrice), amount) > 0))
        return zeroFigures();
    if (!byMoney && Sums::compare(amount, used) <= 0) {
        zeroFigures();
        return dropCoupon();
    }
    std::string estimate;
    std::string due;
    if (!byMoney) {
        const std::string gross = realValue ? *realValue : Sums::multiply(nowPrice, amount);
        estimate = Sums::up(Sums::subtract(gross, Sums::multiply(used, nowPrice)), 2);
        due = estimate;
    } else if (realValue) {
        estimate = Sums::fixed(Sums::subtract(Sums::divide(*realValue, nowPrice), used), 3);
        due = Sums::multiply(estimate, nowPrice);
    } else {
        estimate = Sums::cut(Sums::subtract(Sums::divide(amount, nowPrice), used), 3);
        due = Sums::multiply(estimate, nowPrice);
    }
    m_priceLabel->setText(estimate);
    const std::string fee = Sums::feeMoney(due, rate.value_or("0"));
    CounterFee->setText(fee);
    showTotal(Sums::add(due, fee));
}

void BuyRegularGoldViewController::couponBtnPressed() {
    const std::string amount = amountText();
    if (!Sums::isPositive(amount)) {
        toast(buysByMoney() ? "请先输入购买金额" : "请先输入购买克数");
        return;
    }
    const bool byMoney = buysByMoney();
    auto picker = ui::make<CouponViewController>();
    picker->fromType = 2;
    picker->delegate = std::static_pointer_cast<BuyRegularGoldViewController>(self());
    picker->paramDic = {{"productType", "2"},
                        {"productId", m_productId},
                        {"weight", purchaseGrams()},
                        {"money", byMoney ? amount : Sums::up(Sums::multiply(amount, nowPrice), 2)},
                        {"goldPrice", nowPrice}};
    if (auto navigation = navigationController()) navigation->pushViewController(picker, true);
}

void BuyRegularGoldViewController::selectCouponWithModel(const std::shared_ptr<CouponModel>& model) {
    if (!model) return;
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
    const std::string fee = Sums::up(Sums::multiply(due, rate.value_or("0")), 2);
    CounterFee->setText(fee);
    showTotal(Sums::add(due, fee));
    realValue = due;
}

void BuyRegularGoldViewController::nextBtnPressed() {
    if (!Sums::isPositive(amountText())) {
        toast("请输入数值");
        return;
    }
    if (!rate || rate->empty()) {
        toast("当前网络不稳定请稍候再试");
        return;
    }
    m_gate->run();
}

void BuyRegularGoldViewController::buyGoldRequest() {
    const std::string amount = amountText();
    const bool byMoney = buysByMoney();
    OrderRegistrationBody::LongBodyValues values;
    values.buyType = "2";
    values.goldPrice = nowPrice;
    values.originalPrice = byMoney ? amount : Sums::up(Sums::multiply(amount, nowPrice), 2);
    values.goldNum = purchaseGrams();
    values.activeGoldNum = currenttextfield->text().empty() ? "0" : currenttextfield->text();
    values.money = totalPrice;
    values.couponId = couponId.value_or("");
    values.productId = m_productId;
    values.sxfRate = rate.value_or("");
    values.productText = OrderRegistrationBody::kOlderTermGoldProduct;
    OrderRegistration::registerLongBodyOrder(*this, OrderRegistrationBody::longBody(values));
}

void BuyRegularGoldViewController::tapbackview() {
    gtextfield->resignFirstResponder();
    currenttextfield->resignFirstResponder();
}
