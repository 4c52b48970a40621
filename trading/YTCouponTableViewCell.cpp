/*
 * Builds the coupon row's text label on first use and returns the same label afterwards.
 */
#include "trading/YTCouponTableViewCell.h"

#include "trading/TradeCellViews.h"

YTCouponTableViewCell::YTCouponTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

const std::shared_ptr<ui::Label>& YTCouponTableViewCell::couponShowLabel() {
    if (m_couponShowLabel) return m_couponShowLabel;
    const double width = TradeCellViews::screenWidth();
    // On a screen 320 wide the label runs from 100 to 280, leaving 40 free at the right.
    m_couponShowLabel =
        TradeCellViews::rightLabel({100, 10, width - 140, 24}, "未使用", 0, ui::Color::darkGray());
    contentView()->addSubview(m_couponShowLabel);
    return m_couponShowLabel;
}
