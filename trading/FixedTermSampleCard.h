#pragma once

#include <memory>
#include <string>

namespace ui {
class Color;
class View;
} // namespace ui

// The fixed sample card of one fixed-term holding that the older holdings screens show: product name,
// held grams, interest at maturity, yield, period and a status badge. Only the badge and the width of
// the period text differ between the running card and the matured one.
class FixedTermSampleCard {
public:
    static constexpr double kRowHeight = 158;

    struct Badge {
        std::string text;
        double rightInset = 0; // x = width - rightInset
        double width = 0;
        double periodInset = 0; // the period text is width - periodInset wide
    };
    static Badge running();
    static Badge matured();

    // Adds the card's views to `parent`, laid out for a screen `width` wide.
    static void build(ui::View& parent, double width, const Badge& badge, const ui::Color& badgeColor);
};
