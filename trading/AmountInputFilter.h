#pragma once

#include "platform/ui/TextRange.h"

#include <optional>
#include <string>
#include <string_view>

// Judges one edit of an amount or weight field by the text it would produce, so that the field only
// ever holds a plain decimal number: ASCII digits with at most one ".", not beginning with ".", at most
// `decimals` digits after the point, and a value of at most `maximum` (when given). Pastes and typing
// over a selection are judged the same way as single keystrokes. An edit that empties the field is
// always let through. Refusals are silent.
class AmountInputFilter {
public:
    struct Limits {
        int decimals = 0;
        // The largest value the field may hold, as decimal text; empty for no limit.
        std::string maximum;
    };

    // The text the edit produces, or nothing when it is refused.
    static std::optional<std::string> apply(const std::string& text, ui::TextRange range,
                                            const std::string& replacement, const Limits& limits);
    // Digits with at most one point and at least one digit before it ("12", "0.5", "3."); the empty
    // text is not one.
    static bool isPlainDecimal(std::string_view text);
    // The number of characters after the point (0 without one).
    static std::size_t decimalPlaces(std::string_view text);
};
