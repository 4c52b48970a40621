#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"

#include <memory>
#include <string>

namespace ui {
class Label;
class TextField;
} // namespace ui

class TradePasswordGate;

// "卖出黄金", the older confirmation step of a sale: the opener hands it the sale's figures; the
// customer picks the card that receives the money from the cards the gateway knows (or, when it knows
// none, from a built-in list of banks), types the full card number, which must pass the Luhn check and
// end in the chosen card's tail, and confirms. The trade-password gate (password form) then runs, the
// sale is registered ("deal/withdrawDeposit" with the card fields) and the sale result follows.
class SureSellGoldViewController : public BaseViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate {
public:
    static constexpr const char* kCardListPath = "customer/getUserPayCardNo";
    static constexpr const char* kSellPath = "deal/withdrawDeposit";
    static constexpr const char* kNoBankChosen = "请选择";
    static constexpr double kBankRowHeight = 40;

    SureSellGoldViewController();

    std::string_view className() const override { return "SureSellGoldViewController"; }

    void viewDidLoad() override;
    // Asks the gateway for the customer's cards.
    void getCardList();
    // The bank row: opens the card table.
    void bankBtnClick();
    // The Luhn check: digits count by value, other characters 0.
    static bool checkCardNo(const std::string& cardNo);
    // The confirm button: the screen's checks, then the trade-password gate.
    void sureBtnClick();
    // The submit step, once the trade password has been accepted.
    void sellRequest();
    void touchesBegan(const ui::Touch& touch) override;

    int numberOfRows(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    // The sale's figures, set by the opener before the screen loads.
    std::string goldPrice;
    std::string goldNumber;
    std::string goldTotalPrice;
    std::string goldPoundage;
    std::string rate;

    // The built-in banks (no tail), and the entries the card table shows: {"cardtype", "cardnum"}.
    nlohmann::json bankArr;
    nlohmann::json dataSourceArr = nlohmann::json::array();

    std::shared_ptr<ui::Label> bankLabel;
    std::shared_ptr<ui::TextField> cardNumber;
    // The chosen entry's tail; never shown.
    std::shared_ptr<ui::Label> endCardNumber;
    // Built once the card list has answered; hidden until the bank row is tapped.
    std::shared_ptr<ui::TableView> bankTableView;
    std::shared_ptr<TradePasswordGate> m_gate;

    // The text of a card entry as its row shows it: bank and tail.
    static std::string entryText(const nlohmann::json& entry);

private:
    void cardListArrived(const nlohmann::json& body);
    void buildBankTable();
    void hideBankTable();
    void saleArrived(const nlohmann::json& body);
    double buildTotalLine(double width);
    double buildBankRow(double width, double top);
    double buildCardRow(double width, double top);
    void buildSureButton(double width, double top);

    double m_bankTableTop = 0;
};
