#include "trading/YTBuyGoldViewController.h"

#include "account/TradePasswordGate.h"
#include "core/AnswerFields.h"
#include "core/GoldPriceView.h"
#include "core/InputHelper.h"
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
#include "trading/YTCurrentCalculateGramTableViewCell.h"
#include "trading/YTCurrentTableViewFooterView.h"
#include "trading/YTGramAndMoneyTableViewCell.h"
#include "trading/YTNetGramTableViewCell.h"
#include "trading/YTNetMoneyView.h"

#include "platform/decimal/Decimal.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Toolbar.h"

namespace {

using decimal::Decimal;
using nlohmann::json;

constexpr unsigned kDown = 1;
constexpr unsigned kUp = 2;
constexpr double kTableTop = 80;
constexpr double kBottomBarHeight = 50;
constexpr double kFooterHeight = 130;

std::string multiplyUp(const std::string& a, const std::string& b, int scale) {
    return YTDecimalObject::multiplyWithFirstString(a, b, kUp, static_cast<std::int16_t>(scale));
}

std::string addUp(const std::string& a, const std::string& b, int scale) {
    return YTDecimalObject::addWithFirstString(a, b, kUp, static_cast<std::int16_t>(scale));
}

bool isZeroText(const std::string& text) {
    Decimal value = Decimal::parse(text);
    return !value.isNaN() && value.isZero();
}

} // namespace

void YTBuyGoldViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("买入活期金");
    view()->setBackgroundColor(ui::Color::white(0.95));
    InputHelper::sharedInputHelper().setupInputHelperForView(view(), InputHelper::DismissTypeTapGusture);
    initUI();
    getRateRequest();
    nowGoldPrice = UserInfo::shared().m_nowGoldPrice.get();
    std::weak_ptr<YTBuyGoldViewController> weak = std::static_pointer_cast<YTBuyGoldViewController>(self());
    m_gate = TradePasswordGate::make(baseSelf(), TradePasswordGate::Form::Buying, [weak] {
        if (auto me = weak.lock()) me->buyGoldRequest();
    });
}

void YTBuyGoldViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
}

void YTBuyGoldViewController::initUI() {
    const ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    const double width = frame.width();
    auto me = std::static_pointer_cast<YTBuyGoldViewController>(self());
    std::weak_ptr<YTBuyGoldViewController> weak = me;
    view()->addSubview(ui::make<GoldPriceView>());

    segCtr = ui::make<ui::SegmentedControl>(std::vector<std::string>{"按克重买", "按金额买"},
                                            ui::Rect{20, 40, width - 40, 30});
    segCtr->setSelectedSegmentIndex(0);
    segCtr->setTintColor(ui::Color::rgb(52, 49, 80));
    segCtr->addTarget(ui::ControlEvent::ValueChanged, [weak] {
        if (auto screen = weak.lock()) screen->segAction();
    });
    view()->addSubview(segCtr);

    const double barTop = view()->frame().height() - 64 - kBottomBarHeight;
    tableView = ui::make<ui::TableView>(ui::Rect{0, kTableTop, width, barTop - kTableTop},
                                        ui::TableViewStyle::Grouped);
    tableView->setBackgroundColor(ui::Color::clear());
    tableView->separatorStyle = ui::TableViewSeparatorStyle::SingleLine;
    auto footer = ui::make<YTCurrentTableViewFooterView>(ui::Rect{0, 0, width, kFooterHeight});
    footer->setBackgroundColor(ui::Color::clear());
    footer->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
        if (auto screen = weak.lock()) screen->tapBackgroundView();
    }));
    tableView->setTableFooterView(footer);
    auto pan = std::make_shared<ui::PanGestureRecognizer>([weak](ui::GestureRecognizer&) {
        if (auto screen = weak.lock()) screen->view()->endEditing(true);
    });
    pan->setDelegate(me);
    tableView->addGestureRecognizer(pan);
    makeCells();
    tableView->setDataSource(me);
    tableView->setDelegate(me);
    view()->addSubview(tableView);

    netMoneyView = ui::make<YTNetMoneyView>(ui::Rect{0, barTop, width, kBottomBarHeight}, [weak] {
        if (auto screen = weak.lock()) screen->nextBtnClick();
    });
    netMoneyView->setBackgroundColor(ui::Color::whiteColor());
    netMoneyLabel = netMoneyView->netMoneyLabel;
    view()->addSubview(netMoneyView);
}

