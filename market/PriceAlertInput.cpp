/*
 * Judges an edit by the text it would produce. Edits over a range look at what remains; insertions
 * are split into a point, digits after a point exists, and digits without one. Insertions that
 * pass their own rules end in checkLimit.
 */
#include "market/PriceAlertInput.h"

#include "core/UntitlyFile.h"
#include "market/TextValue.h"

namespace {

constexpr std::size_t kMostDecimals = 2;

bool hasPoint(const std::string& text) {
    return text.find('.') != std::string::npos;
}

// The number of characters after the first point.
std::size_t decimals(const std::string& text) {
    std::size_t point = text.find('.');
    // For "12.34" this is 5 - (2 + 1) = 2.
    return point == std::string::npos ? 0 : ui::TextRange::utf16Length(text) - (point + 1);
}

} // namespace

PriceAlertInput::Verdict PriceAlertInput::check(const std::string& text, ui::TextRange range,
                                                const std::string& replacement) {
    if (range.length > 0) {
        // A deletion or an edit over a selection: only what remains is looked at.
        std::string remaining = range.replace(text, "");
        // Deleting the 0 of "0.5" would leave ".5", so it is refused.
        return !remaining.empty() && remaining.front() == '.' ? Verdict::Refuse : Verdict::Accept;
    }
    std::string result = range.replace(text, replacement);
    if (replacement == ".") return checkPoint(text, range, result);
    if (!UntitlyFile::isNum(replacement)) return Verdict::Refuse;
    if (hasPoint(text)) return checkDigits(text, result);
    return checkLimit(result);
}

PriceAlertInput::Verdict PriceAlertInput::checkPoint(const std::string& text, ui::TextRange range,
                                                     const std::string& result) {
    if (hasPoint(text)) return Verdict::Refuse;
    if (result.front() == '.') return Verdict::Refuse;
    // Counts the characters that would become decimals: a point at position 1 of "1234" leaves
    // three and is refused, at position 2 it gives "12.34". The minimum keeps the unsigned
    // subtraction from wrapping.
    std::size_t after =
        ui::TextRange::utf16Length(text) - std::min(range.location, ui::TextRange::utf16Length(text));
    if (after > kMostDecimals) return Verdict::Refuse;
    return checkLimit(result);
}

PriceAlertInput::Verdict PriceAlertInput::checkDigits(const std::string& text, const std::string& result) {
    std::size_t count = decimals(result);
    if (count > kMostDecimals) return Verdict::Refuse;
    // A second decimal that leaves the value as it was (a trailing 0) is refused.
    if (count == kMostDecimals && TextValue::floatValue(result) == TextValue::floatValue(text))
        return Verdict::Refuse;
    return checkLimit(result);
}

PriceAlertInput::Verdict PriceAlertInput::checkLimit(const std::string& result) {
    // Exactly 1000 is still accepted; 1000.01 gives Limit.
    return TextValue::floatValue(result) > kMostPrice ? Verdict::Limit : Verdict::Accept;
}
