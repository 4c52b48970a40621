#pragma once

#include "trading/OlderPurchaseFormViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class SegmentedControl;
}

// The older form for buying one fixed-term product by weight or by money, with part of it paid in
// current gold and an optional coupon; the fee is money, and the order goes to
// "customer/regOrderNoBySn" in the long form. Every sum is exact decimal arithmetic on texts.
class BuyRegularGoldViewController : public OlderPurchaseFormViewController {
public:
    static constexpr int kAmountFieldTag = 1;
    static constexpr int kCurrentGoldFieldTag = 2;

    std::string_view className() const override { return "BuyRegularGoldViewController"; }

    void viewDidLoad() override;

    void getRateRequest();
    void segAction() override;
    void freeData() override;
    void couponBtnPressed() override;
    void nextBtnPressed() override;
    void buyGoldRequest() override;
    void tapbackview() override;

    void selectCouponWithModel(const std::shared_ptr<CouponModel>& model) override;

    bool textFieldShouldBeginEditing(ui::TextField& field) override;
    bool textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                         const std::string& replacement) override;

    // Set by the opener: the product and the grams of it still on sale (decimal text).
    std::string m_productId;
    std::string m_CanSaleNum;

    // The chosen coupon's money still due, nothing without one.
    std::optional<std::string> realValue;

    std::shared_ptr<ui::SegmentedControl> segCtr;
    std::shared_ptr<ui::TextField> currenttextfield;

private:
    void initUI();
    void addPanel(double width);
    bool amountChanged(const std::string& result, bool insertion);
    bool currentGoldChanged(const std::string& result, bool insertion);
    void amountReplaced(const std::string& amount) override { calculateFromAmount(amount); }
    void calculateFromAmount(const std::string& amount);
    void calculateFromCurrentGold(const std::string& used);
    void calculateWithoutCurrentGold(const std::string& amount);
    void dropCoupon() override;
    std::string balance() const;
};
