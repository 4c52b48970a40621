/*
 * Runs a gold purchase form in which the customer types either a weight or an amount of money. The
 * typed text goes through showPurchase, which derives the grams and drops the coupon, and then
 * showSums, which adds the fee and writes the net weight and net money. The labels are also
 * working state: gramsAfterCoupon and refuseTinyPurchase read the grams back from
 * buyGramCalculateLabel. makeFormCells and addNetMoneyView must therefore have run before figures
 * are shown or cleared. The next button goes through refuseOrder and then the gate, and
 * submitOrder either registers the order or hands it to the card screen.
 */
#include "trading/TablePurchaseFormViewController.h"

#include "core/GoldPriceView.h"
#include "core/YTDecimalObject.h"
#include "trading/CouponModel.h"
#include "trading/CouponQueryParams.h"
#include "trading/DoneKeyboardBar.h"
#include "trading/GramCalculationCell.h"
#include "trading/OrderRegistration.h"
#include "trading/YTBankCardNumViewController.h"
#include "trading/YTCouponTableViewCell.h"
#include "trading/YTGramAndMoneyTableViewCell.h"
#include "trading/YTNetGramTableViewCell.h"
#include "trading/YTNetMoneyView.h"

#include "platform/decimal/Decimal.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Toolbar.h"

using decimal::Decimal;

// --- Decimal steps ---

std::string TablePurchaseFormViewController::add(const std::string& a, const std::string& b, unsigned mode,
                                                 int scale) {
    // Figures stay decimal text from input to label, with the rounding mode and the number of
    // decimals chosen at each call. The scale is narrowed to 16 bits; the calls here use 2 for
    // yuan and 3 for grams.
    return YTDecimalObject::addWithFirstString(a, b, mode, static_cast<std::int16_t>(scale));
}

std::string TablePurchaseFormViewController::subtract(const std::string& a, const std::string& b,
                                                      unsigned mode, int scale) {
    return YTDecimalObject::subtractWithFirstString(a, b, mode, static_cast<std::int16_t>(scale));
}

std::string TablePurchaseFormViewController::multiply(const std::string& a, const std::string& b,
                                                      unsigned mode, int scale) {
    return YTDecimalObject::multiplyWithFirstString(a, b, mode, static_cast<std::int16_t>(scale));
}

namespace {

// A text that is no number reads as 0.
Decimal tablePurchaseFormNumber(const std::string& text) {
    Decimal value = Decimal::parse(text);
    return value.isNaN() ? Decimal() : value;
}

} // namespace

// Compares by value, so "0", "0.00" and text that is no number all count as zero.
bool TablePurchaseFormViewController::isZero(const std::string& text) {
    return tablePurchaseFormNumber(text).isZero();
}

// Compares as numbers: "10" is greater than "9", which a plain string comparison would deny.
bool TablePurchaseFormViewController::isGreater(const std::string& a, const std::string& b) {
    return tablePurchaseFormNumber(a) > tablePurchaseFormNumber(b);
}

// A text that is not negative comes back untouched, keeping its digits: "1.50" stays "1.50", while
// "-0.2" becomes "0".
std::string TablePurchaseFormViewController::notBelowZero(const std::string& text) {
    return tablePurchaseFormNumber(text).sign() < 0 ? "0" : text;
}

// --- Building ---

// Opened from a screen that hides the navigation bar, the form shows it again.
void TablePurchaseFormViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, true);
}

void TablePurchaseFormViewController::addModeSwitch(double width) {
    view()->addSubview(ui::make<GoldPriceView>());
    segCtr = makeModeSwitch(width, ui::Color::rgb(52, 49, 80));
    view()->addSubview(segCtr);
}

// The table is created here but attached in showTable, so rows and sections can be prepared before
// it has a data source.
void TablePurchaseFormViewController::makeTable(const ui::Rect& frame) {
    tableView = ui::make<ui::TableView>(frame, ui::TableViewStyle::Grouped);
    tableView->setBackgroundColor(ui::Color::clear());
    tableView->separatorStyle = ui::TableViewSeparatorStyle::SingleLine;
}

void TablePurchaseFormViewController::showTable() {
    auto me = std::static_pointer_cast<TablePurchaseFormViewController>(self());
    // Dragging the table closes the keyboard. The form is the recognizer's delegate so that it can
    // allow this pan to run together with the table's own scrolling.
    auto pan =
        std::make_shared<ui::PanGestureRecognizer>(bindGesture(&TablePurchaseFormViewController::handlePan));
    pan->setDelegate(me);
    tableView->addGestureRecognizer(pan);
    tableView->setDataSource(me);
    tableView->setDelegate(me);
    view()->addSubview(tableView);
}

