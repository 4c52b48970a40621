/*
 * Builds a product row once and refills it for each product. The constructor places the fixed
 * captions and the still empty labels and bar, and show() writes the texts and sizes the sold
 * part. Because a row can be reused, show() must set everything that depends on the product each
 * time, or values of the previous one would remain.
 */
#include "market/FixedTermProductCell.h"

#include "market/FixedTermProduct.h"
#include "market/TextValue.h"

#include "platform/ui/AttributedString.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"

#include <cstdio>

namespace {

std::shared_ptr<ui::Label> fixedTermProductLabel(const ui::Rect& frame, double size, const ui::Color& color) {
    auto made = ui::make<ui::Label>(frame);
    made->setFont(ui::Font::systemFont(size));
    made->setTextColor(color);
    return made;
}

// A figure followed by its unit in a smaller font (and its own colour).
ui::AttributedString figureWithUnit(const std::string& figure, double figureSize,
                                    const ui::Color& figureColor, const std::string& unit, double unitSize,
                                    const ui::Color& unitColor) {
    ui::AttributedString text(figure + unit);
    // Ranges count UTF-16 units, not the bytes of the string. For "3.5" and "％" the figure covers
    // units 0 to 2 and the unit sign starts at 3 with length 1, although it takes three bytes in
    // UTF-8.
    const ui::TextRange figureRange{0, ui::TextRange::utf16Length(figure)};
    const ui::TextRange unitRange{figureRange.end(), ui::TextRange::utf16Length(unit)};
    text.addFont(figureRange, ui::Font::systemFont(figureSize));
    text.addColor(figureRange, figureColor);
    text.addFont(unitRange, ui::Font::systemFont(unitSize));
    text.addColor(unitRange, unitColor);
    return text;
}

} // namespace

FixedTermProductCell::FixedTermProductCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier) {
    // The columns are computed from the application frame, not from the cell's own width. With w =
    // 375 they start at 15, 135 and 220, and the bar is 145 wide, ending 10 points before the
    // right edge.
    const double w = ui::DeviceProfile::current().applicationFrame().width();
    setBackgroundColor(ui::Color::whiteColor());
    selectionStyle = ui::TableViewCellSelectionStyle::None;
    auto& content = *contentView();

    nameLabel = fixedTermProductLabel({15, 10, w - 30, 22}, 18, ui::Color::black());
    content.addSubview(nameLabel);

    auto rateCaption = fixedTermProductLabel({15, 40, 90, 16}, 13, ui::Color::lightGray());
    rateCaption->setText("年化收益率");
    content.addSubview(rateCaption);
    rateLabel = fixedTermProductLabel({15, 58, w / 3 - 15, 30}, 24, ui::Color::redColor());
    content.addSubview(rateLabel);

    auto termCaption = fixedTermProductLabel({w / 3 + 10, 40, 60, 16}, 13, ui::Color::lightGray());
    termCaption->setText("期限");
    content.addSubview(termCaption);
    termLabel = fixedTermProductLabel({w / 3 + 10, 58, w / 3 - 40, 30}, 22, ui::Color::black());
    content.addSubview(termLabel);

    remainingLabel = fixedTermProductLabel({2 * w / 3 - 30, 45, w / 3 + 20, 18}, 14, ui::Color::lightGray());
    content.addSubview(remainingLabel);
    barView = ui::make<ui::View>(ui::Rect{2 * w / 3 - 30, 70, w / 3 + 20, kBarHeight});
    barView->setBackgroundColor(ui::Color::white(0.914));
    barView->layer().cornerRadius = kBarHeight / 2;
    // The sold part has square corners; clipping cuts it to the rounded ends of the bar.
    barView->setClipsToBounds(true);
    soldView = ui::make<ui::View>(ui::Rect{0, 0, 0, kBarHeight});
    soldView->setBackgroundColor(ui::Color::redColor());
    barView->addSubview(soldView);
    content.addSubview(barView);
}

void FixedTermProductCell::show(const FixedTermProduct& product) {
    nameLabel->setText(product.name());
    rateLabel->setAttributedText(
        figureWithUnit(product.rate(), 24, ui::Color::redColor(), "％", 16, ui::Color::redColor()));
    termLabel->setAttributedText(
        figureWithUnit(product.time(), 22, ui::Color::black(), "天", 15, ui::Color::lightGray()));

    char remaining[64];
    // The subtraction is done in exact decimals and only its result becomes a double for printing:
    // 12.5 is shown as 12.500.
    double grams = TextValue::doubleValue(product.remaining().toString());
    std::snprintf(remaining, sizeof remaining, "剩余%.3f克", grams);
    remainingLabel->setText(remaining);

    const double offered = TextValue::doubleValue(product.maxnum().toString());
    // Set in both directions, so a row that was hidden for an empty offer shows its bar again when
    // reused.
    soldView->setHidden(offered <= 0);
    // The width is a share of the whole bar: 145 points at a fraction of 0.25 give 36.25.
    soldView->setFrame({0, 0, barView->frame().width() * product.soldFraction(), kBarHeight});
}
