/*
 * Builds the table and cell pieces of the list screens and keeps their rows in step with the
 * gateway's answers. The functions hold no state: rows and table belong to the caller and come in
 * by reference. The array is changed before the table reloads, because the reload goes by what the
 * data source reports from then on.
 */
#include "core/ListTable.h"

#include "core/AnswerFields.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

std::shared_ptr<ui::TableView> ListTable::addTable(ui::View& parent, const ui::Rect& frame,
                                                   const std::shared_ptr<ui::TableViewDataSource>& dataSource,
                                                   const std::shared_ptr<ui::TableViewDelegate>& delegate) {
    auto table = ui::make<ui::TableView>(frame);
    table->setBackgroundColor(ui::Color::clear());
    table->setDataSource(dataSource);
    table->setDelegate(delegate);
    parent.addSubview(table);
    return table;
}

void ListTable::replaceRows(nlohmann::json& rows, const nlohmann::json& answer, ui::TableView& table) {
    rows = AnswerFields::list(answer, "list");
    table.reloadData();
}

// With 10 rows, a page of 3 gives 13 rows and true; an empty page leaves the 10 and gives false,
// though the table still reloads. `rows` has to be an array or null, since push_back throws on
// other JSON types.
bool ListTable::appendRows(nlohmann::json& rows, const nlohmann::json& answer, ui::TableView& table) {
    const nlohmann::json& page = AnswerFields::list(answer, "list");
    for (const auto& entry : page)
        rows.push_back(entry);
    table.reloadData();
    return !page.empty();
}

// Negative values are turned away before the cast to an unsigned type. With 3 rows, 0 to 2 pass
// and 3 does not.
bool ListTable::contains(const nlohmann::json& rows, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < rows.size();
}

// The result is a reference that may point into `rows`, so finish with it before the array is
// replaced or extended.
const nlohmann::json& ListTable::row(const nlohmann::json& rows, int index) {
    if (!contains(rows, index)) return AnswerFields::emptyObject();
    return AnswerFields::asObject(rows[static_cast<std::size_t>(index)]);
}

std::shared_ptr<ui::TableViewCell> ListTable::plainCell(const std::string& reuseIdentifier) {
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, reuseIdentifier);
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->setBackgroundColor(ui::Color::whiteColor());
    return cell;
}

std::shared_ptr<ui::Label> ListTable::labelWithTag(ui::TableViewCell& cell, int tag) {
    // The cast gives null when the tagged view is not a label, so test the result before using it.
    return std::dynamic_pointer_cast<ui::Label>(cell.viewWithTag(tag));
}

std::shared_ptr<ui::ImageView> ListTable::addSeparator(ui::TableViewCell& cell, double width, double y) {
    auto separator = ui::make<ui::ImageView>(ui::Rect{0, y, width, 1});
    separator->setBackgroundColor(ui::Color::rgb(232, 232, 232));
    cell.contentView()->addSubview(separator);
    return separator;
}
