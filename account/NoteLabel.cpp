/*
 * Builds a multi-line label and sets its height from its own measured text.
 */
#include "account/NoteLabel.h"

#include <limits>

std::shared_ptr<NoteLabel> NoteLabel::make(ui::Point origin, double width, double fontSize,
                                           const ui::Color& color, const std::string& text) {
    auto label = ui::make<NoteLabel>(ui::Rect{origin.x, origin.y, width, 0});
    label->setNumberOfLines(0);
    label->setFont(ui::Font::systemFont(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(ui::Color::clear());
    ui::AttributedString spaced(text);
    spaced.setLineSpacing(kLineSpacing);
    label->setAttributedText(spaced);
    // Measured last, once font and spacing are set, with an unbounded height so that only the
    // width limits the lines.
    ui::Size fitted = label->sizeThatFits({width, std::numeric_limits<double>::max()});
    label->setFrame({origin.x, origin.y, width, fitted.height});
    return label;
}
