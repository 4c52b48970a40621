#pragma once

#include "platform/render/Canvas.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace render {

// Paints what tables add to their cells: the selection of a selected or highlighted row, the
// accessory (disclosure chevron, checkmark, detail button) and the separators under visible rows.
class TablePainter {
public:
    static void paint(const ui::TableViewCell& cell, Canvas& canvas);
    static void paintAccessory(const ui::TableViewCell& cell, Canvas& canvas);
    // In the table's content coordinates, above its cells.
    static void paintSeparators(const ui::TableView& table, Canvas& canvas);

    static constexpr double kSeparatorInset = 15;
    static const ui::Color kSeparatorColor;
    static const ui::Color kSelectionColor;
};

} // namespace render
