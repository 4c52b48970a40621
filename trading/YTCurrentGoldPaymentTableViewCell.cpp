/*
 * Builds the balance label and the switch of the current-gold row, each on first use and added to
 * the content view once. Later calls return the same object, so text and targets set on it stay.
 */
#include "trading/YTCurrentGoldPaymentTableViewCell.h"

#include "trading/TradeCellViews.h"

#include "platform/ui/Switch.h"

YTCurrentGoldPaymentTableViewCell::YTCurrentGoldPaymentTableViewCell(ui::TableViewCellStyle style,
                                                                     std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

const std::shared_ptr<ui::Label>& YTCurrentGoldPaymentTableViewCell::allCurrentGoldLabel() {
    if (m_allCurrentGoldLabel) return m_allCurrentGoldLabel;
    const double width = TradeCellViews::screenWidth();
    // The label ends 90 short of the screen's right edge and the switch starts 65 short of it,
    // leaving a gap of 25. Long balances shrink their font to stay inside.
    m_allCurrentGoldLabel = TradeCellViews::label({80, 10, width - 170, 24}, "", 0, ui::Color::darkGray());
    m_allCurrentGoldLabel->setAdjustsFontSizeToFitWidth(true);
    contentView()->addSubview(m_allCurrentGoldLabel);
    return m_allCurrentGoldLabel;
}

const std::shared_ptr<ui::Switch>& YTCurrentGoldPaymentTableViewCell::currentGoldSwitch() {
    if (m_currentGoldSwitch) return m_currentGoldSwitch;
    const double width = TradeCellViews::screenWidth();
    m_currentGoldSwitch = ui::make<ui::Switch>(ui::Rect{width - 65, 7, 50, 30});
    contentView()->addSubview(m_currentGoldSwitch);
    return m_currentGoldSwitch;
}
