/*
 * Measures texts by passing each overload's limits to the one text measurer, where a width of 0
 * stands for no limit.
 */
#include "core/StringExtension.h"

#include "platform/ui/TextMeasurer.h"

#include <algorithm>

ui::Size StringExtension::sizeWithFont(std::string_view text, const ui::Font& font, double maxW) {
    return ui::TextMeasurer::measure(text, font, maxW);
}

ui::Size StringExtension::sizeWithFont(std::string_view text, const ui::Font& font) {
    return ui::TextMeasurer::measure(text, font, 0);
}

ui::Size StringExtension::sizeWithFont(std::string_view text, const ui::Font& font, ui::Size maxSize) {
    ui::Size size = ui::TextMeasurer::measure(text, font, maxSize.width);
    // The measurer gets the width alone, so a height of 90 in a box of 50 is cut to 50 here.
    return {size.width, std::min(size.height, maxSize.height)};
}
