#pragma once

#include "core/BaseViewController.h"
#include "trading/CouponViewControllerDelegate.h"

#include "platform/ui/TextField.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class Button;
class ScrollView;
class SegmentedControl;
} // namespace ui

class TradePasswordGate;

// The older screen for buying current gold by weight or by money, with the fee in yuan and an
// optional coupon; the order goes to "customer/regOrderNoBySn" in the long form. Every sum is exact
// decimal arithmetic on texts.
class BuyGoldViewController : public BaseViewController,
                              public ui::TextFieldDelegate,
                              public CouponViewControllerDelegate {
public:
    static constexpr double kToastSeconds = 1.0;
    static constexpr int kRateAttempts = 3;
    static constexpr const char* kMostYuan = "1000000";

    std::string_view className() const override { return "BuyGoldViewController"; }

    void viewDidLoad() override;

    void getData();
    void segAction();
    void nextBtnPressed();
    void buyGoldRequest();
    void tapbackview();
    void CalculationData(const std::string& input);
    void freeData();
    void couponBtnPressed();

    void selectCouponWithModel(const std::shared_ptr<CouponModel>& model) override;

    bool textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                         const std::string& replacement) override;
    bool textFieldShouldReturn(ui::TextField& field) override;

    bool buysByMoney() const;

    std::string nowPrice;
    std::optional<std::string> rate;
    std::string totalPrice = "0";
    std::optional<std::string> couponId;

    std::shared_ptr<ui::SegmentedControl> _segCtr;
    std::shared_ptr<ui::TextField> gtextfield;
    std::shared_ptr<ui::Label> gLabel;
    std::shared_ptr<ui::Label> glabel1;
    std::shared_ptr<ui::Label> priceLabel;
    std::shared_ptr<ui::Label> priceLabel1;
    std::shared_ptr<ui::Label> m_priceLabel;
    std::shared_ptr<ui::Label> CounterFee;
    std::shared_ptr<ui::Label> allPrice;
    std::shared_ptr<ui::Label> couponNumlabel;
    std::shared_ptr<ui::Button> nextBtn;

private:
    void initUI();
    void requestRate(int attemptsLeft);
    // Replaces the field's text by a limit, recomputes from it and refuses the edit.
    bool replaceInput(const std::string& text, const std::string& message);
    std::string inputText() const;
    void toast(const std::string& text) const;

    std::shared_ptr<ui::ScrollView> m_scrollView;
    std::shared_ptr<TradePasswordGate> m_gate;
};
