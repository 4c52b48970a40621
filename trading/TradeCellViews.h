#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Label.h"

#include <memory>
#include <string>

// The small labels the order-form cells lay out: captions, values and units in one font and colour.
class TradeCellViews {
public:
    // The width of the main screen's application frame, read when a view is made.
    static double screenWidth();
    // A label with text, system font of `size` (0: the label's default font) and colour.
    static std::shared_ptr<ui::Label> label(const ui::Rect& frame, const std::string& text, double size,
                                            const ui::Color& color);
    // The same, right-aligned.
    static std::shared_ptr<ui::Label> rightLabel(const ui::Rect& frame, const std::string& text, double size,
                                                 const ui::Color& color);
};
