/*
 * Drives the fixed-term purchase form, where a purchase can be reduced by a coupon and partly paid
 * with current gold. A purchase edit or a new coupon recomputes the sums and puts the current gold
 * used back to none; an edit of the current-gold field keeps the purchase and reworks fee, grams
 * and money in that order. The labels are the working state: later steps read the text that
 * earlier ones wrote. The current-gold widgets are null until their rows are first built, which is
 * why many methods test them.
 */
#include "trading/YTBuyRegularGoldViewController.h"

#include "core/UserInfo.h"
#include "trading/CouponModel.h"
#include "trading/DoneKeyboardBar.h"
#include "trading/OrderRegistration.h"
#include "trading/OrderRegistrationBody.h"
#include "trading/YTCurrentGoldPaymentTableViewCell.h"
#include "trading/YTInputCurrentGoldTableViewCell.h"
#include "trading/YTRegularCalculateGramTableViewCell.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Switch.h"
#include "platform/ui/Toolbar.h"

void YTBuyRegularGoldViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("买入定期金");
    view()->setBackgroundColor(ui::Color{0.95, 0.95, 0.97});
    nowGoldPrice = UserInfo::shared().m_nowGoldPrice.get();
    // Adding "0" only brings the balance to three decimals, rounded down so that the form never
    // offers more than is held: 12.3456 becomes 12.345.
    activeGold = add(UserInfo::shared().m_gold_active.value_or(""), "0", kDown, 3);
    // Not `= "0"`: GCC 12 takes that copy for an overlapping one (its bug 105329).
    if (isZero(activeGold)) activeGold = std::string("0");
    getRateRequest();
    couponCId.clear();
    couponRealValue.clear();
    couponFavorableG.clear();
    initUI();
    makeGate();
}

void YTBuyRegularGoldViewController::initUI() {
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    addModeSwitch(width);
    // The three numbers taken off the height add up to 194, so a view 667 high gives a table of
    // 473 that ends at 553.
    makeTable({0, 80, width, view()->frame().height() - 64 - 70 - 60});
    tableView->alwaysBounceVertical = true;
    auto calculation = ui::make<YTRegularCalculateGramTableViewCell>();
    makeFormCells(ui::TableViewCellStyle::Value1, calculation);
    // This label comes from the calculation row made here, so unlike the current-gold widgets it
    // is used without a null test.
    currentCalculatelabel = calculation->currentCalculatelabel();
    // Both text fields report to the same delegate methods, which tell them apart by this tag.
    userInputTextField->setTag(kPurchaseFieldTag);
    m_formSections = {
        {fixedRow(m_inputCell)},
        {fixedRow(m_couponCell)},
        {{[this] { return currentGoldPaymentCell(); }, 44}, {[this] { return inputCurrentGoldCell(); }, 70}},
        {fixedRow(m_calculateCell, 130)},
        {fixedRow(m_netGramCell)}};
    showTable();
    addNetMoneyView(width);
}

// The index 2 is the place of the current-gold section in m_formSections, so moving sections means
// changing it here too.
int YTBuyRegularGoldViewController::shownRows(int section) const {
    if (section == 2 && !currentGoldSwitchIsON) return 1;
    return TablePurchaseFormViewController::shownRows(section);
}

// The current-gold rows are made when first shown.
std::shared_ptr<ui::TableViewCell> YTBuyRegularGoldViewController::currentGoldPaymentCell() {
    if (!m_paymentCell) {
        m_paymentCell = ui::make<YTCurrentGoldPaymentTableViewCell>(ui::TableViewCellStyle::Value1);
        m_paymentCell->selectionStyle = ui::TableViewCellSelectionStyle::None;
        m_paymentCell->textLabel()->setText("活期金");
        allCurrentGoldLabel = m_paymentCell->allCurrentGoldLabel();
        currentGoldSwitch = m_paymentCell->currentGoldSwitch();
        currentGoldSwitch->addTarget(ui::ControlEvent::ValueChanged,
                                     bindAction(&YTBuyRegularGoldViewController::currentGoldSwitchIsChanged));
        currentGoldSwitchIsON = currentGoldSwitch->isOn();
    }
    // Set on every request for the row, not just when it is built.
    allCurrentGoldLabel->setText("共有" + activeGold + "活期金可用");
    return m_paymentCell;
}

std::shared_ptr<ui::TableViewCell> YTBuyRegularGoldViewController::inputCurrentGoldCell() {
    if (!m_useCell) {
        m_useCell = ui::make<YTInputCurrentGoldTableViewCell>(ui::TableViewCellStyle::Value1);
        m_useCell->selectionStyle = ui::TableViewCellSelectionStyle::None;
        m_useCell->setBackgroundColor(ui::Color{0.97, 0.97, 0.97});
        maxUseGoldLabel = m_useCell->maxUseGoldLabel();
        inputMaxUseGoldTextField = m_useCell->inputMaxUseGoldTextField();
        inputMaxUseGoldTextField->setTag(kCurrentGoldFieldTag);
        inputMaxUseGoldTextField->setDelegate(
            std::static_pointer_cast<YTBuyRegularGoldViewController>(self()));
        inputMaxUseGoldTextField->inputAccessoryView =
            DoneKeyboardBar::make(bindAction(&YTBuyRegularGoldViewController::didClickButtonDone));
    }
    // The purchase or coupon may have changed while the row was hidden, so the maximum is worked
    // out again each time the row is requested.
    maxUseGoldLabel->setText(usableMaximum());
    return m_useCell;
}