// The rows are made once; the form keeps their labels and writes every figure into them.
void TablePurchaseFormViewController::makeFormCells(ui::TableViewCellStyle style,
                                                    const std::shared_ptr<GramCalculationCell>& calculation) {
    auto input = ui::make<YTGramAndMoneyTableViewCell>(style);
    input->selectionStyle = ui::TableViewCellSelectionStyle::None;
    userInputNameLabel = input->textLabel();
    userInputNameLabel->setText("克重");
    userInputTextField = input->userInputTextField();
    userInputTextField->setDelegate(std::static_pointer_cast<TablePurchaseFormViewController>(self()));
    userInputTextField->inputAccessoryView =
        DoneKeyboardBar::make(bindAction(&TablePurchaseFormViewController::didClickButtonDone));
    userInputUnitLabel = input->userInputUnitLabel();
    m_inputCell = input;

    auto coupon = ui::make<YTCouponTableViewCell>(style);
    coupon->selectionStyle = ui::TableViewCellSelectionStyle::None;
    coupon->textLabel()->setText("优惠券");
    coupon->accessoryType = ui::TableViewCellAccessoryType::DisclosureIndicator;
    couponShowLabel = coupon->couponShowLabel();
    m_couponCell = coupon;

    calculation->selectionStyle = ui::TableViewCellSelectionStyle::None;
    const auto& lines = calculation->lines();
    // The calculation cell needs three lines, in the order grams, coupon, fee. With two, at(1) and
    // back() would be the same label and the fee would overwrite the coupon; with one, at(1)
    // throws.
    buyGramCalculateLabel = lines.front();
    couponCalculateLabel = lines.at(1);
    rateCalculateLabel = lines.back();
    m_calculateCell = calculation;

    auto netGram = ui::make<YTNetGramTableViewCell>();
    netGram->selectionStyle = ui::TableViewCellSelectionStyle::None;
    netGram->textLabel()->setText("实付克重");
    netGramLabel = netGram->netGramLabel();
    m_netGramCell = netGram;
}

void TablePurchaseFormViewController::addNetMoneyView(double width) {
    const double height = 50;
    // The bar's top edge is the view height less 64 and less its own 50, so a view 568 high puts
    // it at 454.
    netMoneyView =
        ui::make<YTNetMoneyView>(ui::Rect{0, view()->frame().height() - 64 - height, width, height},
                                 bindAction(&TablePurchaseFormViewController::nextBtnClick));
    netMoneyView->setBackgroundColor(ui::Color::whiteColor());
    netMoneyLabel = netMoneyView->netMoneyLabel;
    view()->addSubview(netMoneyView);
}

// --- Figures ---

void TablePurchaseFormViewController::showModeCaptions() {
    const bool byAmount = buysByAmount();
    userInputNameLabel->setText(byAmount ? "金额" : "克重");
    userInputTextField->placeholder = byAmount ? "请输入购买金额" : "请输入购买克数";
    userInputUnitLabel->setText(byAmount ? "元" : "克");
}

// Gives empty text while the input row has not been made, so purchaseIsEmpty can be asked that
// early and answers true.
std::string TablePurchaseFormViewController::inputText() const {
    return userInputTextField ? userInputTextField->text() : std::string();
}

bool TablePurchaseFormViewController::purchaseIsEmpty() const {
    const std::string input = inputText();
    return input.empty() || isZero(input);
}

// The decimals allowed match the scales used in the sums, 2 for yuan and 3 for grams, so typed
// input is not finer than the results.
AmountInputFilter::Limits TablePurchaseFormViewController::purchaseLimits() const {
    return buysByAmount() ? AmountInputFilter::Limits{2, kMostYuan}
                          : AmountInputFilter::Limits{3, kMostGrams};
}

// By amount, the typed text already is the money. By weight it is grams times price, rounded up to
// the cent: 1.001 g at 300.55 is 300.85055 and becomes 300.86.
std::string TablePurchaseFormViewController::purchaseMoney(const std::string& input) const {
    return buysByAmount() ? input : multiply(input, nowGoldPrice, kUp, 2);
}

// The waiver is tested on the unrounded product, because rounding up first would turn any tiny fee
// into 0.001. At a rate of 0.001, 0.5 g gives 0.0005 and is free, while 1.5 g gives 0.0015 and
// costs 0.002 g. A product of exactly 0.001 is charged. Without a rate the fee is "0", so figures
// can still be shown; refuseWithoutRate covers the order.
std::string TablePurchaseFormViewController::feeFor(const std::string& grams) const {
    if (!hasRate()) return "0";
    // A fee below a thousandth of a gram is waived.
    if (tablePurchaseFormNumber(grams) * tablePurchaseFormNumber(*rate) < Decimal::parse("0.001")) return "0";
    return multiply(grams, *rate, kUp, 3);
}

