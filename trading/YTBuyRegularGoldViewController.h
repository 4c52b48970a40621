#pragma once

#include "trading/TablePurchaseFormViewController.h"

#include <memory>
#include <string>

namespace ui {
class Switch;
}

class YTCurrentGoldPaymentTableViewCell;
class YTInputCurrentGoldTableViewCell;

// Buying one fixed-term gold product by weight (grams) or by amount (yuan) at the price of the moment
// the form loaded, with an optional coupon and part of the order paid with current gold. The labels
// hold the figures: purchase grams B, coupon grams, current gold used O, fee grams F, grams due and
// money due, recomputed with exact decimal arithmetic on every accepted edit. "下一步" runs the
// trade-password gate in its buying form and registers the order (buyType "2"), through the bank-card
// step when no card is bound and money is due.
class YTBuyRegularGoldViewController : public TablePurchaseFormViewController {
public:
    static constexpr int kPurchaseFieldTag = 10000;
    static constexpr int kCurrentGoldFieldTag = 10001;

    std::string_view className() const override { return "YTBuyRegularGoldViewController"; }

    void viewDidLoad() override;

    void initUI();
    void getRateRequest();
    void segAction() override;
    void currentGoldSwitchIsChanged();
    void inputMaxUseGoldSetRateGramWithInputMaxUseGoldTextFeildText(const std::string& used);
    void inputMaxUseGoldSetNetGramWithInputMaxUseGoldTextFeildText(const std::string& used);
    void inputMaxUseGoldSetNetMoneyLabelWithInputMaxUseGoldTextFeildText(const std::string& used);
    void couponBtnPressed() override;
    void clearData() override;
    void buyGoldRequest() override;
    void didClickButtonDone() override;
    void handlePan() override;

    void selectCouponWithModel(const std::shared_ptr<CouponModel>& model) override;

    bool textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                         const std::string& replacement) override;
    void textFieldDidBeginEditing(ui::TextField& field) override;

    // The most current gold the order may use: the purchase grams (less the coupon's) or the balance,
    // whichever is smaller.
    std::string usableMaximum() const;

    // Set by the opener: the product, and its remaining amount (kept, not used by the form).
    std::string productId;
    std::string available;

    std::string activeGold;
    using TablePurchaseFormViewController::couponFavorableG;
    bool currentGoldSwitchIsON = false;

    std::shared_ptr<ui::Label> allCurrentGoldLabel;
    std::shared_ptr<ui::Switch> currentGoldSwitch;
    std::shared_ptr<ui::Label> maxUseGoldLabel;
    std::shared_ptr<ui::TextField> inputMaxUseGoldTextField;
    std::shared_ptr<ui::Label> currentCalculatelabel;

private:
    // The current-gold rows of section 2: the second only while the switch is on.
    int shownRows(int section) const override;
    std::shared_ptr<ui::TableViewCell> currentGoldPaymentCell();
    std::shared_ptr<ui::TableViewCell> inputCurrentGoldCell();
    bool currentGoldFieldChanged(const std::string& result);
    void recompute(const std::string& input);
    void showCurrentGoldFigures(const std::string& used);
    // The current gold used back to none, and the most that may be used for the purchase as it stands.
    void resetCurrentGoldUsed();
    // The fee rate can arrive after the customer typed: the figures are worked out again with it.
    void rateArrived() override;
    bool refuseOrder() override;

    std::shared_ptr<YTCurrentGoldPaymentTableViewCell> m_paymentCell;
    std::shared_ptr<YTInputCurrentGoldTableViewCell> m_useCell;
};