void YTBuyRegularGoldViewController::getRateRequest() {
    requestRate("solidG", false, 1);
}

// The fee, the grams and the money due are worked out again for the purchase, the coupon and the
// current gold as they stand.
void YTBuyRegularGoldViewController::rateArrived() {
    if (purchaseIsEmpty()) return;
    showCurrentGoldFigures(currentCalculatelabel->text());
}

// With a balance of 5 and 3 grams left after the coupon the answer is 3; with a balance of 2 it is
// 2. The grams are rounded down here, while the fee uses them rounded up, so that the limit does
// not exceed the purchase.
std::string YTBuyRegularGoldViewController::usableMaximum() const {
    const std::string grams = gramsAfterCoupon(kDown);
    return isGreater(activeGold, grams) ? grams : activeGold;
}

// Runs before the field takes the edit, so the new text is passed on as an argument instead of
// being read back from the field.
bool YTBuyRegularGoldViewController::textFieldShouldChangeCharacters(ui::TextField& field,
                                                                     ui::TextRange range,
                                                                     const std::string& replacement) {
    const bool purchase = field.tag() == kPurchaseFieldTag;
    const AmountInputFilter::Limits limits = purchase ? purchaseLimits() : AmountInputFilter::Limits{3, ""};
    std::optional<std::string> result = AmountInputFilter::apply(field.text(), range, replacement, limits);
    if (!result) return false;
    if (!purchase) return currentGoldFieldChanged(*result);
    if (result->empty())
        clearData();
    else
        recompute(*result);
    return true;
}

