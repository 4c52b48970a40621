/*
 * Builds the amount row's two views on demand: an accessor creates its view on the first call,
 * adds it to the content view, stores it and returns the stored one from then on. The two
 * accessors are independent, so a caller that wants the unit on screen has to read both.
 */
#include "trading/YTGramAndMoneyTableViewCell.h"

#include "trading/TradeCellViews.h"

#include "platform/ui/TextField.h"

YTGramAndMoneyTableViewCell::YTGramAndMoneyTableViewCell(ui::TableViewCellStyle style,
                                                         std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

const std::shared_ptr<ui::TextField>& YTGramAndMoneyTableViewCell::userInputTextField() {
    if (m_userInputTextField) return m_userInputTextField;
    const double width = TradeCellViews::screenWidth();
    // At a screen width of 320 the field spans 100 to 280 and the unit starts at 289, which leaves
    // a gap of 9.
    m_userInputTextField = ui::make<ui::TextField>(ui::Rect{100, 10, width - 140, 24});
    m_userInputTextField->placeholder = "请输入购买克数";
    m_userInputTextField->textAlignment = ui::TextAlignment::Right;
    m_userInputTextField->keyboardType = ui::KeyboardType::DecimalPad;
    m_userInputTextField->returnKeyType = ui::ReturnKeyType::Done;
    contentView()->addSubview(m_userInputTextField);
    return m_userInputTextField;
}

const std::shared_ptr<ui::Label>& YTGramAndMoneyTableViewCell::userInputUnitLabel() {
    if (m_userInputUnitLabel) return m_userInputUnitLabel;
    const double width = TradeCellViews::screenWidth();
    m_userInputUnitLabel = TradeCellViews::label({width - 31, 10, 24, 24}, "克", 0, ui::Color::darkGray());
    contentView()->addSubview(m_userInputUnitLabel);
    return m_userInputUnitLabel;
}
