#include "trading/YTBuyRegularGoldViewController.h"

#include "account/TradePasswordGate.h"
#include "core/AnswerFields.h"
#include "core/GoldPriceView.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"
#include "core/YTDecimalObject.h"
#include "trading/AmountInputFilter.h"
#include "trading/CouponModel.h"
#include "trading/CouponQueryParams.h"
#include "trading/CouponViewController.h"
#include "trading/DoneKeyboardBar.h"
#include "trading/OrderRegistration.h"
#include "trading/OrderRegistrationBody.h"
#include "trading/YTBankCardNumViewController.h"
#include "trading/YTCouponTableViewCell.h"
#include "trading/YTCurrentGoldPaymentTableViewCell.h"
#include "trading/YTGramAndMoneyTableViewCell.h"
#include "trading/YTInputCurrentGoldTableViewCell.h"
#include "trading/YTNetGramTableViewCell.h"
#include "trading/YTNetMoneyView.h"
#include "trading/YTRegularCalculateGramTableViewCell.h"

#include "platform/decimal/Decimal.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Toolbar.h"

namespace {

using decimal::Decimal;
using nlohmann::json;

constexpr unsigned kDown = 1;
constexpr unsigned kUp = 2;
constexpr double kTableTop = 80;
constexpr double kBottomBarHeight = 50;

std::string add(const std::string& a, const std::string& b, unsigned mode, int scale) {
    return YTDecimalObject::addWithFirstString(a, b, mode, static_cast<std::int16_t>(scale));
}

std::string subtract(const std::string& a, const std::string& b, unsigned mode, int scale) {
    return YTDecimalObject::subtractWithFirstString(a, b, mode, static_cast<std::int16_t>(scale));
}

std::string multiply(const std::string& a, const std::string& b, unsigned mode, int scale) {
    return YTDecimalObject::multiplyWithFirstString(a, b, mode, static_cast<std::int16_t>(scale));
}

Decimal number(const std::string& text) {
    Decimal value = Decimal::parse(text);
    return value.isNaN() ? Decimal() : value;
}

// A figure that must not go below zero (a coupon or current gold worth more than what is left).
std::string notBelowZero(const std::string& text) {
    return number(text).sign() < 0 ? "0" : text;
}

} // namespace

void YTBuyRegularGoldViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("买入定期金");
    view()->setBackgroundColor(ui::Color{0.95, 0.95, 0.97});
    nowGoldPrice = UserInfo::shared().m_nowGoldPrice.get();
    activeGold = add(UserInfo::shared().m_gold_active.value_or(""), "0", kDown, 3);
    if (number(activeGold).isZero()) activeGold = "0";
    getRateRequest();
    couponCId.clear();
    couponRealValue.clear();
    couponFavorableG.clear();
    initUI();
    std::weak_ptr<YTBuyRegularGoldViewController> weak =
        std::static_pointer_cast<YTBuyRegularGoldViewController>(self());
    m_gate = TradePasswordGate::make(baseSelf(), TradePasswordGate::Form::Buying, [weak] {
        if (auto me = weak.lock()) me->buyGoldRequest();
    });
}

// Opened from a screen that hides the navigation bar, the form shows it again.
void YTBuyRegularGoldViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
}

