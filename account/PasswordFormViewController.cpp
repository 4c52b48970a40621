/*
 * Gives password screens a fixed table of titled fields, a toast for a failed check and a save
 * button. A subclass calls buildForm with its rows and can run its checks through passes before it
 * sends.
 */
#include "account/PasswordFormViewController.h"

#include "account/FormFieldCell.h"
#include "core/UntitlyFile.h"

#include "platform/ui/BarButtonItem.h"

namespace {

constexpr double kPasswordFormHeaderHeight = 10;
constexpr double kPasswordFormFooterHeight = 0.1;
constexpr double kPasswordFormToastDelay = 1.0;

} // namespace

void PasswordFormViewController::buildForm(const ui::Rect& frame, std::vector<Row> rows) {
    // Stored before the data source is set, since the table's row count and cells come from this
    // list.
    m_rows = std::move(rows);
    _tableView = ui::make<ui::TableView>(frame, ui::TableViewStyle::Grouped);
    _tableView->setBackgroundColor(ui::Color::clear());
    _tableView->rowHeight = FormFieldCell::kRowHeight;
    _tableView->sectionHeaderHeight = kPasswordFormHeaderHeight;
    _tableView->sectionFooterHeight = kPasswordFormFooterHeight;
    _tableView->scrollEnabled = false;
    _tableView->setTableFooterView(ui::make<ui::View>());
    auto me = std::static_pointer_cast<PasswordFormViewController>(self());
    _tableView->setDataSource(me);
    _tableView->setDelegate(me);
    view()->addSubview(_tableView);
}

int PasswordFormViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(m_rows.size());
}

std::shared_ptr<ui::TableViewCell> PasswordFormViewController::cellForRow(ui::TableView&,
                                                                          const ui::IndexPath& indexPath) {
    const Row& row = m_rows.at(static_cast<std::size_t>(indexPath.row));
    // A new cell is made at each call around the row's own field, so typed text stays with the
    // field and does not depend on the cell.
    return ui::make<FormFieldCell>(row.title, row.field);
}

// An empty optional means no check failed: nothing is shown and the result is true.
bool PasswordFormViewController::passes(const std::optional<std::string>& failure) {
    if (failure) UntitlyFile::showTosta(*failure, kPasswordFormToastDelay);
    return !failure;
}

void PasswordFormViewController::addSaveButton(std::function<void()> action) {
    auto item = ui::BarButtonItem::withTitle("保存", ui::BarButtonItem::Style::Plain, std::move(action));
    item->tintColor = tintColor();
    navigationItem().setRightBarButtonItem(item);
}
