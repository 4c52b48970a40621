/*
 * Builds the value and its unit together behind one guard, so repeated reads of netGramLabel
 * return the same label and add no second "克".
 */
#include "trading/YTNetGramTableViewCell.h"

#include "trading/TradeCellViews.h"

YTNetGramTableViewCell::YTNetGramTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

const std::shared_ptr<ui::Label>& YTNetGramTableViewCell::netGramLabel() {
    if (m_netGramLabel) return m_netGramLabel;
    const double width = TradeCellViews::screenWidth();
    const ui::Color orange{0.95, 0.57, 0.1};
    // At width 320 the value spans 100 to 289, ending where the unit starts.
    m_netGramLabel = TradeCellViews::rightLabel({100, 10, width - 131, 24}, "0", 0, orange);
    contentView()->addSubview(m_netGramLabel);
    contentView()->addSubview(TradeCellViews::label({width - 31, 10, 24, 24}, "克", 0, orange));
    return m_netGramLabel;
}