void YTBuyRegularGoldViewController::initUI() {
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    const double height = view()->frame().height();
    auto me = std::static_pointer_cast<YTBuyRegularGoldViewController>(self());
    std::weak_ptr<YTBuyRegularGoldViewController> weak = me;
    view()->addSubview(ui::make<GoldPriceView>());

    segCtr = ui::make<ui::SegmentedControl>(std::vector<std::string>{"按克重买", "按金额买"},
                                            ui::Rect{20, 40, width - 40, 30});
    segCtr->setSelectedSegmentIndex(0);
    segCtr->setTintColor(ui::Color::rgb(52, 49, 80));
    segCtr->addTarget(ui::ControlEvent::ValueChanged, [weak] {
        if (auto screen = weak.lock()) screen->segAction();
    });
    view()->addSubview(segCtr);

    tableView = ui::make<ui::TableView>(ui::Rect{0, kTableTop, width, height - 64 - 70 - 60},
                                        ui::TableViewStyle::Grouped);
    tableView->alwaysBounceVertical = true;
    tableView->setBackgroundColor(ui::Color::clear());
    tableView->separatorStyle = ui::TableViewSeparatorStyle::SingleLine;
    auto pan = std::make_shared<ui::PanGestureRecognizer>([weak](ui::GestureRecognizer&) {
        if (auto screen = weak.lock()) screen->tableView->endEditing(true);
    });
    pan->setDelegate(me);
    tableView->addGestureRecognizer(pan);
    makeCells();
    tableView->setDataSource(me);
    tableView->setDelegate(me);
    view()->addSubview(tableView);

    netMoneyView = ui::make<YTNetMoneyView>(
        ui::Rect{0, height - 64 - kBottomBarHeight, width, kBottomBarHeight}, [weak] {
            if (auto screen = weak.lock()) screen->nextBtnClick();
        });
    netMoneyView->setBackgroundColor(ui::Color::whiteColor());
    netMoneyLabel = netMoneyView->netMoneyLabel;
    view()->addSubview(netMoneyView);
}

// The fixed rows are made once and their labels kept; the current-gold rows are made when first shown.
void YTBuyRegularGoldViewController::makeCells() {
    auto me = std::static_pointer_cast<YTBuyRegularGoldViewController>(self());
    std::weak_ptr<YTBuyRegularGoldViewController> weak = me;
    m_inputCell = ui::make<YTGramAndMoneyTableViewCell>(ui::TableViewCellStyle::Value1);
    m_inputCell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    userInputNameLabel = m_inputCell->textLabel();
    userInputNameLabel->setText("克重");
    userInputTextField = m_inputCell->userInputTextField();
    userInputTextField->setTag(kPurchaseFieldTag);
    userInputTextField->setDelegate(me);
    userInputTextField->inputAccessoryView = DoneKeyboardBar::make([weak] {
        if (auto screen = weak.lock()) screen->didClickButtonDone();
    });
    userInputUnitLabel = m_inputCell->userInputUnitLabel();

    m_couponCell = ui::make<YTCouponTableViewCell>(ui::TableViewCellStyle::Value1);
    m_couponCell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    m_couponCell->textLabel()->setText("优惠券");
    m_couponCell->accessoryType = ui::TableViewCellAccessoryType::DisclosureIndicator;
    couponShowLabel = m_couponCell->couponShowLabel();

    m_calculateCell = ui::make<YTRegularCalculateGramTableViewCell>();
    m_calculateCell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    buyGramCalculateLabel = m_calculateCell->buyGramCalculateLabel();
    couponCalculateLabel = m_calculateCell->couponCalculateLabel();
    currentCalculatelabel = m_calculateCell->currentCalculatelabel();
    rateCalculateLabel = m_calculateCell->rateCalculateLabel();

    m_netGramCell = ui::make<YTNetGramTableViewCell>();
    m_netGramCell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    m_netGramCell->textLabel()->setText("实付克重");
    netGramLabel = m_netGramCell->netGramLabel();
}

std::shared_ptr<ui::TableViewCell> YTBuyRegularGoldViewController::currentGoldPaymentCell() {
    if (!m_paymentCell) {
        std::weak_ptr<YTBuyRegularGoldViewController> weak =
            std::static_pointer_cast<YTBuyRegularGoldViewController>(self());
        m_paymentCell = ui::make<YTCurrentGoldPaymentTableViewCell>(ui::TableViewCellStyle::Value1);
        m_paymentCell->selectionStyle = ui::TableViewCellSelectionStyle::None;
        m_paymentCell->textLabel()->setText("活期金");
        allCurrentGoldLabel = m_paymentCell->allCurrentGoldLabel();
        currentGoldSwitch = m_paymentCell->currentGoldSwitch();
        currentGoldSwitch->addTarget(ui::ControlEvent::ValueChanged, [weak] {
            if (auto screen = weak.lock()) screen->currentGoldSwitchIsChanged();
        });
        currentGoldSwitchIsON = currentGoldSwitch->isOn();
    }
    allCurrentGoldLabel->setText("共有" + activeGold + "活期金可用");
    return m_paymentCell;
}