// More than may be used puts the most into the field in place of the edit.
bool YTBuyRegularGoldViewController::currentGoldFieldChanged(const std::string& result) {
    // The limit is the figure the customer sees; it is worked out afresh only while the label does
    // not exist.
    const std::string most = maxUseGoldLabel ? maxUseGoldLabel->text() : usableMaximum();
    // An entry equal to the maximum takes this branch too. Returning false keeps the field from
    // applying the edit over the text just set: with a maximum of 3, typing 35 leaves 3.
    if (!result.empty() && !isGreater(most, result)) {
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
    // The purchase goes first, because the reset works out the new maximum from the grams after
    // the coupon.
    showPurchase(input);
    resetCurrentGoldUsed();
}

// An amount entered for the former purchase could exceed the new maximum, so it is dropped rather
// than adjusted.
void YTBuyRegularGoldViewController::resetCurrentGoldUsed() {
    if (inputMaxUseGoldTextField) inputMaxUseGoldTextField->setText("");
    currentCalculatelabel->setText("0");
    if (maxUseGoldLabel) maxUseGoldLabel->setText(usableMaximum());
}

// The order matters: the grams due read the fee label, and the money due reads both the fee and
// the grams due.
void YTBuyRegularGoldViewController::showCurrentGoldFigures(const std::string& used) {
    inputMaxUseGoldSetRateGramWithInputMaxUseGoldTextFeildText(used);
    inputMaxUseGoldSetNetGramWithInputMaxUseGoldTextFeildText(used);
    inputMaxUseGoldSetNetMoneyLabelWithInputMaxUseGoldTextFeildText(used);
}

void YTBuyRegularGoldViewController::inputMaxUseGoldSetRateGramWithInputMaxUseGoldTextFeildText(
    const std::string& used) {
    // Grams paid with current gold carry no fee. With 10 grams bought, a 1 gram coupon and 2 grams
    // of current gold, the fee is taken on 7.
    const std::string base = notBelowZero(subtract(gramsAfterCoupon(kUp), used, kUp, 3));
    rateCalculateLabel->setText(feeFor(base));
}

void YTBuyRegularGoldViewController::inputMaxUseGoldSetNetGramWithInputMaxUseGoldTextFeildText(
    const std::string& used) {
    const std::string coupon = couponCId.empty() ? "0" : couponFavorableG;
    const std::string gross = add(buyGramCalculateLabel->text(), rateCalculateLabel->text(), kUp, 3);
    // Continuing with 10 grams bought, a fee of 0.1, a coupon of 1 and 2 used: 10.1 - 1 - 2 = 7.1
    // grams due. A negative result is shown as zero.
    netGramLabel->setText(notBelowZero(subtract(subtract(gross, coupon, kUp, 3), used, kUp, 3)));
}

void YTBuyRegularGoldViewController::inputMaxUseGoldSetNetMoneyLabelWithInputMaxUseGoldTextFeildText(
    const std::string& used) {
    // When no grams are due the money is set to zero outright; otherwise the separate roundings
    // below could leave a small sum to pay.
    if (isZero(netGramLabel->text())) {
        netMoneyLabel->setText("0");
        return;
    }
    // The fee is rounded up and the current gold down. At a price of 300.55, a fee of 0.015 grams
    // costs 4.50825, so 4.51, and 1.001 grams used are worth 300.85055, so 300.85. On a base of
    // 3005.50 the money due is 3005.50 + 4.51 - 300.85 = 2709.16.
    const std::string feeMoney = multiply(rateCalculateLabel->text(), nowGoldPrice, kUp, 2);
    const std::string usedMoney = multiply(used, nowGoldPrice, kDown, 2);
    const std::string input = inputText().empty() ? "0" : inputText();
    // With a coupon the base is couponRealValue, so the coupon must not be subtracted again.
    const std::string base = couponCId.empty() ? purchaseMoney(input) : couponRealValue;
    netMoneyLabel->setText(notBelowZero(subtract(add(base, feeMoney, kUp, 2), usedMoney, kUp, 2)));
}

void YTBuyRegularGoldViewController::segAction() {
    tableView->setContentOffset({0, 0}, true);
    clearData();
    // The flag has to be off before the reload, since shownRows reads it to hide the second row.
    currentGoldSwitchIsON = false;
    if (currentGoldSwitch) currentGoldSwitch->setOn(false);
    tableView->reloadData();
    showModeCaptions();
}

// Also the current gold used and its maximum.
void YTBuyRegularGoldViewController::clearData() {
    TablePurchaseFormViewController::clearData();
    if (inputMaxUseGoldTextField) inputMaxUseGoldTextField->setText("");
    if (maxUseGoldLabel) maxUseGoldLabel->setText("0");
    currentCalculatelabel->setText("0");
}

void YTBuyRegularGoldViewController::currentGoldSwitchIsChanged() {
    // Current gold can only pay for an existing purchase, so without one the switch is turned back
    // and the customer is asked for it.
    if (currentGoldSwitch->isOn() && purchaseIsEmpty()) {
        askForPurchase();
        currentGoldSwitch->setOn(false);
        currentGoldSwitchIsON = false;
        tableView->reloadData();
        return;
    }
    currentGoldSwitchIsON = currentGoldSwitch->isOn();
    // Turning the switch either way starts from no current gold used, so a hidden amount cannot go
    // on reducing the money due.
    currentCalculatelabel->setText("0");
    if (inputMaxUseGoldTextField) inputMaxUseGoldTextField->setText("");
    showCurrentGoldFigures("0");
    tableView->reloadData();
}

void YTBuyRegularGoldViewController::couponBtnPressed() {
    openCouponPicker("2", productId);
}

void YTBuyRegularGoldViewController::selectCouponWithModel(const std::shared_ptr<CouponModel>& model) {
    if (!model) return;
    takeCoupon(*model);
    showSums(gramsAfterCoupon(kUp), couponRealValue);
    resetCurrentGoldUsed();
}

// Empty, then no fee rate, then too small.
bool YTBuyRegularGoldViewController::refuseOrder() {
    // The first check that refuses ends the chain, so the later ones do not run.
    return refuseEmptyPurchase() || refuseWithoutRate() || refuseTinyPurchase();
}

void YTBuyRegularGoldViewController::buyGoldRequest() {
    std::optional<std::string> activeGoldNum;
    // The value stays unset if the input row was never built; if it was built and left blank, an
    // empty text is passed instead.
    if (inputMaxUseGoldTextField) activeGoldNum = inputMaxUseGoldTextField->text();
    // When current gold covers the whole order the money due is "0", and the bank-card step is
    // skipped even with no card bound.
    const bool moneyDue = isGreater(netMoneyLabel->text(), "0");
    submitOrder(OrderRegistrationBody::termGold(nowGoldPrice, buysByAmount() ? "1" : "2", inputText(),
                                                couponCId, activeGoldNum, netMoneyLabel->text(), productId),
                OrderRegistration::needsBankCard() && moneyDue);
}

void YTBuyRegularGoldViewController::didClickButtonDone() {
    TablePurchaseFormViewController::didClickButtonDone();
    if (inputMaxUseGoldTextField) inputMaxUseGoldTextField->resignFirstResponder();
}

void YTBuyRegularGoldViewController::handlePan() {
    tableView->endEditing(true);
}

// On screens other than the two tall ones the last row is scrolled into view above the keyboard.
void YTBuyRegularGoldViewController::textFieldDidBeginEditing(ui::TextField& field) {
    if (field.tag() != kCurrentGoldFieldTag) return;
    const ui::Size pixels = ui::DeviceProfile::current().pixelSize();
    const bool tall =
        (pixels.width == 750 && pixels.height == 1334) || (pixels.width == 1242 && pixels.height == 2208);
    if (tall) return;
    // This offset brings the end of the content to the bottom of the table: content 700 high in a
    // table of 473 gives 227.
    const double offset = tableView->contentSize().height - tableView->frame().height();
    tableView->setContentOffset({0, offset}, true);
}