// The four rows are made once; the screen keeps their labels and writes every sum into them.
void YTBuyGoldViewController::makeCells() {
    auto me = std::static_pointer_cast<YTBuyGoldViewController>(self());
    std::weak_ptr<YTBuyGoldViewController> weak = me;
    m_inputCell = ui::make<YTGramAndMoneyTableViewCell>();
    m_inputCell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    userInputNameLabel = m_inputCell->textLabel();
    userInputNameLabel->setText("克重");
    userInputTextField = m_inputCell->userInputTextField();
    userInputTextField->setDelegate(me);
    userInputTextField->inputAccessoryView = DoneKeyboardBar::make([weak] {
        if (auto screen = weak.lock()) screen->didClickButtonDone();
    });
    userInputUnitLabel = m_inputCell->userInputUnitLabel();

    m_couponCell = ui::make<YTCouponTableViewCell>();
    m_couponCell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    m_couponCell->textLabel()->setText("优惠券");
    m_couponCell->accessoryType = ui::TableViewCellAccessoryType::DisclosureIndicator;
    couponShowLabel = m_couponCell->couponShowLabel();

    m_calculateCell = ui::make<YTCurrentCalculateGramTableViewCell>();
    m_calculateCell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    buyGramCalculateLabel = m_calculateCell->buyGramCalculateLabel();
    couponCalculateLabel = m_calculateCell->couponCalculateLabel();
    rateCalculateLabel = m_calculateCell->rateCalculateLabel();

    m_netGramCell = ui::make<YTNetGramTableViewCell>();
    m_netGramCell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    m_netGramCell->textLabel()->setText("实付克重");
    netGramLabel = m_netGramCell->netGramLabel();
}

void YTBuyGoldViewController::getRateRequest() {
    std::weak_ptr<YTBuyGoldViewController> weak = std::static_pointer_cast<YTBuyGoldViewController>(self());
    startRequestDatawithPathNoHUD("customer/getProcedureRate", {{"rateCode", "activeG"}},
                                  [weak](bool success, const json& data) {
                                      auto me = weak.lock();
                                      if (!me || !success) return;
                                      me->rate = AnswerFields::text(data, "rate");
                                      me->rateArrived();
                                  });
}

// A number typed while the rate request was out showed a fee of 0: the sums are worked out again as a
// keystroke would, the chosen coupon kept.
void YTBuyGoldViewController::rateArrived() {
    const std::string input = inputText();
    if (input.empty()) return;
    if (couponCId.empty())
        recompute(input);
    else
        showCouponSums();
}

bool YTBuyGoldViewController::buysByAmount() const {
    return segCtr && segCtr->selectedSegmentIndex() == 1;
}

std::string YTBuyGoldViewController::inputText() const {
    return userInputTextField ? userInputTextField->text() : std::string();
}

void YTBuyGoldViewController::toast(const std::string& text) const {
    UntitlyFile::showTosta(text, kToastSeconds);
}

bool YTBuyGoldViewController::textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                                              const std::string& replacement) {
    AmountInputFilter::Limits limits =
        buysByAmount() ? AmountInputFilter::Limits{2, kMostYuan} : AmountInputFilter::Limits{3, kMostGrams};
    std::optional<std::string> result = AmountInputFilter::apply(field.text(), range, replacement, limits);
    if (!result) return false;
    if (result->empty())
        clearData();
    else
        recompute(*result);
    return true;
}

void YTBuyGoldViewController::recompute(const std::string& input) {
    const bool byAmount = buysByAmount();
    const std::string grams =
        byAmount ? YTDecimalObject::divideWithFirstString(input, nowGoldPrice, kDown, 3) : input;
    buyGramCalculateLabel->setText(grams);
    couponCId.clear();
    couponShowLabel->setText("未使用");
    couponCalculateLabel->setText("0");
    showSums(grams, byAmount ? input : multiplyUp(input, nowGoldPrice, 2));
    if (byAmount && netGramLabel->text() == "0") netMoneyLabel->setText("0");
}

std::string YTBuyGoldViewController::feeFor(const std::string& grams) const {
    if (!rate || rate->empty()) return "0";
    // A fee below a thousandth of a gram is waived.
    if (Decimal::parse(grams) * Decimal::parse(*rate) < Decimal::parse("0.001")) return "0";
    return multiplyUp(grams, *rate, 3);
}

void YTBuyGoldViewController::showSums(const std::string& grams, const std::string& due) {
    const std::string fee = feeFor(grams);
    rateCalculateLabel->setText(fee);
    netGramLabel->setText(addUp(grams, fee, 3));
    netMoneyLabel->setText(addUp(due, multiplyUp(fee, nowGoldPrice, 2), 2));
}

void YTBuyGoldViewController::segAction() {
    tableView->setContentOffset({0, 0}, true);
    clearData();
    const bool byAmount = buysByAmount();
    userInputNameLabel->setText(byAmount ? "金额" : "克重");
    userInputTextField->placeholder = byAmount ? "请输入购买金额" : "请输入购买克数";
    userInputUnitLabel->setText(byAmount ? "元" : "克");
}

