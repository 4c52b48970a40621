#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/EdgeInsets.h"

#include <optional>
#include <string_view>

namespace ui {

// The presentational properties of a page's CSS that the web view honours, each absent until a
// declaration sets it: text colour, size, weight, alignment and underline; a box's background,
// border, corner radius, padding and margin; a picture's size; and whether an element shows as a
// block, inline or not at all. Lengths are in points (px, or em of the body text's 15 points).
struct CssStyle {
    enum class Display { Inline, Block, None };

    std::optional<Color> color;
    std::optional<Color> background;
    std::optional<Color> borderColor;
    std::optional<double> borderWidth;
    std::optional<double> radius;
    std::optional<double> fontSize;
    std::optional<bool> bold;
    std::optional<bool> underline;
    std::optional<TextAlignment> alignment;
    std::optional<EdgeInsets> padding;
    std::optional<EdgeInsets> margin;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<Display> display;

    // Reads declarations ("color: #333; padding: 8px 12px"); a property or value the web view does
    // not know is passed over, as browsers do.
    static CssStyle parse(std::string_view declarations);
    // The text without the blanks at its ends.
    static std::string_view trimmed(std::string_view text);
    // A colour as CSS writes it: #rgb, #rrggbb, rgb() and rgba(), or a few names.
    static std::optional<Color> parseColor(std::string_view value);

    // Takes every property that `later` sets.
    void merge(const CssStyle& later);
    // Whether the element draws a box of its own around what it holds.
    bool hasBox() const;

    bool operator==(const CssStyle&) const = default;

private:
    void set(std::string_view property, std::string_view value);
};

} // namespace ui
