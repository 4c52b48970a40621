#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Size.h"

#include <string_view>

namespace ui {

// How a block of text is laid out: the same description drives measuring here and painting in the
// renderer (which builds its Pango layout through PangoTextLayout), so that sizes agree.
struct TextLayoutSpec {
    AttributedString text;
    Font font;           // for every byte no run gives a font
    double maxWidth = 0; // 0 or less: unlimited
    int maxLines = 0;    // 0: unlimited
    LineBreakMode lineBreak = LineBreakMode::WordWrap;
    TextAlignment alignment = TextAlignment::Left;

    bool operator==(const TextLayoutSpec&) const = default;
};

// Measures text with Pango in the CJK family the renderer uses. Sizes are in points, fractional.
// User-interface thread only.
class TextMeasurer {
public:
    static Size measure(const TextLayoutSpec& spec);
    static int lineCount(const TextLayoutSpec& spec);
    // The size of a plain text in a font, wrapped at `maxWidth` when it is above 0.
    static Size measure(std::string_view text, const Font& font, double maxWidth = 0);
    // The height of one line of the font.
    static double lineHeight(const Font& font);
    // The largest point size, at most the font's and at least `minimumSize`, at which the text
    // fits on one line of `width` points.
    static double fittingPointSize(const AttributedString& text, const Font& font, double width,
                                   double minimumSize);
};

} // namespace ui
