/*
 * Makes the text labels for order-form cells from a frame, text, size and colour; rightLabel
 * builds on label and changes only the alignment.
 */
#include "trading/TradeCellViews.h"

#include "platform/ui/DeviceProfile.h"

double TradeCellViews::screenWidth() {
    return ui::DeviceProfile::current().applicationFrame().width();
}

std::shared_ptr<ui::Label> TradeCellViews::label(const ui::Rect& frame, const std::string& text, double size,
                                                 const ui::Color& color) {
    auto label = ui::make<ui::Label>(frame);
    label->setText(text);
    // A size of 0 or less leaves the label's font untouched.
    if (size > 0) label->setFont(ui::Font::systemFont(size));
    label->setTextColor(color);
    return label;
}

std::shared_ptr<ui::Label> TradeCellViews::rightLabel(const ui::Rect& frame, const std::string& text,
                                                      double size, const ui::Color& color) {
    // Not named label, because a local of that name would hide the function called here.
    auto made = label(frame, text, size, color);
    made->setTextAlignment(ui::TextAlignment::Right);
    return made;
}