void YTBuyGoldViewController::clearData() {
    userInputTextField->setText("");
    buyGramCalculateLabel->setText("0");
    couponCId.clear();
    couponShowLabel->setText("未使用");
    couponCalculateLabel->setText("0");
    rateCalculateLabel->setText("0");
    netGramLabel->setText("0");
    netMoneyLabel->setText("0");
}

void YTBuyGoldViewController::couponBtnPressed() {
    const std::string input = inputText();
    if (input.empty() || isZeroText(input)) {
        toast(buysByAmount() ? "请先输入购买金额" : "请先输入购买克数");
        return;
    }
    auto picker = ui::make<CouponViewController>();
    picker->fromType = 2;
    picker->delegate = std::static_pointer_cast<YTBuyGoldViewController>(self());
    picker->paramDic = CouponQueryParams::make("1", "", buysByAmount() ? "1" : "2", input, nowGoldPrice);
    if (auto navigation = navigationController()) navigation->pushViewController(picker, true);
}

void YTBuyGoldViewController::selectCouponWithModel(const std::shared_ptr<CouponModel>& model) {
    if (!model) return;
    couponCId = model->cId.value_or("");
    const std::string input = inputText();
    m_couponGrams = "0";
    if (couponCId.empty()) {
        couponShowLabel->setText("未使用");
        couponCalculateLabel->setText("0");
        couponRealValue = buysByAmount() ? input : multiplyUp(input, nowGoldPrice, 2);
    } else {
        couponRealValue = model->realValue.value_or("");
        m_couponGrams = model->favorableG.value_or("");
        couponShowLabel->setText("-" + m_couponGrams + "克");
        couponCalculateLabel->setText("-" + m_couponGrams);
    }
    showCouponSums();
}

void YTBuyGoldViewController::showCouponSums() {
    std::string grams =
        YTDecimalObject::subtractWithFirstString(buyGramCalculateLabel->text(), m_couponGrams, kUp, 3);
    // A coupon never takes off more grams than were bought.
    if (Decimal::parse(grams).sign() < 0) grams = "0";
    showSums(grams, couponRealValue);
}

void YTBuyGoldViewController::nextBtnClick() {
    if (refuseOrder()) return;
    m_gate->run(netMoneyView->nextButton);
}

// The screen's own checks before the gate, in order; true when one refused (its toast shown).
bool YTBuyGoldViewController::refuseOrder() {
    const std::string input = inputText();
    if (input.empty() || isZeroText(input)) {
        toast("请输入数值");
        return true;
    }
    if (buyGramCalculateLabel->text() == "0") {
        toast("您购买的克重小于0.001克");
        return true;
    }
    if (!rate || rate->empty()) {
        toast("当前网络不稳\n未获取到手续费率");
        return true;
    }
    return false;
}

void YTBuyGoldViewController::buyGoldRequest() {
    json body = OrderRegistrationBody::currentGold(nowGoldPrice, buysByAmount() ? "1" : "2", inputText(),
                                                   couponCId, netMoneyLabel->text());
    if (!OrderRegistration::needsBankCard()) return OrderRegistration::registerOrder(*this, body);
    auto cardStep = ui::make<YTBankCardNumViewController>();
    cardStep->dataDic = body;
    if (auto navigation = navigationController()) navigation->pushViewController(cardStep, true);
}

void YTBuyGoldViewController::didClickButtonDone() {
    userInputTextField->resignFirstResponder();
}

void YTBuyGoldViewController::tapBackgroundView() {
    view()->endEditing(true);
}

void YTBuyGoldViewController::touchesBegan(const ui::Touch& touch) {
    view()->endEditing(true);
    BaseViewController::touchesBegan(touch);
}

int YTBuyGoldViewController::numberOfSections(ui::TableView&) {
    return 4;
}

int YTBuyGoldViewController::numberOfRows(ui::TableView&, int) {
    return 1;
}

std::shared_ptr<ui::TableViewCell> YTBuyGoldViewController::cellForRow(ui::TableView&,
                                                                       const ui::IndexPath& indexPath) {
    switch (indexPath.section) {
    case 0:
        return m_inputCell;
    case 1:
        return m_couponCell;
    case 2:
        return m_calculateCell;
    default:
        return m_netGramCell;
    }
}

double YTBuyGoldViewController::heightForRow(ui::TableView&, const ui::IndexPath& indexPath) {
    return indexPath.section == 2 ? 100 : 44;
}

double YTBuyGoldViewController::heightForHeader(ui::TableView&, int section) {
    return section == 0 ? 1 : 15;
}

double YTBuyGoldViewController::heightForFooter(ui::TableView&, int) {
    return 0.01;
}

void YTBuyGoldViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRow(indexPath, false);
    view()->endEditing(true);
    if (indexPath.section == 1) couponBtnPressed();
}

bool YTBuyGoldViewController::gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer&,
                                                                             ui::GestureRecognizer& other) {
    return std::dynamic_pointer_cast<ui::TableView>(other.view()) != nullptr;
}