// Returns the form to its empty state, with dropCoupon resetting the coupon labels. The grams must
// read exactly "0", the text refuseTinyPurchase looks for.
void TablePurchaseFormViewController::clearData() {
    userInputTextField->setText("");
    dropCoupon();
    buyGramCalculateLabel->setText("0");
    rateCalculateLabel->setText("0");
    netGramLabel->setText("0");
    netMoneyLabel->setText("0");
}

// An empty couponCId is the mark for "no coupon"; gramsAfterCoupon tests it before it reads
// couponFavorableG, which keeps its former value here. The net figures are not recalculated, so
// callers that need them write them afterwards.
void TablePurchaseFormViewController::dropCoupon() {
    couponCId.clear();
    couponShowLabel->setText("未使用");
    couponCalculateLabel->setText("0");
}

// By amount, the grams are rounded down so that the customer is not credited with more gold than
// the money buys: 1000 yuan at 300 gives 3.333 g. The coupon is dropped because it was picked for
// the previous input, which openCouponPicker passes to the query.
void TablePurchaseFormViewController::showPurchase(const std::string& input) {
    const std::string grams =
        buysByAmount() ? YTDecimalObject::divideWithFirstString(input, nowGoldPrice, kDown, 3) : input;
    buyGramCalculateLabel->setText(grams); // by weight the text as typed ("1.50" stays "1.50")
    dropCoupon();
    showSums(grams, purchaseMoney(input));
    // Must follow showSums, which has just written the typed amount here. With 0.10 yuan at 300
    // the grams round down to "0", and nothing is due for a purchase of nothing.
    if (buysByAmount() && grams == "0") netMoneyLabel->setText("0");
}

// The money due before the fee is passed separately because by amount it is not grams times price:
// 1000 yuan buys 3.333 g, worth 999.90 at 300. The fee is reckoned in grams and then priced: 10 g
// at a rate of 0.005 and a price of 300 gives a fee of 0.05 g, a net weight of 10.05 g and 3000 +
// 15 = 3015 yuan.
void TablePurchaseFormViewController::showSums(const std::string& grams, const std::string& due) {
    const std::string fee = feeFor(grams);
    rateCalculateLabel->setText(fee);
    netGramLabel->setText(add(grams, fee, kUp, 3));
    netMoneyLabel->setText(add(due, multiply(fee, nowGoldPrice, kUp, 2), kUp, 2));
}

// A model without an id means no coupon was chosen. The values then become neutral, the full
// purchase money and a reduction of "0", with "0" standing in for empty input. This sets the
// coupon's state and labels but leaves the fee and net figures alone.
void TablePurchaseFormViewController::takeCoupon(const CouponModel& model) {
    couponCId = model.cId.value_or("");
    if (couponCId.empty()) {
        couponShowLabel->setText("未使用");
        couponCalculateLabel->setText("0");
        couponRealValue = purchaseMoney(inputText().empty() ? "0" : inputText());
        couponFavorableG = "0";
    } else {
        couponRealValue = model.realValue.value_or("");
        couponFavorableG = model.favorableG.value_or("");
        couponShowLabel->setText("-" + couponFavorableG + "克");
        couponCalculateLabel->setText("-" + couponFavorableG);
    }
}

// Starts from the grams on display and lets the caller choose the rounding. A coupon larger than
// the purchase gives "0", not a negative weight: 0.3 g less 0.5 g is clamped.
std::string TablePurchaseFormViewController::gramsAfterCoupon(unsigned roundingMode) const {
    std::string grams = buyGramCalculateLabel ? buyGramCalculateLabel->text() : "0";
    if (couponCId.empty()) return grams;
    return notBelowZero(subtract(grams, couponFavorableG, roundingMode, 3));
}

// --- Coupon and order ---

void TablePurchaseFormViewController::openCouponPicker(const std::string& productType,
                                                       const std::string& productId) {
    // An empty or zero purchase asks for input instead of opening the picker. The flag "1" or "2"
    // goes with the typed text because the same digits mean yuan in one mode and grams in the
    // other.
    if (purchaseIsEmpty()) return askForPurchase();
    pushCouponPicker(CouponQueryParams::make(productType, productId, buysByAmount() ? "1" : "2", inputText(),
                                             nowGoldPrice));
}

