#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"

#include <memory>
#include <string>
#include <vector>

namespace foundation {
struct Notification;
}
namespace ui {
class Button;
class TextField;
} // namespace ui

// The base of the older, code-built login and registration screens: a table of form rows (an icon
// and a centred field each, no separators, on the patterned background) and the keyboard bar
// `_headerView`, which waits below the screen and follows the keyboard in 0.35 seconds, its "确定"
// ending the editing.
class OlderFormViewController : public BaseViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
public:
    std::shared_ptr<ui::TableView> _tableView;
    std::shared_ptr<ui::View> _headerView;
    std::shared_ptr<ui::Button> _finishButton;
    // The row icons, one a row.
    std::vector<std::string> _imageNames;

    void viewDidLoad() override;

    // The keyboard is about to show (the bar sits directly above it) or to hide (the bar goes below
    // the screen).
    void keyboardShowNotif(const foundation::Notification& notification);
    void keyboardHideNotif(const foundation::Notification& notification);
    // "确定" on the keyboard bar.
    void finishButtonAction();

    int numberOfRows(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView&, const ui::IndexPath&) override;

protected:
    // The screen's fields, one a row, in the order of `_imageNames`; made before the table.
    virtual std::vector<std::shared_ptr<ui::TextField>> formFields() = 0;
    virtual double rowHeight() const;
    // Where the table starts.
    virtual double tableTop() const { return 40; }

private:
    void moveKeyboardBar(double top);

    std::vector<std::shared_ptr<ui::TableViewCell>> m_rows;
    std::shared_ptr<void> m_keyboardShowObserver;
    std::shared_ptr<void> m_keyboardHideObserver;
};
