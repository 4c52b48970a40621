/*
 * Builds the estimate row's figure and its unit as two separate labels, each on first use, so the
 * owner can change either text alone.
 */
#include "trading/YTEstimateTableViewCell.h"

#include "trading/TradeCellViews.h"

YTEstimateTableViewCell::YTEstimateTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

const std::shared_ptr<ui::Label>& YTEstimateTableViewCell::estimateLabel() {
    if (m_estimateLabel) return m_estimateLabel;
    const double width = TradeCellViews::screenWidth();
    // The right edge is 100 + width - 131 = width - 31, exactly where the unit label starts, so
    // the figure sits against its unit.
    m_estimateLabel = TradeCellViews::rightLabel({100, 10, width - 131, 24}, "0", 0, ui::Color::black());
    contentView()->addSubview(m_estimateLabel);
    return m_estimateLabel;
}

const std::shared_ptr<ui::Label>& YTEstimateTableViewCell::estimateUnitLabel() {
    if (m_estimateUnitLabel) return m_estimateUnitLabel;
    const double width = TradeCellViews::screenWidth();
    m_estimateUnitLabel = TradeCellViews::label({width - 31, 10, 24, 24}, "元", 0, ui::Color::black());
    contentView()->addSubview(m_estimateUnitLabel);
    return m_estimateUnitLabel;
}
