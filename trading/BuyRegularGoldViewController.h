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

// The older form for buying one fixed-term product by weight or by money, with part of it paid in
// current gold and an optional coupon; the fee is money, and the order goes to
// "customer/regOrderNoBySn" in the long form. Every sum is exact decimal arithmetic on texts.
class BuyRegularGoldViewController : public BaseViewController,
                                     public ui::TextFieldDelegate,
                                     public CouponViewControllerDelegate {
public:
    static constexpr double kToastSeconds = 1.0;
    static constexpr int kAmountFieldTag = 1;
    static constexpr int kCurrentGoldFieldTag = 2;
    static constexpr int kRateAttempts = 3;
    static constexpr const char* kMostYuan = "1000000";

    std::string_view className() const override { return "BuyRegularGoldViewController"; }

    void viewDidLoad() override;

    void getRateRequest();
    void segAction();
    void freeData();
    void couponBtnPressed();
    void nextBtnPressed();
    void buyGoldRequest();
    void tapbackview();

    void selectCouponWithModel(const std::shared_ptr<CouponModel>& model) override;

    bool textFieldShouldBeginEditing(ui::TextField& field) override;
    bool textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                         const std::string& replacement) override;
    bool textFieldShouldReturn(ui::TextField& field) override;

    bool buysByMoney() const;

    // Set by the opener: the product and the grams of it still on sale (decimal text).
    std::string m_productId;
    std::string m_CanSaleNum;

    std::string nowPrice;
    std::optional<std::string> rate;
    std::string totalPrice = "0";
    std::optional<std::string> couponId;
    std::optional<std::string> realValue;

    std::shared_ptr<ui::SegmentedControl> segCtr;
    std::shared_ptr<ui::TextField> gtextfield;
    std::shared_ptr<ui::TextField> currenttextfield;
    std::shared_ptr<ui::Label> gLabel;
    std::shared_ptr<ui::Label> glabel1;
    std::shared_ptr<ui::Label> priceLabel;
    std::shared_ptr<ui::Label> m_priceLabel;
    std::shared_ptr<ui::Label> priceLabel1;
    std::shared_ptr<ui::Label> CounterFee;
    std::shared_ptr<ui::Label> allPrice;
    std::shared_ptr<ui::Label> couponNumlabel;
    std::shared_ptr<ui::Button> nextBtn;

private:
    void initUI();
    void requestRate(int attemptsLeft);
    bool amountChanged(const std::string& old, const std::string& result, bool insertion);
    bool currentGoldChanged(const std::string& old, const std::string& result, bool insertion);
    // Replaces the amount field's text by a limit, recomputes from it and refuses the edit.
    bool replaceAmount(const std::string& text, const std::string& message);
    void calculateFromAmount(const std::string& amount);
    void calculateFromCurrentGold(const std::string& used);
    void calculateWithoutCurrentGold(const std::string& amount);
    void zeroFigures();
    void dropCoupon();
    void showTotal(const std::string& total);
    void setNextButtonActive(bool active);
    std::string amountText() const;
    std::string balance() const;
    std::string purchaseGrams() const;
    void toast(const std::string& text) const;

    std::shared_ptr<ui::ScrollView> m_scrollView;
    std::shared_ptr<TradePasswordGate> m_gate;
};
