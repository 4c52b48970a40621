#include "trading/BuyGoldViewController.h"

#include "account/TradePasswordGate.h"
#include "core/AnswerFields.h"
#include "core/GoldPriceView.h"
#include "core/InputHelper.h"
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
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

using nlohmann::json;
using Sums = OlderOrderSums;

constexpr double kBarHeight = 50;
const ui::Color kTextColor = ui::Color::darkGray();
const ui::Color kOrange{0.918, 0.431, 0.035};
const ui::Color kGrey = ui::Color::lightGray();
const ui::Color kHairline = ui::Color::white(0.914);

} // namespace

void BuyGoldViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    nowPrice = UserInfo::shared().m_nowGoldPrice.get();
    initUI();
    setTitle("买入活期金");
    getData();
    std::weak_ptr<BuyGoldViewController> weak = std::static_pointer_cast<BuyGoldViewController>(self());
    m_gate = TradePasswordGate::make(baseSelf(), TradePasswordGate::Form::Buying, [weak] {
        if (auto me = weak.lock()) me->buyGoldRequest();
    });
}

void BuyGoldViewController::initUI() {
    const ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    const double width = frame.width();
    const double barTop = frame.height() - 44 - kBarHeight;
    auto me = std::static_pointer_cast<BuyGoldViewController>(self());
    std::weak_ptr<BuyGoldViewController> weak = me;

    m_scrollView = ui::make<ui::ScrollView>(ui::Rect{0, 0, width, barTop});
    m_scrollView->setContentSize({width, barTop});
    m_scrollView->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
            if (auto screen = weak.lock()) screen->tapbackview();
        }));
    view()->addSubview(m_scrollView);
    m_scrollView->addSubview(ui::make<GoldPriceView>());
    _segCtr = ui::make<ui::SegmentedControl>(std::vector<std::string>{"按克重买", "按金额买"},
                                             ui::Rect{20, 40, width - 40, 30});
    _segCtr->setSelectedSegmentIndex(0);
    _segCtr->setTintColor(ui::Color{0.204, 0.192, 0.314});
    _segCtr->addTarget(ui::ControlEvent::ValueChanged, [weak] {
        if (auto screen = weak.lock()) screen->segAction();
    });
    m_scrollView->addSubview(_segCtr);

    auto bar = ui::make<ui::View>(ui::Rect{0, barTop, width, kBarHeight});
    bar->setBackgroundColor(ui::Color::whiteColor());
    allPrice = TradeCellViews::label({10, 15, 200, 20}, "总金额：0元", 0, ui::Color::lightGray());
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

    auto form = ui::make<ui::View>(ui::Rect{0, 80, width, 132});
    form->setBackgroundColor(ui::Color::whiteColor());
    for (double y : {44.0, 88.0}) {
        auto line = ui::make<ui::View>(ui::Rect{10, y, width - 10, 0.5});
        line->setBackgroundColor(kHairline);
        form->addSubview(line);
    }
    gLabel = TradeCellViews::label({10, 10, 60, 24}, "克重", 0, kTextColor);
    gtextfield = ui::make<ui::TextField>(ui::Rect{100, 10, width - 140, 24});
    gtextfield->placeholder = "请输入购买克数";
    gtextfield->returnKeyType = ui::ReturnKeyType::Done;
    gtextfield->keyboardType = ui::KeyboardType::DecimalPad;
    gtextfield->setDelegate(me);
    InputHelper::sharedInputHelper().setupValidationType(0, gtextfield);
    glabel1 = TradeCellViews::label({width - 31, 10, 24, 24}, "克", 0, kTextColor);
    priceLabel = TradeCellViews::label({10, 54, 100, 24}, "预计金额", 0, kTextColor);
    m_priceLabel = TradeCellViews::label({100, 54, 100, 24}, "0", 0, kTextColor);
    priceLabel1 = TradeCellViews::label({width - 31, 54, 24, 24}, "元", 0, kTextColor);
    CounterFee = TradeCellViews::label({100, 99, 100, 24}, "0", 0, kTextColor);
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>{
             gLabel, gtextfield, glabel1, priceLabel, m_priceLabel, priceLabel1,
             TradeCellViews::label({10, 99, 60, 24}, "手续费", 0, kTextColor), CounterFee,
             TradeCellViews::rightLabel({width - 64, 99, 50, 24}, "元", 0, kTextColor)})
        form->addSubview(view);
    m_scrollView->addSubview(form);

    auto couponRow = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{0, 80 + 132 + 10, width, 44});
    couponRow->setBackgroundColor(ui::Color::whiteColor());
    couponRow->addSubview(TradeCellViews::label({10, 10, 60, 24}, "优惠券", 0, kTextColor));
    couponNumlabel = TradeCellViews::rightLabel({width - 105, 10, 90, 24}, "请选择", 0, kTextColor);
    couponRow->addSubview(couponNumlabel);
    couponRow->addTarget(ui::ControlEvent::TouchUpInside, [weak] {
        if (auto screen = weak.lock()) screen->couponBtnPressed();
    });
    m_scrollView->addSubview(couponRow);

    auto badge = ui::make<ui::ImageView>(ui::Rect{(width - 130) / 2, 80 + 132 + 10 + 44 + 10, 140, 90});
    badge->setImage(ui::Image::named("年化收益背景"));
    auto yield = TradeCellViews::label(
        {10, 32, 100, 26}, UserInfo::shared().m_gold_active_profit.value_or(""), 25, ui::Color::redColor());
    badge->addSubview(yield);
    m_scrollView->addSubview(badge);
}

