#pragma once

#include "core/BaseViewController.h"
#include "trading/CouponViewControllerDelegate.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class SegmentedControl;
class Toolbar;
} // namespace ui

class TradePasswordGate;
class YTGramAndMoneyTableViewCell;
class YTCouponTableViewCell;
class YTCurrentCalculateGramTableViewCell;
class YTNetGramTableViewCell;
class YTNetMoneyView;

// Buying current gold by weight (grams) or by amount (yuan) at the price of the moment the screen
// loaded: the customer types one number; the screen works out the grams bought, the coupon's grams,
// the fee in grams, the grams credited and the money to pay, offers the coupon picker, runs the
// trade-password gate in its buying form and registers the order (through the bank-card step when no
// card is bound yet). Every sum is exact decimal arithmetic on texts.
class YTBuyGoldViewController : public BaseViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public ui::TextFieldDelegate,
                                public ui::GestureRecognizerDelegate,
                                public CouponViewControllerDelegate {
public:
    static constexpr double kToastSeconds = 1.0;
    static constexpr const char* kMostGrams = "1000";
    static constexpr const char* kMostYuan = "100000";

    std::string_view className() const override { return "YTBuyGoldViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void touchesBegan(const ui::Touch& touch) override;

    void initUI();
    void getRateRequest();
    void segAction();
    void clearData();
    void couponBtnPressed();
    void nextBtnClick();
    void buyGoldRequest();
    void didClickButtonDone();
    void tapBackgroundView();

    void selectCouponWithModel(const std::shared_ptr<CouponModel>& model) override;

    int numberOfSections(ui::TableView& tableView) override;
    int numberOfRows(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    double heightForHeader(ui::TableView& tableView, int section) override;
    double heightForFooter(ui::TableView& tableView, int section) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    bool textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                         const std::string& replacement) override;
    bool gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer& recognizer,
                                                        ui::GestureRecognizer& other) override;

    // Whether the screen buys by amount (segment 1) rather than by weight (segment 0).
    bool buysByAmount() const;

    std::string nowGoldPrice;
    std::optional<std::string> rate;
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

private:
    void makeCells();
    void recompute(const std::string& input);
    // Fee, grams credited and money due for `grams` bought (after any coupon); `due` is the money for
    // those grams before the fee.
    void showSums(const std::string& grams, const std::string& due);
    // The sums with the chosen coupon: its grams off the grams bought, its money due.
    void showCouponSums();
    // The fee rate can arrive after the customer typed: the sums are worked out again with it.
    void rateArrived();
    std::string feeFor(const std::string& grams) const;
    std::string inputText() const;
    bool refuseOrder();
    void toast(const std::string& text) const;

    std::shared_ptr<YTGramAndMoneyTableViewCell> m_inputCell;
    std::shared_ptr<YTCouponTableViewCell> m_couponCell;
    std::shared_ptr<YTCurrentCalculateGramTableViewCell> m_calculateCell;
    std::shared_ptr<YTNetGramTableViewCell> m_netGramCell;
    std::shared_ptr<TradePasswordGate> m_gate;
    // The grams the chosen coupon takes off ("0" without one).
    std::string m_couponGrams = "0";
};
