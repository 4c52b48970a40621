#pragma once

#include "trading/OlderOrderSums.h"
#include "trading/OrderRegistrationBody.h"
#include "trading/PurchaseFormViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class Button;
class Label;
class ScrollView;
class SegmentedControl;
} // namespace ui

// The base of the older purchase forms (current gold, fixed-term gold): one scroll view under the price
// header and the mode switch, the amount field, the estimate, the fee in yuan, the coupon row and a
// bottom bar with the total and "下一步"; the order goes to "customer/regOrderNoBySn" in the long form.
// Every sum is exact decimal arithmetic on texts (OlderOrderSums). The forms differ in their rows,
// their limits and how a coupon and current gold count; each says so.
class OlderPurchaseFormViewController : public PurchaseFormViewController {
public:
    static constexpr int kRateAttempts = 3;
    static constexpr const char* kMostYuan = "1000000";

    virtual void couponBtnPressed() = 0;
    virtual void nextBtnPressed() = 0;
    // A tap on the scroll view: editing ends.
    virtual void tapbackview() = 0;
    // Figures, total and coupon back to their start; the amount stays as the customer left it.
    virtual void freeData();

    bool textFieldShouldReturn(ui::TextField& field) override;

    // Whether the form buys by money (segment 1) rather than by weight (segment 0).
    bool buysByMoney() const { return modeIsMoney(); }

    std::string nowPrice;
    // The total to pay as "%.2f" text, sent as "money"; "0" at start and after every reset.
    std::string totalPrice = "0";
    std::optional<std::string> couponId;

    std::shared_ptr<ui::TextField> gtextfield;
    std::shared_ptr<ui::Label> gLabel;
    std::shared_ptr<ui::Label> glabel1;
    std::shared_ptr<ui::Label> priceLabel;
    std::shared_ptr<ui::Label> m_priceLabel;
    std::shared_ptr<ui::Label> priceLabel1;
    std::shared_ptr<ui::Label> CounterFee;
    std::shared_ptr<ui::Label> allPrice;
    std::shared_ptr<ui::Label> couponNumlabel;
    std::shared_ptr<ui::Button> nextBtn;

protected:
    using Sums = OlderOrderSums;

    // The rows start under the mode switch, 44 high each; the bottom bar is 50 high.
    static constexpr double kFormTop = 80;
    static constexpr double kRowHeight = 44;
    static constexpr double kBarHeight = 50;
    static constexpr const char* kMostMessage = "一次最多可购买100万元";
    // The captions, values and units of the rows.
    static ui::Color textColor() { return ui::Color::darkGray(); }

    // The scroll view above the bottom bar (a tap on it calls `tapbackview`) with the price header and
    // the mode switch in `tint`, which it returns.
    std::shared_ptr<ui::SegmentedControl> addScrollView(double width, double height, const ui::Color& tint);
    // The bottom bar at `top`: the total line in `totalColor` and "下一步", grey until an amount is
    // entered, then `activeColor`.
    void addBottomBar(double width, double top, const ui::Color& totalColor, const ui::Color& activeColor);
    // The coupon row at `top` of the scroll view: "优惠券" and "请选择", a button over the whole row.
    void addCouponRow(double width, double top);

    // The captions of the amount and estimate rows for the mode.
    void showModeCaptions();
    // Estimate, fee and total "0".
    void zeroFigures();
    // Back to no coupon: "请选择" and no id.
    virtual void dropCoupon();
    void setNextButtonActive(bool active);
    // "总金额：%.2f元" and `totalPrice` of a total.
    void showTotal(const std::string& total);
    // Estimate, fee and total of an amount without coupon: by weight the estimate is the money (amount
    // × price up 2) and the fee is on it; by money the estimate is the grams (amount / price cut 3) and
    // the fee is on the amount. The fee is at least 0.01 while the rate is above 0.
    void showSums(const std::string& amount);
    // Fee and total for the money `due` after a coupon: due × rate up 2, with no least fee.
    void showCouponDue(const std::string& due);

    std::string amountText() const;
    // The purchase in grams (the amount by weight; amount / price cut 3 by money) and in money (the
    // amount by money; amount × price up 2 by weight).
    std::string purchaseGrams() const;
    std::string purchaseMoney() const;
    // An amount typed into the field that a limit replaced: the figures of the new text.
    virtual void amountReplaced(const std::string& amount) = 0;
    // Replaces the amount field's text, works out the figures from it, shows `message` (if any) and
    // refuses the typed edit.
    bool replaceInput(const std::string& text, const std::string& message);
    // A typed amount of money below the price of 0.001 g becomes that price up 2 (no message), above a
    // million yuan "1000000"; true when one of them replaced it.
    bool replacedMoneyOutsideLimits(const std::string& amount);
    // Whether grams typed cost more than a million yuan, and the most grams that do not (cut 3).
    bool weightAboveMost(const std::string& grams) const;
    std::string mostGrams() const;
    // A digit typed as the last allowed decimal that leaves the value as it was (a trailing zero).
    static bool repeatsLastDecimal(const std::string& old, const std::string& result, int decimals);

    // The coupon picker for an order of `productType` (and product), or the toast while no amount is typed.
    void openCouponPicker(const std::string& productType, const std::string& productId);
    // The toast "请输入数值" while no amount is typed; true when shown.
    bool refuseEmptyAmount() const;
    // The toast "当前网络不稳定请稍候再试" while no rate has arrived; true when shown.
    bool refuseWithoutRate() const;
    // The long body's values the forms fill alike: buy type, price, the amount as money, total, coupon.
    OrderRegistrationBody::LongBodyValues longBodyValues(const std::string& buyType) const;

    std::shared_ptr<ui::ScrollView> m_scrollView;

private:
    ui::Color m_activeButtonColor;
};
