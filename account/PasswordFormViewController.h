#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

#include <memory>
#include <string>
#include <vector>

// The base of the password screens: one grouped section of titled text fields, rows of 45 points,
// a header of 10 and a footer of 0.1, the table fixed (no scrolling).
class PasswordFormViewController : public BaseViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public ui::TextFieldDelegate {
public:
    struct Row {
        std::string title;
        std::shared_ptr<ui::TextField> field;
    };

    // TableViewDataSource
    int numberOfRows(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, const ui::IndexPath& indexPath) override;

    std::shared_ptr<ui::TableView> _tableView;

protected:
    // Makes the form table over `frame` with these rows and adds it to the view.
    void buildForm(const ui::Rect& frame, std::vector<Row> rows);
    // Shows the first failed check as a toast; true when the form may be sent.
    static bool passes(const std::optional<std::string>& failure);
    // A right bar item holding the orange title "保存" that calls `action`.
    void addSaveButton(std::function<void()> action);

private:
    std::vector<Row> m_rows;
};