std::shared_ptr<ui::TableViewCell> YTBuyRegularGoldViewController::inputCurrentGoldCell() {
    if (!m_useCell) {
        auto me = std::static_pointer_cast<YTBuyRegularGoldViewController>(self());
        std::weak_ptr<YTBuyRegularGoldViewController> weak = me;
        m_useCell = ui::make<YTInputCurrentGoldTableViewCell>(ui::TableViewCellStyle::Value1);
        m_useCell->selectionStyle = ui::TableViewCellSelectionStyle::None;
        m_useCell->setBackgroundColor(ui::Color{0.97, 0.97, 0.97});
        maxUseGoldLabel = m_useCell->maxUseGoldLabel();
        inputMaxUseGoldTextField = m_useCell->inputMaxUseGoldTextField();
        inputMaxUseGoldTextField->setTag(kCurrentGoldFieldTag);
        inputMaxUseGoldTextField->setDelegate(me);
        inputMaxUseGoldTextField->inputAccessoryView = DoneKeyboardBar::make([weak] {
            if (auto screen = weak.lock()) screen->didClickButtonDone();
        });
    }
    maxUseGoldLabel->setText(usableMaximum());
    return m_useCell;
}

void YTBuyRegularGoldViewController::getRateRequest() {
    std::weak_ptr<YTBuyRegularGoldViewController> weak =
        std::static_pointer_cast<YTBuyRegularGoldViewController>(self());
    startRequestDatawithPathNoHUD("customer/getProcedureRate", {{"rateCode", "solidG"}},
                                  [weak](bool success, const json& data) {
                                      auto me = weak.lock();
                                      if (!me || !success) return;
                                      me->rate = AnswerFields::text(data, "rate");
                                      me->rateArrived();
                                  });
}

// A number typed while the rate request was out showed a fee of 0: the fee, the grams and the money due
// are worked out again for the purchase, the coupon and the current gold as they stand.
void YTBuyRegularGoldViewController::rateArrived() {
    if (purchaseIsEmpty()) return;
    showCurrentGoldFigures(currentCalculatelabel->text());
}

bool YTBuyRegularGoldViewController::buysByAmount() const {
    return segCtr && segCtr->selectedSegmentIndex() == 1;
}

std::string YTBuyRegularGoldViewController::inputText() const {
    return userInputTextField ? userInputTextField->text() : std::string();
}

bool YTBuyRegularGoldViewController::purchaseIsEmpty() const {
    const std::string input = inputText();
    return input.empty() || number(input).isZero();
}

void YTBuyRegularGoldViewController::toast(const std::string& text) const {
    UntitlyFile::showTosta(text, kToastSeconds);
}

std::string YTBuyRegularGoldViewController::purchaseMoney(const std::string& input) const {
    return buysByAmount() ? input : multiply(input, nowGoldPrice, kUp, 2);
}

std::string YTBuyRegularGoldViewController::gramsAfterCoupon(unsigned roundingMode) const {
    const std::string grams = buyGramCalculateLabel ? buyGramCalculateLabel->text() : "0";
    if (couponCId.empty()) return grams;
    return notBelowZero(subtract(grams, couponFavorableG, roundingMode, 3));
}

std::string YTBuyRegularGoldViewController::usableMaximum() const {
    const std::string grams = gramsAfterCoupon(kDown);
    return number(activeGold) > number(grams) ? grams : activeGold;
}

std::string YTBuyRegularGoldViewController::feeFor(const std::string& grams) const {
    if (!rate || rate->empty()) return "0";
    // A fee below a thousandth of a gram is waived.
    if (number(grams) * number(*rate) < Decimal::parse("0.001")) return "0";
    return multiply(grams, *rate, kUp, 3);
}

