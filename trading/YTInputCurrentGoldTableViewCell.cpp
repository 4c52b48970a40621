/*
 * Lays out two rows of caption, value and "克", one row per accessor. The first call adds the whole
 * row to the content view and stores just the part the owner needs again, the value label or the
 * field; later calls return it at once. The upper row sits at y 10 and the lower at y 40, so they
 * can be built in either order or alone.
 */
#include "trading/YTInputCurrentGoldTableViewCell.h"

#include "trading/TradeCellViews.h"

#include "platform/ui/TextField.h"

namespace {

constexpr double kInputCurrentGoldFontSize = 15;

} // namespace

YTInputCurrentGoldTableViewCell::YTInputCurrentGoldTableViewCell(ui::TableViewCellStyle style,
                                                                 std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

const std::shared_ptr<ui::Label>& YTInputCurrentGoldTableViewCell::maxUseGoldLabel() {
    // The guard also covers the caption and the unit, which have no member of their own: without
    // it a second call would stack another pair on the row.
    if (m_maxUseGoldLabel) return m_maxUseGoldLabel;
    const auto black = ui::Color::black();
    contentView()->addSubview(
        TradeCellViews::label({20, 10, 60, 20}, "最大可用", kInputCurrentGoldFontSize, black));
    m_maxUseGoldLabel = TradeCellViews::label({90, 10, 110, 20}, "", kInputCurrentGoldFontSize, black);
    m_maxUseGoldLabel->setTextAlignment(ui::TextAlignment::Center);
    contentView()->addSubview(m_maxUseGoldLabel);
    contentView()->addSubview(
        TradeCellViews::label({200, 10, 20, 20}, "克", kInputCurrentGoldFontSize, black));
    return m_maxUseGoldLabel;
}

const std::shared_ptr<ui::TextField>& YTInputCurrentGoldTableViewCell::inputMaxUseGoldTextField() {
    if (m_inputMaxUseGoldTextField) return m_inputMaxUseGoldTextField;
    const auto black = ui::Color::black();
    contentView()->addSubview(
        TradeCellViews::label({20, 40, 60, 20}, "本次使用", kInputCurrentGoldFontSize, black));
    m_inputMaxUseGoldTextField = ui::make<ui::TextField>(ui::Rect{90, 40, 110, 20});
    m_inputMaxUseGoldTextField->placeholder = "输入克数";
    m_inputMaxUseGoldTextField->textAlignment = ui::TextAlignment::Center;
    m_inputMaxUseGoldTextField->font = ui::Font::systemFont(kInputCurrentGoldFontSize);
    m_inputMaxUseGoldTextField->keyboardType = ui::KeyboardType::DecimalPad;
    m_inputMaxUseGoldTextField->returnKeyType = ui::ReturnKeyType::Done;
    contentView()->addSubview(m_inputMaxUseGoldTextField);
    // The underline takes the field's left edge and width and starts at its bottom: 40 + 20 = 60.
    auto underline = ui::make<ui::View>(ui::Rect{90, 60, 110, 1.5});
    underline->setBackgroundColor(ui::Color{0.95, 0.58, 0.21});
    contentView()->addSubview(underline);
    contentView()->addSubview(
        TradeCellViews::label({200, 40, 20, 20}, "克", kInputCurrentGoldFontSize, black));
    return m_inputMaxUseGoldTextField;
}