// The checks come before the gate, so a refused order does not start it.
void TablePurchaseFormViewController::nextBtnClick() {
    if (refuseOrder()) return;
    runGate(netMoneyView->nextButton);
}

bool TablePurchaseFormViewController::refuseEmptyPurchase() const {
    return refuseWhen(purchaseIsEmpty(), "请输入数值");
}

// The amount buys less than 0.001 g.
bool TablePurchaseFormViewController::refuseTinyPurchase() const {
    // Tests for the exact text "0", as the division gives it. By weight the label holds the text
    // as typed, so "0.00" does not match here; refuseEmptyPurchase catches that one.
    return refuseWhen(buyGramCalculateLabel->text() == "0", "您购买的克重小于0.001克");
}

// Needed because feeFor answers "0" when there is no rate, which on screen looks like a waived
// fee.
bool TablePurchaseFormViewController::refuseWithoutRate() const {
    return refuseWhen(!hasRate(), "当前网络不稳\n未获取到手续费率");
}

// With a card step nothing is registered yet: the body is handed to the card screen, and set
// before the push so that it is there when the screen appears. Otherwise the order is registered
// at once.
void TablePurchaseFormViewController::submitOrder(const nlohmann::json& body, bool cardStep) {
    if (!cardStep) return OrderRegistration::registerOrder(*this, body);
    auto bankCard = ui::make<YTBankCardNumViewController>();
    bankCard->dataDic = body;
    if (auto navigation = navigationController()) navigation->pushViewController(bankCard, true);
}

// --- Table, taps and editing ---

TablePurchaseFormViewController::FormRow
TablePurchaseFormViewController::fixedRow(const std::shared_ptr<ui::TableViewCell>& cell, double height) {
    // The lambda holds the cell and returns that same one each time, so the labels kept by
    // makeFormCells stay the ones on screen. Rows are not recycled here.
    return {[cell] { return cell; }, height};
}

int TablePurchaseFormViewController::shownRows(int section) const {
    return static_cast<int>(m_formSections.at(static_cast<std::size_t>(section)).size());
}

int TablePurchaseFormViewController::numberOfSections(ui::TableView&) {
    return static_cast<int>(m_formSections.size());
}

int TablePurchaseFormViewController::numberOfRows(ui::TableView&, int section) {
    return shownRows(section);
}

// Returns a reference into m_formSections, so it must not be kept across a change to the sections.
// An index outside them throws from at().
const TablePurchaseFormViewController::FormRow&
TablePurchaseFormViewController::formRow(const ui::IndexPath& indexPath) const {
    return m_formSections.at(static_cast<std::size_t>(indexPath.section))
        .at(static_cast<std::size_t>(indexPath.row));
}

std::shared_ptr<ui::TableViewCell>
TablePurchaseFormViewController::cellForRow(ui::TableView&, const ui::IndexPath& indexPath) {
    return formRow(indexPath).cell();
}

double TablePurchaseFormViewController::heightForRow(ui::TableView&, const ui::IndexPath& indexPath) {
    return formRow(indexPath).height;
}

// The gaps between sections come from the headers, since the footers take up next to no height.
double TablePurchaseFormViewController::heightForHeader(ui::TableView&, int section) {
    return section == 0 ? 1 : 15;
}

double TablePurchaseFormViewController::heightForFooter(ui::TableView&, int) {
    return 0.01;
}

void TablePurchaseFormViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRow(indexPath, false);
    view()->endEditing(true);
    // The coupon row is recognised by its position, so section 1 of m_formSections must stay the
    // coupon section. Editing is ended first, so the keyboard is closed before the coupon step
    // starts.
    if (indexPath.section == 1) couponBtnPressed();
}

// Sharing is limited to recognizers attached to a table view. One on another kind of view, or on
// none, makes the cast give null and is refused.
bool TablePurchaseFormViewController::gestureRecognizerShouldRecognizeSimultaneously(
    ui::GestureRecognizer&, ui::GestureRecognizer& other) {
    return std::dynamic_pointer_cast<ui::TableView>(other.view()) != nullptr;
}

void TablePurchaseFormViewController::didClickButtonDone() {
    userInputTextField->resignFirstResponder();
}

void TablePurchaseFormViewController::tapBackgroundView() {
    view()->endEditing(true);
}

void TablePurchaseFormViewController::handlePan() {
    view()->endEditing(true);
}

void TablePurchaseFormViewController::touchesBegan(const ui::Touch& touch) {
    view()->endEditing(true);
    BaseViewController::touchesBegan(touch);
}