void BuyGoldViewController::getData() {
    requestRate(kRateAttempts);
}

// A failed rate request is sent again, a bounded number of times, while the screen lives.
void BuyGoldViewController::requestRate(int attemptsLeft) {
    std::weak_ptr<BuyGoldViewController> weak = std::static_pointer_cast<BuyGoldViewController>(self());
    startRequestDatawithPath("customer/getProcedureRate", {{"rateCode", "activeG"}},
                             [weak, attemptsLeft](bool success, const json& data) {
                                 auto me = weak.lock();
                                 if (!me) return;
                                 if (success)
                                     me->rate = AnswerFields::text(data, "rate");
                                 else if (attemptsLeft > 1)
                                     me->requestRate(attemptsLeft - 1);
                             });
}

bool BuyGoldViewController::buysByMoney() const {
    return _segCtr && _segCtr->selectedSegmentIndex() == 1;
}

std::string BuyGoldViewController::inputText() const {
    return gtextfield ? gtextfield->text() : std::string();
}

void BuyGoldViewController::toast(const std::string& text) const {
    UntitlyFile::showTosta(text, kToastSeconds);
}

void BuyGoldViewController::segAction() {
    const bool byMoney = buysByMoney();
    gLabel->setText(byMoney ? "金额" : "克重");
    glabel1->setText(byMoney ? "元" : "克");
    gtextfield->placeholder = byMoney ? "请输入购买金额" : "请输入购买克数";
    priceLabel->setText(byMoney ? "应付克重" : "预计金额");
    priceLabel1->setText(byMoney ? "克" : "元");
    m_priceLabel->setText("0");
    CounterFee->setText("0");
    gtextfield->setText("");
    couponNumlabel->setText("请选择");
    couponId.reset();
    allPrice->setText("总金额：0元");
    totalPrice = "0";
}

bool BuyGoldViewController::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}

bool BuyGoldViewController::textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                                            const std::string& replacement) {
    const int decimals = buysByMoney() ? 2 : 3;
    std::optional<std::string> result =
        AmountInputFilter::apply(field.text(), range, replacement, {decimals, ""});
    if (!result) return false;
    if (!Sums::isPositive(*result)) {
        freeData();
        return true;
    }
    // A deletion is taken as it comes, without the limits of typing, so the field empties key by key.
    if (replacement.empty()) {
        CalculationData(*result);
        return true;
    }
    // A zero typed as the last allowed decimal changes nothing and is refused.
    if (!replacement.empty() && !field.text().empty() &&
        AmountInputFilter::decimalPlaces(*result) == std::size_t(decimals) &&
        Sums::compare(*result, field.text()) == 0)
        return false;
    if (buysByMoney()) {
        const std::string least = Sums::divide(nowPrice, "1000");
        if (Sums::compare(*result, least) < 0) return replaceInput(Sums::up(least, 2), "");
        if (Sums::compare(*result, kMostYuan) > 0) return replaceInput(kMostYuan, "一次最多可购买100万元");
    } else if (Sums::compare(Sums::multiply(*result, nowPrice), kMostYuan) > 0) {
        return replaceInput(Sums::fixed(Sums::cut(Sums::divide(kMostYuan, nowPrice), 3), 3),
                            "一次最多可购买100万元");
    }
    CalculationData(*result);
    return true;
}