bool YTBuyRegularGoldViewController::textFieldShouldChangeCharacters(ui::TextField& field,
                                                                     ui::TextRange range,
                                                                     const std::string& replacement) {
    const bool purchase = field.tag() == kPurchaseFieldTag;
    AmountInputFilter::Limits limits{3, ""};
    if (purchase)
        limits = buysByAmount() ? AmountInputFilter::Limits{2, kMostYuan}
                                : AmountInputFilter::Limits{3, kMostGrams};
    std::optional<std::string> result = AmountInputFilter::apply(field.text(), range, replacement, limits);
    if (!result) return false;
    return purchase ? purchaseFieldChanged(*result) : currentGoldFieldChanged(*result);
}

bool YTBuyRegularGoldViewController::purchaseFieldChanged(const std::string& result) {
    if (result.empty())
        clearData();
    else
        recompute(result);
    return true;
}

// More than may be used puts the most into the field in place of the edit.
bool YTBuyRegularGoldViewController::currentGoldFieldChanged(const std::string& result) {
    const std::string most = maxUseGoldLabel ? maxUseGoldLabel->text() : usableMaximum();
    if (!result.empty() && number(result) >= number(most)) {
        inputMaxUseGoldTextField->setText(most);
        currentCalculatelabel->setText(most);
        showCurrentGoldFigures(most);
        return false;
    }
    const std::string used = result.empty() ? "0" : result; // the text as typed ("0." stays "0.")
    currentCalculatelabel->setText(used);
    showCurrentGoldFigures(used);
    return true;
}

void YTBuyRegularGoldViewController::recompute(const std::string& input) {
    const bool byAmount = buysByAmount();
    const std::string grams =
        byAmount ? YTDecimalObject::divideWithFirstString(input, nowGoldPrice, kDown, 3) : input;
    buyGramCalculateLabel->setText(grams); // by weight the text as typed ("1.50" stays "1.50")
    couponCId.clear();
    couponShowLabel->setText("未使用");
    couponCalculateLabel->setText("0");
    const std::string fee = feeFor(grams);
    rateCalculateLabel->setText(fee);
    const std::string feeMoney = multiply(fee, nowGoldPrice, kUp, 2);
    netGramLabel->setText(add(grams, fee, kUp, 3));
    if (byAmount && buyGramCalculateLabel->text() == "0")
        netMoneyLabel->setText("0");
    else
        netMoneyLabel->setText(add(purchaseMoney(input), feeMoney, kUp, 2));
    if (inputMaxUseGoldTextField) inputMaxUseGoldTextField->setText("");
    currentCalculatelabel->setText("0");
    if (maxUseGoldLabel) maxUseGoldLabel->setText(usableMaximum());
}

void YTBuyRegularGoldViewController::showCurrentGoldFigures(const std::string& used) {
    inputMaxUseGoldSetRateGramWithInputMaxUseGoldTextFeildText(used);
    inputMaxUseGoldSetNetGramWithInputMaxUseGoldTextFeildText(used);
    inputMaxUseGoldSetNetMoneyLabelWithInputMaxUseGoldTextFeildText(used);
}

void YTBuyRegularGoldViewController::inputMaxUseGoldSetRateGramWithInputMaxUseGoldTextFeildText(
    const std::string& used) {
    const std::string base = notBelowZero(subtract(gramsAfterCoupon(kUp), used, kUp, 3));
    rateCalculateLabel->setText(feeFor(base));
}

void YTBuyRegularGoldViewController::inputMaxUseGoldSetNetGramWithInputMaxUseGoldTextFeildText(
    const std::string& used) {
    const std::string coupon = couponCId.empty() ? "0" : couponFavorableG;
    const std::string gross = add(buyGramCalculateLabel->text(), rateCalculateLabel->text(), kUp, 3);
    netGramLabel->setText(notBelowZero(subtract(subtract(gross, coupon, kUp, 3), used, kUp, 3)));
}

void YTBuyRegularGoldViewController::inputMaxUseGoldSetNetMoneyLabelWithInputMaxUseGoldTextFeildText(
    const std::string& used) {
    if (number(netGramLabel->text()).isZero()) {
        netMoneyLabel->setText("0");
        return;
    }
    const std::string feeMoney = multiply(rateCalculateLabel->text(), nowGoldPrice, kUp, 2);
    const std::string usedMoney = multiply(used, nowGoldPrice, kDown, 2);
    const std::string input = inputText().empty() ? "0" : inputText();
    const std::string base = couponCId.empty() ? purchaseMoney(input) : couponRealValue;
    netMoneyLabel->setText(notBelowZero(subtract(add(base, feeMoney, kUp, 2), usedMoney, kUp, 2)));
}

