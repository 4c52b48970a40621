/*
 * Gives the purchase forms their fee-rate request with its retries, and wraps the mode switch, the
 * password gate and the coupon picker for them. A rate request runs from `requestRate` through
 * `sendRateRequest` to `rateAnswered`, which either stores the rate and calls `rateArrived` or
 * sends again from the kept parameters. A form calls `makeGate` before `runGate`, since the second
 * uses the gate that the first stores.
 */
#include "trading/PurchaseFormViewController.h"

#include "account/TradePasswordGate.h"
#include "core/AnswerFields.h"
#include "core/UntitlyFile.h"
#include "trading/CouponViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"

std::shared_ptr<ui::SegmentedControl> PurchaseFormViewController::makeModeSwitch(double width,
                                                                                 const ui::Color& tint) {
    m_modeSwitch = ui::make<ui::SegmentedControl>(std::vector<std::string>{"按克重买", "按金额买"},
                                                  ui::Rect{20, 40, width - 40, 30});
    m_modeSwitch->setSelectedSegmentIndex(0);
    m_modeSwitch->setTintColor(tint);
    m_modeSwitch->addTarget(ui::ControlEvent::ValueChanged,
                            bindAction(&PurchaseFormViewController::segAction));
    return m_modeSwitch;
}

bool PurchaseFormViewController::modeIsMoney() const {
    // Until `makeModeSwitch` has run there is no switch, and the form counts as buying by weight.
    return m_modeSwitch && m_modeSwitch->selectedSegmentIndex() == 1;
}

void PurchaseFormViewController::requestRate(const std::string& rateCode, bool withOverlay, int attempts) {
    // Kept in a member so that a retry can repeat the request. A later call replaces the whole
    // record, and its count starts afresh.
    m_rateRequest = {rateCode, withOverlay, attempts};
    sendRateRequest();
}

void PurchaseFormViewController::sendRateRequest() {
    const nlohmann::json body = {{"rateCode", m_rateRequest.rateCode}};
    auto answered = bindBlock(&PurchaseFormViewController::rateAnswered);
    if (m_rateRequest.withOverlay)
        startRequestDatawithPath("customer/getProcedureRate", body, answered);
    else
        startRequestDatawithPathNoHUD("customer/getProcedureRate", body, answered);
}

void PurchaseFormViewController::rateAnswered(bool success, const nlohmann::json& data) {
    if (success) {
        // Stored before `rateArrived` is called, so an override can already read `rate`.
        rate = AnswerFields::text(data, "rate");
        return rateArrived();
    }
    // Takes off the attempt that has just failed. With 3 attempts the first failure leaves 2 and
    // sends again, the third leaves 0 and stops, and `rate` stays as it was. The first request
    // goes out whatever the count is.
    if (--m_rateRequest.attemptsLeft > 0) sendRateRequest();
}

void PurchaseFormViewController::makeGate() {
    m_gate = TradePasswordGate::make(baseSelf(), TradePasswordGate::Form::Buying,
                                     bindAction(&PurchaseFormViewController::buyGoldRequest));
}

void PurchaseFormViewController::runGate(const std::shared_ptr<ui::View>& button) {
    m_gate->run(button);
}

void PurchaseFormViewController::pushCouponPicker(const nlohmann::json& query) {
    auto picker = ui::make<CouponViewController>();
    picker->fromType = 2;
    picker->delegate = std::static_pointer_cast<PurchaseFormViewController>(self());
    picker->paramDic = query;
    if (auto navigation = navigationController()) navigation->pushViewController(picker, true);
}

void PurchaseFormViewController::askForPurchase() const {
    toast(modeIsMoney() ? "请先输入购买金额" : "请先输入购买克数");
}

void PurchaseFormViewController::toast(const std::string& text) const {
    UntitlyFile::showTosta(text, kToastSeconds);
}

// Hands the condition back so that a caller can join checks with `||`: the first refusal then ends
// the chain and only its toast shows.
bool PurchaseFormViewController::refuseWhen(bool refused, const std::string& message) const {
    if (refused) toast(message);
    return refused;
}
