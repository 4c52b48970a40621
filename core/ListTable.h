#pragma once

#include "platform/ui/Rect.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace ui {
class ImageView;
class Label;
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
class View;
} // namespace ui

// The pieces the list screens share: the plain table a screen shows its rows in, and the rows of the
// gateway's answer "list", page by page: a first page (a reload) replaces the rows, a further page adds
// to them, and the table reloads. The screens keep their own table, rows and page counter; when a page
// is asked for and what an empty or failed page does differ by list and stay with each screen.
class ListTable {
public:
    // A plain table at `frame` on `parent`, clear, with the screen as its data source and delegate.
    static std::shared_ptr<ui::TableView> addTable(ui::View& parent, const ui::Rect& frame,
                                                   const std::shared_ptr<ui::TableViewDataSource>& dataSource,
                                                   const std::shared_ptr<ui::TableViewDelegate>& delegate);

    // The answer's "list" in place of the rows (an answer without one empties them); the table reloads.
    static void replaceRows(nlohmann::json& rows, const nlohmann::json& answer, ui::TableView& table);
    // The answer's entries after the rows, and the table reloads; false when the page brought none.
    static bool appendRows(nlohmann::json& rows, const nlohmann::json& answer, ui::TableView& table);
    // Whether `index` is one of the rows, and the row at it as a dictionary (the empty one outside them).
    static bool contains(const nlohmann::json& rows, int index);
    static const nlohmann::json& row(const nlohmann::json& rows, int index);

    // A new row cell under `reuseIdentifier`: default style, no selection highlight, white.
    static std::shared_ptr<ui::TableViewCell> plainCell(const std::string& reuseIdentifier);
    // A label of a row's cell found by its tag.
    static std::shared_ptr<ui::Label> labelWithTag(ui::TableViewCell& cell, int tag);
    // The grey (232, 232, 232) line one point high at `y` across a row's `width`, in its content view.
    static std::shared_ptr<ui::ImageView> addSeparator(ui::TableViewCell& cell, double width, double y);
};