bool BuyGoldViewController::replaceInput(const std::string& text, const std::string& message) {
    gtextfield->setText(text);
    CalculationData(text);
    if (!message.empty()) toast(message);
    return false;
}

void BuyGoldViewController::CalculationData(const std::string& input) {
    nextBtn->setBackgroundColor(kGrey);
    if (!input.empty()) {
        if (!Sums::isPositive(input)) return;
        nextBtn->setBackgroundColor(kOrange);
        std::string base = input;
        if (buysByMoney()) {
            m_priceLabel->setText(Sums::cut(Sums::divide(input, nowPrice), 3));
        } else {
            base = Sums::up(Sums::multiply(nowPrice, input), 2);
            m_priceLabel->setText(base);
        }
        const std::string fee = Sums::feeMoney(base, rate.value_or("0"));
        CounterFee->setText(fee);
        allPrice->setText(Sums::totalLine(Sums::add(base, fee)));
        totalPrice = Sums::fixed(Sums::add(base, fee), 2);
    }
    couponNumlabel->setText("请选择");
    couponId.reset();
}

void BuyGoldViewController::freeData() {
    m_priceLabel->setText("0");
    CounterFee->setText("0");
    couponNumlabel->setText("请选择");
    couponId.reset();
    allPrice->setText("总金额：0元");
    totalPrice = "0";
    nextBtn->setBackgroundColor(kGrey);
}

void BuyGoldViewController::couponBtnPressed() {
    const std::string input = inputText();
    if (!Sums::isPositive(input)) {
        toast(buysByMoney() ? "请先输入购买金额" : "请先输入购买克数");
        return;
    }
    const bool byMoney = buysByMoney();
    auto picker = ui::make<CouponViewController>();
    picker->fromType = 2;
    picker->delegate = std::static_pointer_cast<BuyGoldViewController>(self());
    picker->paramDic = {{"productType", "1"},
                        {"productId", ""},
                        {"goldPrice", nowPrice},
                        {"weight", byMoney ? Sums::cut(Sums::divide(input, nowPrice), 3) : input},
                        {"money", byMoney ? input : Sums::up(Sums::multiply(input, nowPrice), 2)}};
    if (auto navigation = navigationController()) navigation->pushViewController(picker, true);
}

void BuyGoldViewController::selectCouponWithModel(const std::shared_ptr<CouponModel>& model) {
    if (!model) return;
    const std::string cId = model->cId.value_or("");
    if (cId.empty()) {
        // The picker's "取消": the sums without a coupon.
        return CalculationData(inputText());
    }
    couponId = cId;
    couponNumlabel->setText(model->couponType.value_or("") == "3" ? Sums::discountText(*model)
                                                                  : Sums::amountText(*model));
    const std::string due = model->realValue.value_or("0");
    m_priceLabel->setText(buysByMoney() ? Sums::cut(Sums::divide(due, nowPrice), 3) : Sums::up(due, 2));
    const std::string fee = Sums::up(Sums::multiply(due, rate.value_or("0")), 2);
    CounterFee->setText(fee);
    allPrice->setText(Sums::totalLine(Sums::add(due, fee)));
    totalPrice = Sums::fixed(Sums::add(due, fee), 2);
}

void BuyGoldViewController::nextBtnPressed() {
    if (!Sums::isPositive(inputText())) {
        toast("请输入数值");
        return;
    }
    m_gate->run();
}

void BuyGoldViewController::buyGoldRequest() {
    // The body needs the fee rate: without it no order is sent.
    if (!rate || rate->empty()) {
        toast("当前网络不稳定请稍候再试");
        return;
    }
    const std::string input = inputText();
    const bool byMoney = buysByMoney();
    OrderRegistrationBody::LongBodyValues values;
    values.buyType = "1";
    values.goldPrice = nowPrice;
    values.originalPrice = byMoney ? input : Sums::up(Sums::multiply(nowPrice, input), 2);
    values.goldNum = byMoney ? m_priceLabel->text() : input;
    values.money = totalPrice;
    values.couponId = couponId.value_or("");
    values.sxfRate = *rate;
    values.productText = OrderRegistrationBody::kOlderCurrentGoldProduct;
    json body = OrderRegistrationBody::longBody(values);
    body["productNum"] = "";
    OrderRegistration::registerLongBodyOrder(*this, body);
}

void BuyGoldViewController::tapbackview() {
    view()->endEditing(true);
}
