#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TextField.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class Label;
class ScrollView;
} // namespace ui

class TradePasswordGate;

// "卖出黄金": sells current gold for money paid to the bound card. The customer types a weight; the fee
// and the expected income follow as exact decimals; "确认卖出" runs the screen's checks and the trade-
// password gate in its password form, then registers the sale ("deal/withdrawDeposit") and pushes the
// sale result. The opener hands it the holdings record (the main-page data); "gold_active" is the
// sellable weight.
class SellGoldViewController : public BaseViewController, public ui::TextFieldDelegate {
public:
    static constexpr const char* kRatePath = "customer/getProcedureRate";
    static constexpr const char* kSellPath = "deal/withdrawDeposit";
    static constexpr const char* kOverBalanceNotice = "卖出黄金大于可用黄金克数";
    static constexpr double kOverBalanceSeconds = 1.0;

    std::string_view className() const override { return "SellGoldViewController"; }

    void viewDidLoad() override;
    void initUI();
    // Asks for the sale fee rate and its minimum.
    void getData();
    void keyboardHide();
    void sureBtnPressed();
    // The submit step: registers the sale once the trade password has been accepted.
    void sellRequest();
    void freeData();
    void CalculationData(const std::string& weight);
    void didClickButtonDone();

    bool textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                         const std::string& replacement) override;
    void textFieldDidBeginEditing(ui::TextField& field) override;

    nlohmann::json m_dic;
    std::string nowPrice;
    std::shared_ptr<ui::ScrollView> _backScrollView;
    std::shared_ptr<ui::TextField> goldWeight;
    std::shared_ptr<ui::Label> expactMoney;
    std::shared_ptr<ui::Label> poundageMoney;
    std::shared_ptr<ui::Label> _totalPrice;
    std::shared_ptr<ui::Label> _attentionLabel;
    // The fee rate as a fraction, once the rate request has answered.
    std::optional<std::string> rate;
    // The minimum fee in yuan; absent or empty when the gateway gives none.
    std::optional<std::string> _minLine;
    std::shared_ptr<TradePasswordGate> m_gate;

private:
    void rateArrived(const nlohmann::json& body);
    void showNotes(const std::string& percentage);
    void saleArrived(const nlohmann::json& body);
    void showOverBalanceNotice();
    std::string balanceText() const;
    double buildHeader(double width);
    double buildForm(double width, double top);
    void buildButtonAndNotes(double width, double top);
};
