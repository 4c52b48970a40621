/*
 * Draws table decorations directly on a canvas and keeps no state between calls. ViewPainter calls
 * in at two moments: the selection fill is a cell's own content and goes under its subviews, while
 * accessories and separators are painted after the subviews and lie over them.
 */
#include "platform/render/TablePainter.h"

#include "platform/render/ViewPainter.h"

namespace render {

const ui::Color TablePainter::kSeparatorColor = ui::Color::rgb(200, 199, 204);
const ui::Color TablePainter::kSelectionColor = ui::Color::rgb(217, 217, 217);

void TablePainter::paint(const ui::TableViewCell& cell, Canvas& canvas) {
    bool marked = cell.isSelected() || cell.isHighlighted();
    if (marked && cell.selectionStyle != ui::TableViewCellSelectionStyle::None)
        canvas.fillRect({{0, 0}, cell.bounds().size}, kSelectionColor);
}

void TablePainter::paintAccessory(const ui::TableViewCell& cell, Canvas& canvas) {
    // With an accessory view set, nothing is drawn here, whatever the accessory type says.
    if (cell.accessoryView) return;
    ui::Size size = cell.bounds().size;
    // The centre of the accessory: the middle of a kAccessoryWidth strip at the right edge, moved
    // 4 points left.
    double x = size.width - ui::TableViewCell::kAccessoryWidth / 2 - 4;
    double y = size.height / 2;
    ui::Color tint = ViewPainter::tintOf(cell);
    switch (cell.accessoryType) {
    case ui::TableViewCellAccessoryType::DisclosureIndicator: {
        ui::Color chevron = ui::Color::rgb(199, 199, 204);
        canvas.line({x - 3, y - 6}, {x + 3, y}, chevron, 2);
        canvas.line({x + 3, y}, {x - 3, y + 6}, chevron, 2);
        break;
    }
    case ui::TableViewCellAccessoryType::Checkmark:
        canvas.line({x - 6, y}, {x - 2, y + 4}, tint, 2);
        canvas.line({x - 2, y + 4}, {x + 6, y - 5}, tint, 2);
        break;
    case ui::TableViewCellAccessoryType::DetailButton:
    case ui::TableViewCellAccessoryType::DetailDisclosureButton:
        canvas.strokeCircle({x, y}, 9, tint, 1);
        canvas.drawCentredText("i", ui::Font::boldSystemFont(13), tint, {x - 9, y - 9, 18, 18});
        break;
    case ui::TableViewCellAccessoryType::None:
        break;
    }
}

void TablePainter::paintSeparators(const ui::TableView& table, Canvas& canvas) {
    if (table.separatorStyle != ui::TableViewSeparatorStyle::SingleLine) return;
    ui::Color color = table.separatorColor.value_or(kSeparatorColor);
    double line = canvas.hairline();
    for (const auto& cell : table.visibleCells()) {
        if (cell->isHidden()) continue;
        ui::Rect frame = cell->frame();
        // The inset comes off the width as well as moving the start, so a cell 320 wide at x 0
        // gets a line from 15 to 320. The line lies inside the cell's bottom edge.
        canvas.fillRect(
            {frame.minX() + kSeparatorInset, frame.maxY() - line, frame.width() - kSeparatorInset, line},
            color);
    }
}

} // namespace render
