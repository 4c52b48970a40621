#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The security centre "安全中心": entries to the login password, the gesture lock (a switch, and the
// change of the pattern while it is on), real-name verification, the trade password (only when one
// is set) and the bound bank card (when one is bound), and the logout button. The account tab asks
// the gateway whether a trade password is set and hands the answer over before it pushes the screen.
// The logout ends the session on the device only after the gateway has accepted it.
class SecureViewController : public BaseViewController,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate {
public:
    static constexpr double kRowHeight = 45;
    static constexpr const char* kTradePasswordFrozen = "6001";
    // The gesture switch's tag, for scripts (it shows no text).
    static constexpr int kGestureSwitchTag = 1001;

    std::string_view className() const override { return "SecureViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The trade-password status handed over by the account tab: nothing when no trade password is
    // set, else the refused status answer's "respCode" as text ("6102" set, "6001" frozen).
    std::optional<std::string> DealPWStatus;

    // Rebuilds the rows from the card and gesture state, resizes the table and moves the button.
    void updateUI();
    // The gesture switch was turned.
    void swClick();
    // The logout button: asks for confirmation.
    void quit();
    // The logout confirmation.
    void alertView(ui::AlertView& alert, int buttonIndex) override;

    // TableViewDataSource and TableViewDelegate.
    int numberOfSections(ui::TableView&) override;
    int numberOfRows(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, const ui::IndexPath& indexPath) override;
    void didSelectRow(ui::TableView& table, const ui::IndexPath& indexPath) override;

    std::shared_ptr<ui::TableView> _tableView;
    std::vector<std::vector<std::string>> _dataSArr;
    std::shared_ptr<ui::Switch> _sw;
    std::shared_ptr<ui::Button> _quitBtn;
    int _firstSectionLineNum = 2;

private:
    void buildTable();
    void buildQuitButton();
    void observeGestureChanges();
    void openRow(const ui::IndexPath& indexPath);
    void openTradePasswordRow(int row);
    void pushHidingTabBar(const std::shared_ptr<ui::ViewController>& screen);
    void logoutRequest();
    void loggedOut();

    std::weak_ptr<ui::AlertView> m_quitAlert;
};
