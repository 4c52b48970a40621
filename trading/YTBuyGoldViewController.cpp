/*
 * Drives the current-gold purchase form on top of the table form it inherits from. Each accepted
 * edit, chosen coupon or arriving fee rate leads to the sums being shown again, either from the
 * typed text or from the coupon's figures. An empty couponCId means that no coupon is chosen. The
 * order is then put together from the typed text and the money label, so the labels must be up to
 * date before it is sent.
 */
#include "trading/YTBuyGoldViewController.h"

#include "core/InputHelper.h"
#include "core/UserInfo.h"
#include "trading/CouponModel.h"
#include "trading/OrderRegistration.h"
#include "trading/OrderRegistrationBody.h"
#include "trading/YTCurrentCalculateGramTableViewCell.h"
#include "trading/YTCurrentTableViewFooterView.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/TapGestureRecognizer.h"

void YTBuyGoldViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("买入活期金");
    view()->setBackgroundColor(ui::Color::white(0.95));
    InputHelper::sharedInputHelper().setupInputHelperForView(view(), InputHelper::DismissTypeTapGusture);
    initUI();
    getRateRequest();
    nowGoldPrice = UserInfo::shared().m_nowGoldPrice.get();
    makeGate();
}

void YTBuyGoldViewController::initUI() {
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    // makeTable must run before the footer is attached, makeFormCells before the sections that
    // refer to its cells, and showTable after the sections are set.
    addModeSwitch(width);
    const double tableTop = 80;
    // For a view 667 high the bar starts at 667 - 64 - 50 = 553, so the table gets 553 - 80 = 473.
    const double barTop = view()->frame().height() - 64 - 50;
    makeTable({0, tableTop, width, barTop - tableTop});
    // The yield picture under the rows; a tap on it ends editing.
    auto footer = ui::make<YTCurrentTableViewFooterView>(ui::Rect{0, 0, width, 130});
    footer->setBackgroundColor(ui::Color::clear());
    footer->addGestureRecognizer(
        std::make_shared<ui::TapGestureRecognizer>(bindGesture(&YTBuyGoldViewController::tapBackgroundView)));
    tableView->setTableFooterView(footer);
    makeFormCells(ui::TableViewCellStyle::Default, ui::make<YTCurrentCalculateGramTableViewCell>());
    m_formSections = {{fixedRow(m_inputCell)},
                      {fixedRow(m_couponCell)},
                      {fixedRow(m_calculateCell, 100)},
                      {fixedRow(m_netGramCell)}};
    showTable();
    addNetMoneyView(width);
}

void YTBuyGoldViewController::getRateRequest() {
    requestRate("activeG", false, 1);
}

void YTBuyGoldViewController::rateArrived() {
    const std::string input = inputText();
    if (input.empty()) return;
    if (couponCId.empty())
        showPurchase(input);
    else
        showSums(gramsAfterCoupon(kUp), couponRealValue);
}

// The field still holds the old text during this call, so the sums are worked out from the
// filtered result; returning false drops the edit.
bool YTBuyGoldViewController::textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                                              const std::string& replacement) {
    std::optional<std::string> result =
        AmountInputFilter::apply(field.text(), range, replacement, purchaseLimits());
    if (!result) return false;
    if (result->empty())
        clearData();
    else
        showPurchase(*result);
    return true;
}

// A number typed as grams would mean yuan after the switch, so the input and its sums are cleared.
void YTBuyGoldViewController::segAction() {
    tableView->setContentOffset({0, 0}, true);
    clearData();
    showModeCaptions();
}

void YTBuyGoldViewController::couponBtnPressed() {
    openCouponPicker("1", "");
}

void YTBuyGoldViewController::selectCouponWithModel(const std::shared_ptr<CouponModel>& model) {
    if (!model) return;
    // The coupon is stored first because the next line reads its value.
    takeCoupon(*model);
    showSums(gramsAfterCoupon(kUp), couponRealValue);
}

// Empty, then too small, then no fee rate.
bool YTBuyGoldViewController::refuseOrder() {
    return refuseEmptyPurchase() || refuseTinyPurchase() || refuseWithoutRate();
}

void YTBuyGoldViewController::buyGoldRequest() {
    submitOrder(OrderRegistrationBody::currentGold(nowGoldPrice, buysByAmount() ? "1" : "2", inputText(),
                                                   couponCId, netMoneyLabel->text()),
                OrderRegistration::needsBankCard());
}
