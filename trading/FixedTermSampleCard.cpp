/*
 * Lays out a card from constant texts by adding labels and plain views straight to the parent. A
 * caller picks one of the two badges and passes it to build with a width and a badge colour;
 * positions on the right are measured from that width. Nothing is kept or cleared, so a second
 * build on the same parent would stack a second card on the first.
 */
#include "trading/FixedTermSampleCard.h"

#include "platform/ui/Label.h"

namespace {

const ui::Color kLine = ui::Color::rgb(243, 245, 247);
const ui::Color kCaption = ui::Color::rgb(153, 153, 153);
const ui::Color kFigure = ui::Color::rgb(255, 138, 0);

void addText(ui::View& parent, const ui::Rect& frame, const std::string& text, double fontSize,
             const ui::Color& color) {
    auto label = ui::make<ui::Label>(frame);
    label->setText(text);
    label->setFont(ui::Font::systemFont(fontSize));
    label->setTextColor(color);
    parent.addSubview(label);
}

} // namespace

FixedTermSampleCard::Badge FixedTermSampleCard::running() {
    // On a 375-point width the badge runs from 265 to 365 and the period text from 10 to 225, 40
    // points short of it.
    return {"剩余100天", 110, 100, 160};
}

FixedTermSampleCard::Badge FixedTermSampleCard::matured() {
    return {"已到期", 85, 75, 140};
}

void FixedTermSampleCard::build(ui::View& parent, double width, const Badge& badge,
                                const ui::Color& badgeColor) {
    // The panel goes in first so that the later views lie over it; they are its siblings, so their
    // coordinates are the parent's.
    auto panel = ui::make<ui::View>(ui::Rect{0, 0, width, 143});
    panel->setBackgroundColor(ui::Color::whiteColor());
    parent.addSubview(panel);
    auto line = ui::make<ui::View>(ui::Rect{0, 105, width, 1});
    line->setBackgroundColor(kLine);
    parent.addSubview(line);
    auto divider = ui::make<ui::View>(ui::Rect{width / 2, 53, 1, 36});
    divider->setBackgroundColor(kLine);
    parent.addSubview(divider);

    addText(parent, {10, 15, 100, 25}, "定期金7天", 16, ui::Color::black());
    addText(parent, {10, 47, 100, 20}, "持有金额(克)", 14, kCaption);
    addText(parent, {10, 70, 100, 20}, "3.05", 18, kFigure);
    addText(parent, {width / 2 + 21, 47, 100, 20}, "到期利息(克)", 14, kCaption);
    addText(parent, {width / 2 + 21, 70, 100, 20}, "10.0000", 18, kFigure);
    // Ends 10 points from the right edge: an inset of 80 less its own 70-point width.
    auto rate = ui::make<ui::Label>(ui::Rect{width - 80, 10, 70, 25});
    rate->setText("3.0%");
    rate->setFont(ui::Font::systemFont(18));
    rate->setTextColor(kFigure);
    rate->setTextAlignment(ui::TextAlignment::Center);
    rate->layer().borderColor = kFigure;
    rate->layer().borderWidth = 0.6;
    rate->layer().cornerRadius = 10;
    parent.addSubview(rate);
    addText(parent, {10, 114, width - badge.periodInset, 20}, "起2016-05-10 止2016-05-10", 14, kCaption);

    auto status = ui::make<ui::Label>(ui::Rect{width - badge.rightInset, 114, badge.width, 20});
    status->setText(badge.text);
    status->setFont(ui::Font::systemFont(15));
    status->setTextColor(ui::Color::whiteColor());
    status->setTextAlignment(ui::TextAlignment::Center);
    status->setBackgroundColor(badgeColor);
    status->layer().cornerRadius = 8;
    parent.addSubview(status);
}
