#pragma once

#include "trading/TablePurchaseFormViewController.h"

#include <memory>
#include <string>

// Buying current gold by weight (grams) or by amount (yuan) at the price of the moment the screen
// loaded: the customer types one number; the screen works out the grams bought, the coupon's grams,
// the fee in grams, the grams credited and the money to pay, offers the coupon picker, runs the
// trade-password gate in its buying form and registers the order (through the bank-card step when no
// card is bound yet). Every sum is exact decimal arithmetic on texts.
class YTBuyGoldViewController : public TablePurchaseFormViewController {
public:
    std::string_view className() const override { return "YTBuyGoldViewController"; }

    void viewDidLoad() override;

    void initUI();
    void getRateRequest();
    void segAction() override;
    void couponBtnPressed() override;
    void buyGoldRequest() override;

    void selectCouponWithModel(const std::shared_ptr<CouponModel>& model) override;

    bool textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                         const std::string& replacement) override;

private:
    // The fee rate can arrive after the customer typed: the sums are worked out again with it, the
    // chosen coupon kept.
    void rateArrived() override;
    bool refuseOrder() override;
};
