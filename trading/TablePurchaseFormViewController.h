#pragma once

#include "trading/AmountInputFilter.h"
#include "trading/PurchaseFormViewController.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class SegmentedControl;
}

class GramCalculationCell;
class YTNetMoneyView;

// The base of the purchase forms built on a grouped table (current gold, fixed-term gold): under the
// price header and the mode switch, the table's input row, coupon row, calculation row and grams-due
// row, and the bottom bar with the money due and "下一步". The price is taken once when the form loads.
// The labels hold the figures: every sum is written into them and read back from them, each one a
// decimal operation on texts with its rounding mode (1 down, 2 up) and scale. "下一步" runs the form's
// own checks, then the trade-password gate; the order goes through the bank-card step when no card is
// bound.
class TablePurchaseFormViewController : public PurchaseFormViewController,
                                        public ui::TableViewDataSource,
                                        public ui::TableViewDelegate,
                                        public ui::GestureRecognizerDelegate {
public:
    static constexpr const char* kMostGrams = "1000";
    static constexpr const char* kMostYuan = "100000";

    void viewWillAppear(bool animated) override;
    void touchesBegan(const ui::Touch& touch) override;

    // Input, figures and coupon back to "0" and "未使用".
    virtual void clearData();
    virtual void couponBtnPressed() = 0;
    void nextBtnClick();
    // The keyboard bar's "完成": the fields end editing.
    virtual void didClickButtonDone();
    void tapBackgroundView();
    // The pan on the table: editing ends.
    virtual void handlePan();

    // The table shows the form's sections (`m_formSections`).
    int numberOfSections(ui::TableView& tableView) override;
    int numberOfRows(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    double heightForHeader(ui::TableView& tableView, int section) override;
    double heightForFooter(ui::TableView& tableView, int section) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    bool gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer& recognizer,
                                                        ui::GestureRecognizer& other) override;

    // Whether the form buys by amount (segment 1) rather than by weight (segment 0).
    bool buysByAmount() const { return modeIsMoney(); }

    std::string nowGoldPrice;
    std::string couponCId;
    std::string couponRealValue;

    std::shared_ptr<ui::SegmentedControl> segCtr;
    std::shared_ptr<ui::TableView> tableView;
    std::shared_ptr<ui::Label> userInputNameLabel;
    std::shared_ptr<ui::TextField> userInputTextField;
    std::shared_ptr<ui::Label> userInputUnitLabel;
    std::shared_ptr<ui::Label> couponShowLabel;
    std::shared_ptr<ui::Label> buyGramCalculateLabel;
    std::shared_ptr<ui::Label> couponCalculateLabel;
    std::shared_ptr<ui::Label> rateCalculateLabel;
    std::shared_ptr<ui::Label> netGramLabel;
    std::shared_ptr<ui::Label> netMoneyLabel;
    std::shared_ptr<YTNetMoneyView> netMoneyView;

protected:
    static constexpr unsigned kDown = 1;
    static constexpr unsigned kUp = 2;

    // One decimal step: `mode` 1 rounds down, 2 up, at `scale` decimals.
    static std::string add(const std::string& a, const std::string& b, unsigned mode, int scale);
    static std::string subtract(const std::string& a, const std::string& b, unsigned mode, int scale);
    static std::string multiply(const std::string& a, const std::string& b, unsigned mode, int scale);
    // A text that is no number reads as 0.
    static bool isZero(const std::string& text);
    static bool isGreater(const std::string& a, const std::string& b);
    // A figure that must not go below zero (a coupon or current gold worth more than what is left).
    static std::string notBelowZero(const std::string& text);

    // The price header and the mode switch.
    void addModeSwitch(double width);
    // The grouped table at `frame` (clear, single-line separators); `showTable` adds it with its pan
    // recogniser, this form as its data source and delegate.
    void makeTable(const ui::Rect& frame);
    void showTable();
    // The input row "克重" (`style`), the coupon row "优惠券" (`style`), the calculation row with its
    // lines and the grams-due row "实付克重".
    void makeFormCells(ui::TableViewCellStyle style, const std::shared_ptr<GramCalculationCell>& calculation);

    // One row of the form's table: its cell (made or brought up to date when the row is shown) and height.
    struct FormRow {
        std::function<std::shared_ptr<ui::TableViewCell>()> cell;
        double height = 44;
    };
    // A row of a cell made once.
    static FormRow fixedRow(const std::shared_ptr<ui::TableViewCell>& cell, double height = 44);
    // How many rows of `section` are shown: all of them unless the form says otherwise.
    virtual int shownRows(int section) const;
    // The bottom bar, 50 high above the bottom of the view; its "下一步" calls `nextBtnClick`.
    void addNetMoneyView(double width);

    // The captions of the input row for the mode.
    void showModeCaptions();
    std::string inputText() const;
    // The purchase field is empty or reads as 0.
    bool purchaseIsEmpty() const;
    // The input field's limits: 3 decimals and 1000 g by weight, 2 decimals and 100000 yuan by amount.
    AmountInputFilter::Limits purchaseLimits() const;
    // The money of a purchase text: the amount itself, or grams × price (2, 2).
    std::string purchaseMoney(const std::string& input) const;
    // The fee in grams on `grams`: grams × rate (2, 3), "0" below a thousandth of a gram or without rate.
    std::string feeFor(const std::string& grams) const;

    // The purchase grams of a typed text (the text by weight, text ÷ price (1, 3) by amount) with any
    // coupon dropped, and the fee and sums for them; by amount the money due is "0" while the grams are "0".
    void showPurchase(const std::string& input);
    // Fee, grams due and money due for `grams` (after any coupon); `due` is the money before the fee.
    void showSums(const std::string& grams, const std::string& due);
    // Takes the picker's coupon, or none for its "取消": the coupon row, its grams and the money due.
    void takeCoupon(const CouponModel& model);
    // The purchase grams less the coupon's grams, never below 0.
    std::string gramsAfterCoupon(unsigned roundingMode) const;

    // The coupon picker for an order of `productType`, or the toast while no purchase is typed.
    void openCouponPicker(const std::string& productType, const std::string& productId);
    // The form's own checks before the gate, in its order; true when one refused (its toast shown).
    virtual bool refuseOrder() = 0;
    bool refuseEmptyPurchase() const;
    bool refuseTinyPurchase() const;
    bool refuseWithoutRate() const;
    // Registers the order, after the bank-card step when `cardStep`.
    void submitOrder(const nlohmann::json& body, bool cardStep);

    // The grams the chosen coupon takes off; "0" for the picker's "取消", empty before any choice.
    std::string couponFavorableG;

    // The rows the forms share, made by `makeFormCells`.
    std::shared_ptr<ui::TableViewCell> m_inputCell;
    std::shared_ptr<ui::TableViewCell> m_couponCell;
    std::shared_ptr<ui::TableViewCell> m_calculateCell;
    std::shared_ptr<ui::TableViewCell> m_netGramCell;
    // The form's table, section by section, top to bottom; the coupon row is the first row of section 1.
    std::vector<std::vector<FormRow>> m_formSections;

private:
    const FormRow& formRow(const ui::IndexPath& indexPath) const;
    void dropCoupon();
};
