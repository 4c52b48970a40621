/*
 * Cuts the numeric start off a text by hand and passes only that piece to the C conversion
 * functions. The double and float readers share one scan, while the whole-number reader has a
 * shorter one that stops at a point or an exponent. The JSON readers choose by value type and send
 * texts through the same scans.
 */
#include "market/TextValue.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool textValueIsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skipBlanks(std::string_view text) {
    std::size_t i = 0;
    // The cast is needed because isspace is undefined for negative char values, such as bytes of
    // Chinese text where char is signed.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    return i;
}

std::size_t skipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && textValueIsDigit(text[i]))
        ++i;
    return i;
}

} // namespace

std::string TextValue::leadingNumber(std::string_view text) {
    std::size_t start = skipBlanks(text);
    std::size_t i = start;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digitsStart = i;
    i = skipDigits(text, i);
    bool digits = i > digitsStart;
    if (i < text.size() && text[i] == '.') {
        std::size_t fraction = skipDigits(text, i + 1);
        // Digits on either side of the point are enough: "5." and ".5" count, a lone "." does not.
        digits = digits || fraction > i + 1;
        i = fraction;
    }
    if (!digits) return {};
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        std::size_t exponent = skipDigits(text, j);
        // An exponent is taken only with digits behind it, so "12e3" stays whole and "12e+" gives
        // "12".
        if (exponent > j) i = exponent;
    }
    return std::string(text.substr(start, i - start));
}

double TextValue::doubleValue(std::string_view text) {
    std::string number = leadingNumber(text);
    // The cut also keeps out forms strtod itself would accept: "0x10" gives 0, not 16.
    return number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);
}

float TextValue::floatValue(std::string_view text) {
    std::string number = leadingNumber(text);
    return number.empty() ? 0.0F : std::strtof(number.c_str(), nullptr);
}

long long TextValue::integerValue(std::string_view text) {
    std::size_t start = skipBlanks(text);
    std::size_t i = start;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t end = skipDigits(text, i);
    if (end == i) return 0;
    std::string number(text.substr(start, end - start));
    // "12.9" arrives here as "12"; strtoll clamps values beyond the long long range to its limits.
    return std::strtoll(number.c_str(), nullptr, 10);
}

double TextValue::doubleValueOf(const nlohmann::json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return doubleValue(value.get_ref<const std::string&>());
    return 0.0;
}

long long TextValue::integerValueOf(const nlohmann::json& value) {
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_number()) {
        double number = std::trunc(value.get<double>());
        constexpr double kLimit = 9.0e18;
        // Casting a double outside the long long range is undefined, so infinities, NaN and
        // magnitudes from 9.0e18 up give 0; -2.7 gives -2.
        return std::isfinite(number) && std::fabs(number) < kLimit ? static_cast<long long>(number) : 0;
    }
    if (value.is_string()) return integerValue(value.get_ref<const std::string&>());
    return 0;
}

std::string TextValue::textOf(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return {};
}
