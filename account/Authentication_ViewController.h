#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"

#include <memory>
#include <optional>
#include <string>

namespace foundation {
struct Notification;
}
namespace ui {
class Button;
class TextField;
} // namespace ui

// Real-name verification "实名认证": a logged-in customer binds the account to a legal name and a
// national ID number, which the gateway checks ("customer/regRealName"); the verified pair is kept in
// the user defaults ("CardName", "CardNum") and in UserInfo, where the trade screens look for it.
// Once a name is stored the screen shows the pair masked and read-only, without "提交".
//
// Two presentations:
// - the trade-password gate presents it as the root of a new navigation controller with
//   `DismissBtnShow` ("取消" dismisses it); success goes on to YTSetDealPasswordViewController in the
//   same navigation controller;
// - the security centre pushes it with `skipSetDealPasswordStatus`; success pops to the root.
class Authentication_ViewController : public BaseViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate {
public:
    static constexpr std::size_t kLongestIDNumber = 18;

    std::string_view className() const override { return "Authentication_ViewController"; }

    // A left "取消" bar button that dismisses the modal presentation.
    bool DismissBtnShow = false;
    // After success return to the root instead of going on to set the trade password.
    bool skipSetDealPasswordStatus = false;
    void setDismissBtnShow(bool show) { DismissBtnShow = show; }
    void setSkipSetDealPasswordStatus(bool skip) { skipSetDealPasswordStatus = skip; }

    std::shared_ptr<ui::TableView> _tableView;
    std::shared_ptr<ui::TextField> _name;
    std::shared_ptr<ui::TextField> _cardNum;
    std::shared_ptr<ui::Button> _submitBtn;

    void viewDidLoad() override;

    // Actions.
    void submit();
    void cancelBtn();
    // A text field's change notification: a change of the ID field's text.
    void textFieldChangeNotified(const foundation::Notification& note);
    // The ID field's text changed: more than 18 characters are cut back to 18.
    void textFiledEditChanged();

    // The first local check that fails, as its toast; nothing when the pair may be sent.
    std::optional<std::string> submitInputError() const;
    void realNameRequest(const std::string& name, const std::string& idNumber);
    void realNameSucceeded();

    // How a stored pair is shown: "**" and the name's last character; the ID number's first 3 and
    // last 2 characters around 13 "*". A stored name with no characters shows "**"; an ID number too
    // short to keep 5 characters shows only the 13 "*".
    static std::string maskedName(const std::string& name);
    static std::string maskedIDNumber(const std::string& idNumber);

    // The table.
    int numberOfRows(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView&, const ui::IndexPath&) override;
    double heightForHeader(ui::TableView&, int section) override;
    double heightForFooter(ui::TableView&, int section) override;

private:
    void buildTable();
    void buildSubmitButton();
    std::shared_ptr<ui::TextField> makeField(const std::string& placeholder);
    void showStoredPair();
    void goOnAfterSuccess();

    std::optional<std::string> m_storedName;
    std::optional<std::string> m_storedIDNumber;
    std::shared_ptr<void> m_textObserver;
};