void YTBuyRegularGoldViewController::segAction() {
    tableView->setContentOffset({0, 0}, true);
    clearData();
    currentGoldSwitchIsON = false;
    if (currentGoldSwitch) currentGoldSwitch->setOn(false);
    tableView->reloadData();
    const bool byAmount = buysByAmount();
    userInputNameLabel->setText(byAmount ? "金额" : "克重");
    userInputTextField->placeholder = byAmount ? "请输入购买金额" : "请输入购买克数";
    userInputUnitLabel->setText(byAmount ? "元" : "克");
}

void YTBuyRegularGoldViewController::clearData() {
    userInputTextField->setText("");
    if (inputMaxUseGoldTextField) inputMaxUseGoldTextField->setText("");
    couponCId.clear();
    couponShowLabel->setText("未使用");
    if (maxUseGoldLabel) maxUseGoldLabel->setText("0");
    buyGramCalculateLabel->setText("0");
    couponCalculateLabel->setText("0");
    currentCalculatelabel->setText("0");
    rateCalculateLabel->setText("0");
    netGramLabel->setText("0");
    netMoneyLabel->setText("0");
}

void YTBuyRegularGoldViewController::currentGoldSwitchIsChanged() {
    if (currentGoldSwitch->isOn() && purchaseIsEmpty()) {
        toast(buysByAmount() ? "请先输入购买金额" : "请先输入购买克数");
        currentGoldSwitch->setOn(false);
        currentGoldSwitchIsON = false;
        tableView->reloadData();
        return;
    }
    currentGoldSwitchIsON = currentGoldSwitch->isOn();
    currentCalculatelabel->setText("0");
    if (inputMaxUseGoldTextField) inputMaxUseGoldTextField->setText("");
    showCurrentGoldFigures("0");
    tableView->reloadData();
}

void YTBuyRegularGoldViewController::couponBtnPressed() {
    if (purchaseIsEmpty()) {
        toast(buysByAmount() ? "请先输入购买金额" : "请先输入购买克数");
        return;
    }
    auto picker = ui::make<CouponViewController>();
    picker->fromType = 2;
    picker->delegate = std::static_pointer_cast<YTBuyRegularGoldViewController>(self());
    picker->paramDic =
        CouponQueryParams::make("2", productId, buysByAmount() ? "1" : "2", inputText(), nowGoldPrice);
    if (auto navigation = navigationController()) navigation->pushViewController(picker, true);
}

void YTBuyRegularGoldViewController::selectCouponWithModel(const std::shared_ptr<CouponModel>& model) {
    if (!model) return;
    couponCId = model->cId.value_or("");
    const std::string input = inputText().empty() ? "0" : inputText();
    if (couponCId.empty()) {
        couponShowLabel->setText("未使用");
        couponCalculateLabel->setText("0");
        couponRealValue = purchaseMoney(input);
        couponFavorableG = "0";
    } else {
        couponRealValue = model->realValue.value_or("");
        couponFavorableG = model->favorableG.value_or("");
        couponShowLabel->setText("-" + couponFavorableG + "克");
        couponCalculateLabel->setText("-" + couponFavorableG);
    }
    const std::string base = gramsAfterCoupon(kUp);
    const std::string fee = feeFor(base);
    rateCalculateLabel->setText(fee);
    netGramLabel->setText(add(base, fee, kUp, 3));
    netMoneyLabel->setText(add(couponRealValue, multiply(fee, nowGoldPrice, kUp, 2), kUp, 2));
    if (inputMaxUseGoldTextField) inputMaxUseGoldTextField->setText("");
    currentCalculatelabel->setText("0");
    if (maxUseGoldLabel) maxUseGoldLabel->setText(usableMaximum());
}

void YTBuyRegularGoldViewController::nextBtnClick() {
    if (refuseOrder()) return;
    m_gate->run(netMoneyView->nextButton);
}

