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
class Switch;
} // namespace ui

class TradePasswordGate;
class YTGramAndMoneyTableViewCell;
class YTCouponTableViewCell;
class YTCurrentGoldPaymentTableViewCell;
class YTInputCurrentGoldTableViewCell;
class YTRegularCalculateGramTableViewCell;
class YTNetGramTableViewCell;
class YTNetMoneyView;

// Buying one fixed-term gold product by weight (grams) or by amount (yuan) at the price of the moment
// the form loaded, with an optional coupon and part of the order paid with current gold. The labels
// hold the figures: purchase grams B, coupon grams, current gold used O, fee grams F, grams due and
// money due, recomputed with exact decimal arithmetic on every accepted edit. "下一步" runs the
// trade-password gate in its buying form and registers the order (buyType "2"), through the bank-card
// step when no card is bound and money is due.
class YTBuyRegularGoldViewController : public BaseViewController,
                                       public ui::TableViewDataSource,
                                       public ui::TableViewDelegate,
                                       public ui::TextFieldDelegate,
                                       public ui::GestureRecognizerDelegate,
                                       public CouponViewControllerDelegate {
public:
    static constexpr double kToastSeconds = 1.0;
    static constexpr int kPurchaseFieldTag = 10000;
    static constexpr int kCurrentGoldFieldTag = 10001;
    static constexpr const char* kMostGrams = "1000";
    static constexpr const char* kMostYuan = "100000";

    std::string_view className() const override { return "YTBuyRegularGoldViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void touchesBegan(const ui::Touch& touch) override;

    void initUI();
    void getRateRequest();
    void segAction();
    void currentGoldSwitchIsChanged();
    void inputMaxUseGoldSetRateGramWithInputMaxUseGoldTextFeildText(const std::string& used);
    void inputMaxUseGoldSetNetGramWithInputMaxUseGoldTextFeildText(const std::string& used);
    void inputMaxUseGoldSetNetMoneyLabelWithInputMaxUseGoldTextFeildText(const std::string& used);
    void couponBtnPressed();
    void clearData();
    void nextBtnClick();
    void buyGoldRequest();
    void tapBackgroundView();
    void didClickButtonDone();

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
    void textFieldDidBeginEditing(ui::TextField& field) override;
    bool gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer& recognizer,
                                                        ui::GestureRecognizer& other) override;

    // Whether the form buys by amount (segment 1) rather than by weight (segment 0).
    bool buysByAmount() const;
    // The most current gold the order may use: the purchase grams (less the coupon's) or the balance,
    // whichever is smaller.
    std::string usableMaximum() const;

    // Set by the opener: the product, and its remaining amount (kept, not used by the form).
    std::string productId;
    std::string available;

    std::string nowGoldPrice;
    std::string activeGold;
    std::optional<std::string> rate;
    std::string couponCId;
    std::string couponRealValue;
    std::string couponFavorableG;
    bool currentGoldSwitchIsON = false;

    std::shared_ptr<ui::SegmentedControl> segCtr;
    std::shared_ptr<ui::TableView> tableView;
    std::shared_ptr<ui::Label> userInputNameLabel;
    std::shared_ptr<ui::TextField> userInputTextField;
    std::shared_ptr<ui::Label> userInputUnitLabel;
    std::shared_ptr<ui::Label> couponShowLabel;
    std::shared_ptr<ui::Label> allCurrentGoldLabel;
    std::shared_ptr<ui::Switch> currentGoldSwitch;
    std::shared_ptr<ui::Label> maxUseGoldLabel;
    std::shared_ptr<ui::TextField> inputMaxUseGoldTextField;
    std::shared_ptr<ui::Label> buyGramCalculateLabel;
    std::shared_ptr<ui::Label> couponCalculateLabel;
    std::shared_ptr<ui::Label> currentCalculatelabel;
    std::shared_ptr<ui::Label> rateCalculateLabel;
    std::shared_ptr<ui::Label> netGramLabel;
    std::shared_ptr<ui::Label> netMoneyLabel;
    std::shared_ptr<YTNetMoneyView> netMoneyView;

private:
    void makeCells();
    std::shared_ptr<ui::TableViewCell> currentGoldPaymentCell();
    std::shared_ptr<ui::TableViewCell> inputCurrentGoldCell();
    bool purchaseFieldChanged(const std::string& result);
    bool currentGoldFieldChanged(const std::string& result);
    void recompute(const std::string& input);
    void showCurrentGoldFigures(const std::string& used);
    // The fee rate can arrive after the customer typed: the figures are worked out again with it.
    void rateArrived();
    // Purchase grams less the coupon's grams, never below 0.
    std::string gramsAfterCoupon(unsigned roundingMode) const;
    std::string feeFor(const std::string& grams) const;
    std::string purchaseMoney(const std::string& input) const;
    std::string inputText() const;
    bool purchaseIsEmpty() const;
    bool refuseOrder();
    void toast(const std::string& text) const;

    std::shared_ptr<YTGramAndMoneyTableViewCell> m_inputCell;
    std::shared_ptr<YTCouponTableViewCell> m_couponCell;
    std::shared_ptr<YTCurrentGoldPaymentTableViewCell> m_paymentCell;
    std::shared_ptr<YTInputCurrentGoldTableViewCell> m_useCell;
    std::shared_ptr<YTRegularCalculateGramTableViewCell> m_calculateCell;
    std::shared_ptr<YTNetGramTableViewCell> m_netGramCell;
    std::shared_ptr<TradePasswordGate> m_gate;
};
