/*
 * Creates the fee label and its unit in one step on the first call of poundageLabel; the stored
 * label then short-cuts later calls, so the unit isn't added twice.
 */
#include "trading/YTPoundageTableViewCell.h"

#include "trading/TradeCellViews.h"

YTPoundageTableViewCell::YTPoundageTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

const std::shared_ptr<ui::Label>& YTPoundageTableViewCell::poundageLabel() {
    if (m_poundageLabel) return m_poundageLabel;
    const double width = TradeCellViews::screenWidth();
    // The right edge is 100 + (width - 131) = width - 31, the unit's left edge.
    m_poundageLabel = TradeCellViews::rightLabel({100, 10, width - 131, 24}, "0", 0, ui::Color::black());
    contentView()->addSubview(m_poundageLabel);
    contentView()->addSubview(TradeCellViews::label({width - 31, 10, 24, 24}, "克", 0, ui::Color::black()));
    return m_poundageLabel;
}
