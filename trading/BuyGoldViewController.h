#pragma once

#include "trading/OlderPurchaseFormViewController.h"

#include <memory>
#include <string>

namespace ui {
class SegmentedControl;
}

// The older screen for buying current gold by weight or by money, with the fee in yuan and an
// optional coupon; the order goes to "customer/regOrderNoBySn" in the long form. Every sum is exact
// decimal arithmetic on texts.
class BuyGoldViewController : public OlderPurchaseFormViewController {
public:
    std::string_view className() const override { return "BuyGoldViewController"; }

    void viewDidLoad() override;

    void getData();
    void segAction() override;
    void nextBtnPressed() override;
    void buyGoldRequest() override;
    void tapbackview() override;
    void CalculationData(const std::string& input);
    void couponBtnPressed() override;

    void selectCouponWithModel(const std::shared_ptr<CouponModel>& model) override;

    bool textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                         const std::string& replacement) override;

    std::shared_ptr<ui::SegmentedControl> _segCtr;

private:
    void initUI();
    void addForm(double width);
    void addYieldBadge(double width, double top);
    void amountReplaced(const std::string& amount) override { CalculationData(amount); }
};
