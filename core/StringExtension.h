#pragma once

#include "platform/ui/Font.h"
#include "platform/ui/Size.h"

#include <string_view>

// The size of the rectangle that bounds a text drawn in a font, laid out in lines: within a maximum
// width (height unlimited), unlimited in both directions, or within a maximum size.
class StringExtension {
public:
    static ui::Size sizeWithFont(std::string_view text, const ui::Font& font, double maxW);
    static ui::Size sizeWithFont(std::string_view text, const ui::Font& font);
    static ui::Size sizeWithFont(std::string_view text, const ui::Font& font, ui::Size maxSize);
};
