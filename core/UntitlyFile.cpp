/*
 * Cuts and rounds decimal amounts on their text, next to a few small helpers without state. Both
 * roundings find the point, cut after the wanted decimals and let deleteZero tidy the end;
 * rounding up may first turn the text into a number and print the sum.
 */
#include "core/UntitlyFile.h"

#include "core/UnicodeText.h"
#include "platform/security/MD5.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// The fixed client address that order bodies carry; no lookup is made.
constexpr std::string_view kClientAddress = "192.168.1.1";

// The value of the number at the start of the text, 0 when there is none (leading blanks and a "+"
// skipped), as a single-precision number.
float floatValue(std::string_view text) {
    std::string_view rest = UnicodeText::trimmingWhitespaceAndNewlines(text);
    // std::from_chars accepts a minus sign but no plus sign.
    if (!rest.empty() && rest[0] == '+') rest.remove_prefix(1);
    float value = 0;
    auto [end, error] =
        std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
    (void)end;
    // A number too large or too small for single precision also counts as 0.
    return error == std::errc() ? value : 0.0F;
}

// The text up to `point` characters after its first ".", or all of it when it is shorter.
std::string_view cutAfterDecimals(std::string_view text, std::size_t dot, int point) {
    // A negative count is taken as 0, and substr stops at the end of a shorter text.
    return text.substr(0, dot + 1 + static_cast<std::size_t>(std::max(point, 0)));
}

} // namespace

std::optional<std::string> UntitlyFile::deletenumofstring(std::string_view text, int point) {
    std::size_t dot = text.find('.');
    if (text.empty() || dot == std::string_view::npos) return std::nullopt;
    // With 2 decimals, "12.3456" gives "12.34" and "12.00" gives "12".
    return deleteZero(cutAfterDecimals(text, dot, point));
}

std::optional<std::string> UntitlyFile::addnumofstring(std::string_view text, int point) {
    std::size_t dot = text.find('.');
    if (text.empty() || dot == std::string_view::npos) return std::nullopt;
    std::size_t firstDropped = dot + 1 + static_cast<std::size_t>(std::max(point, 0));
    bool droppedDigitIsZero =
        firstDropped >= text.size() || text[firstDropped] < '1' || text[firstDropped] > '9';
    float value = floatValue(text);
    // Nothing is added when the first dropped digit is 0 or absent: with 2 decimals, "1.2301"
    // gives "1.23", but "1.231" becomes 1.241 and gives "1.24".
    if (droppedDigitIsZero || value == 0.0F) return deleteZero(cutAfterDecimals(text, dot, point));
    float sum = value + static_cast<float>(std::pow(10.0, -std::max(point, 0)));
    // The largest single-precision number prints as 39 digits, a point and 6 decimals, so it fits
    // with sign and terminator.
    char printed[64];
    std::snprintf(printed, sizeof printed, "%f", static_cast<double>(sum));
    std::string_view sumText(printed);
    std::size_t sumDot = sumText.find('.');
    if (sumDot == std::string_view::npos) return deleteZero(sumText);
    return deleteZero(cutAfterDecimals(sumText, sumDot, point));
}

std::string UntitlyFile::deleteZero(std::string_view text) {
    if (text.find('.') == std::string_view::npos || text == ".") return std::string(text);
    // The empty text has returned above, so the subtraction cannot wrap. Going back from the end,
    // "12.50" stops at the 5, while "100.00" stops at the point and keeps its whole zeros.
    for (std::size_t i = text.size() - 1; i >= 1; --i) {
        if (text[i] == '0') {
            if (i == 1) return std::string(text.substr(0, 1));
            continue;
        }
        if (text[i] == '.') return std::string(text.substr(0, i));
        return std::string(text.substr(0, i + 1));
    }
    return std::string(text);
}

std::string UntitlyFile::deviceIPAdress() {
    return std::string(kClientAddress);
}

int UntitlyFile::convertToInt(std::string_view text) {
    int nonZeroBytes = 0;
    // An ASCII unit has one non-zero byte and a common Chinese character two, so one of each makes
    // 3, which rounds up to a width of 2.
    for (char16_t unit : UnicodeText::toUTF16(text))
        nonZeroBytes += ((unit & 0xFF) != 0) + ((unit >> 8) != 0);
    return (nonZeroBytes + 1) / 2;
}

std::string UntitlyFile::md5(std::string_view text) {
    return security::md5Hex(text);
}

std::optional<std::string> UntitlyFile::hostname() {
    char name[256] = {};
    // The last byte is held back and stays zero, so the name is terminated even if it was cut.
    if (gethostname(name, sizeof name - 1) != 0) return std::nullopt;
    return std::string(name) + ".local";
}