// The form's own checks before the gate, in order; true when one refused (its toast shown).
bool YTBuyRegularGoldViewController::refuseOrder() {
    if (purchaseIsEmpty()) {
        toast("请输入数值");
        return true;
    }
    if (!rate || rate->empty()) {
        toast("当前网络不稳\n未获取到手续费率");
        return true;
    }
    if (buyGramCalculateLabel->text() == "0") {
        toast("您购买的克重小于0.001克");
        return true;
    }
    return false;
}

void YTBuyRegularGoldViewController::buyGoldRequest() {
    std::optional<std::string> activeGoldNum;
    if (inputMaxUseGoldTextField) activeGoldNum = inputMaxUseGoldTextField->text();
    json body = OrderRegistrationBody::termGold(nowGoldPrice, buysByAmount() ? "1" : "2", inputText(),
                                                couponCId, activeGoldNum, netMoneyLabel->text(), productId);
    const bool moneyDue = number(netMoneyLabel->text()).sign() > 0;
    if (!OrderRegistration::needsBankCard() || !moneyDue)
        return OrderRegistration::registerOrder(*this, body);
    auto cardStep = ui::make<YTBankCardNumViewController>();
    cardStep->dataDic = body;
    if (auto navigation = navigationController()) navigation->pushViewController(cardStep, true);
}

void YTBuyRegularGoldViewController::didClickButtonDone() {
    userInputTextField->resignFirstResponder();
    if (inputMaxUseGoldTextField) inputMaxUseGoldTextField->resignFirstResponder();
}

void YTBuyRegularGoldViewController::tapBackgroundView() {
    view()->endEditing(true);
}

void YTBuyRegularGoldViewController::touchesBegan(const ui::Touch& touch) {
    view()->endEditing(true);
    BaseViewController::touchesBegan(touch);
}

// On screens other than the two tall ones the last row is scrolled into view above the keyboard.
void YTBuyRegularGoldViewController::textFieldDidBeginEditing(ui::TextField& field) {
    if (field.tag() != kCurrentGoldFieldTag) return;
    const ui::Size pixels = ui::DeviceProfile::current().pixelSize();
    const bool tall =
        (pixels.width == 750 && pixels.height == 1334) || (pixels.width == 1242 && pixels.height == 2208);
    if (tall) return;
    const double offset = tableView->contentSize().height - tableView->frame().height();
    tableView->setContentOffset({0, offset}, true);
}

int YTBuyRegularGoldViewController::numberOfSections(ui::TableView&) {
    return 5;
}

int YTBuyRegularGoldViewController::numberOfRows(ui::TableView&, int section) {
    return section == 2 && currentGoldSwitchIsON ? 2 : 1;
}

std::shared_ptr<ui::TableViewCell>
YTBuyRegularGoldViewController::cellForRow(ui::TableView&, const ui::IndexPath& indexPath) {
    switch (indexPath.section) {
    case 0:
        return m_inputCell;
    case 1:
        return m_couponCell;
    case 2:
        return indexPath.row == 0 ? currentGoldPaymentCell() : inputCurrentGoldCell();
    case 3:
        return m_calculateCell;
    default:
        return m_netGramCell;
    }
}

double YTBuyRegularGoldViewController::heightForRow(ui::TableView&, const ui::IndexPath& indexPath) {
    if (indexPath.section == 3) return 130;
    if (indexPath.section == 2 && indexPath.row == 1) return 70;
    return 44;
}

double YTBuyRegularGoldViewController::heightForHeader(ui::TableView&, int section) {
    return section == 0 ? 1 : 15;
}

double YTBuyRegularGoldViewController::heightForFooter(ui::TableView&, int) {
    return 0.01;
}

void YTBuyRegularGoldViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRow(indexPath, false);
    view()->endEditing(true);
    if (indexPath.section == 1) couponBtnPressed();
}

bool YTBuyRegularGoldViewController::gestureRecognizerShouldRecognizeSimultaneously(
    ui::GestureRecognizer&, ui::GestureRecognizer& other) {
    return std::dynamic_pointer_cast<ui::TableView>(other.view()) != nullptr;
}
