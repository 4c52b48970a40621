/*
 * Creates caption, value and unit labels on demand from a table of lines given to the constructor.
 * A request for a value label either returns the stored one or builds the whole line, and lines()
 * runs the same path for each index.
 */
#include "trading/GramCalculationCell.h"

#include "trading/TradeCellViews.h"

// The span does not own the lines, so their array must outlive the cell.
GramCalculationCell::GramCalculationCell(ui::TableViewCellStyle style, std::string reuseIdentifier,
                                         std::span<const Line> lines)
    : ui::TableViewCell(style, std::move(reuseIdentifier)), m_lines(lines), m_values(lines.size()) {}

const std::shared_ptr<ui::Label>& GramCalculationCell::line(std::size_t index) {
    // at() throws for an index out of range, before the unchecked read of m_lines, which has the
    // same length.
    std::shared_ptr<ui::Label>& value = m_values.at(index);
    if (value) return value;
    const Line& made = m_lines[index];
    const double width = TradeCellViews::screenWidth();
    // The right edge falls at width - 31, where the unit begins.
    value = TradeCellViews::rightLabel({100, made.y, width - 131, 20}, "0", 15, ui::Color::darkGray());
    contentView()->addSubview(value);
    createNameAndUnitWithNameText(made.caption, "克", made.y);
    return value;
}

const std::vector<std::shared_ptr<ui::Label>>& GramCalculationCell::lines() {
    for (std::size_t index = 0; index < m_values.size(); ++index)
        line(index);
    return m_values;
}

void GramCalculationCell::createNameAndUnitWithNameText(const std::string& nameText,
                                                        const std::string& unitText, double y) {
    const double width = TradeCellViews::screenWidth();
    contentView()->addSubview(TradeCellViews::label({20, y, 80, 20}, nameText, 15, ui::Color::gray()));
    contentView()->addSubview(
        TradeCellViews::label({width - 31, y, 20, 20}, unitText, 15, ui::Color::darkGray()));
}
