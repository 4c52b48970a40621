#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

// The step before paying for a customer without a bound card: it shows the verified name and ID
// number masked, takes the card number, adds it to the order body as "bank_card" and registers the
// order. The gateway binds the card once the order is paid.
class YTBankCardNumViewController : public BaseViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public ui::TextFieldDelegate {
public:
    static constexpr int kValueLabelTag = 10000;
    static constexpr std::size_t kCardTextLimit = 25;

    std::string_view className() const override { return "YTBankCardNumViewController"; }

    void viewDidLoad() override;
    void doneBtnClick();
    void didClickButtonDone();
    void touchesBegan(const ui::Touch& touch) override;

    int numberOfSections(ui::TableView& tableView) override;
    int numberOfRows(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    double heightForHeader(ui::TableView& tableView, int section) override;
    double heightForFooter(ui::TableView& tableView, int section) override;

    bool textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange range,
                                         const std::string& replacement) override;
    void textFieldDidBeginEditing(ui::TextField& field) override;

    // The name with every character but the last replaced by "**".
    static std::string maskedName(const std::string& name);
    // The ID number with the characters from the fourth to all but the last two replaced by 13 "*".
    static std::string maskedIdNumber(const std::string& idNumber);

    // The order body, complete but for "bank_card".
    nlohmann::json dataDic = nlohmann::json::object();
    std::shared_ptr<ui::TextField> bankCardNumTextField;
    std::shared_ptr<ui::TableView> tableView;

private:
    std::shared_ptr<ui::View> makeHeader(const std::string& oldCard) const;
    std::shared_ptr<ui::View> makeFooter();
    std::shared_ptr<ui::TableViewCell> labelCell(const std::string& title, const std::string& value);
    std::shared_ptr<ui::TableViewCell> cardCell();

    std::shared_ptr<ui::TableViewCell> m_cardCell;
};
