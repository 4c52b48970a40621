#include "trading/YTRegularCalculateGramTableViewCell.h"

#include "trading/TradeCellViews.h"

namespace {

constexpr double kFontSize = 15;

} // namespace

YTRegularCalculateGramTableViewCell::YTRegularCalculateGramTableViewCell(ui::TableViewCellStyle style,
                                                                         std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

const std::shared_ptr<ui::Label>& YTRegularCalculateGramTableViewCell::buyGramCalculateLabel() {
    return line(m_buyGramCalculateLabel, "购买克重:", 10);
}

const std::shared_ptr<ui::Label>& YTRegularCalculateGramTableViewCell::couponCalculateLabel() {
    return line(m_couponCalculateLabel, "优惠券抵用:", 40);
}

const std::shared_ptr<ui::Label>& YTRegularCalculateGramTableViewCell::currentCalculatelabel() {
    return line(m_currentCalculatelabel, "活期金抵用:", 70);
}

const std::shared_ptr<ui::Label>& YTRegularCalculateGramTableViewCell::rateCalculateLabel() {
    return line(m_rateCalculateLabel, "手续费:", 100);
}

const std::shared_ptr<ui::Label>& YTRegularCalculateGramTableViewCell::line(std::shared_ptr<ui::Label>& value,
                                                                            const std::string& caption,
                                                                            double y) {
    if (value) return value;
    const double width = TradeCellViews::screenWidth();
    value = TradeCellViews::rightLabel({100, y, width - 131, 20}, "0", kFontSize, ui::Color::darkGray());
    contentView()->addSubview(value);
    createNameAndUnitWithNameText(caption, "克", y);
    return value;
}

void YTRegularCalculateGramTableViewCell::createNameAndUnitWithNameText(const std::string& nameText,
                                                                        const std::string& unitText,
                                                                        double y) {
    const double width = TradeCellViews::screenWidth();
    contentView()->addSubview(TradeCellViews::label({20, y, 80, 20}, nameText, kFontSize, ui::Color::gray()));
    contentView()->addSubview(
        TradeCellViews::label({width - 31, y, 20, 20}, unitText, kFontSize, ui::Color::darkGray()));
}
