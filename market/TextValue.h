#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

// The numeric values of texts as the screens read them: leading blanks are skipped and the longest
// decimal number at the start is taken (sign, digits, one point, exponent); a text that does not
// start with a number counts as 0. Answer values may be JSON numbers or texts; any other JSON value
// counts as 0.
class TextValue {
public:
    static double doubleValue(std::string_view text);
    // The same in single precision (the price-alert screen compares single-precision values).
    static float floatValue(std::string_view text);
    // The whole number at the start of the text (sign and digits only), 0 when none.
    static long long integerValue(std::string_view text);
    // The decimal number the text starts with, as written there (blanks before it dropped); the
    // empty text when it starts with none.
    static std::string leadingNumber(std::string_view text);

    static double doubleValueOf(const nlohmann::json& value);
    // A number is cut towards zero (0.5 reads as 0).
    static long long integerValueOf(const nlohmann::json& value);
    // A text as it stands, a number as its decimal text, anything else the empty text.
    static std::string textOf(const nlohmann::json& value);
};
