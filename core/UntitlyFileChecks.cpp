// The input checks of UntitlyFile.
#include "core/UntitlyFile.h"

#include "core/UnicodeText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <chrono>

namespace {

// Compares with the ASCII range, so the bytes of a multi-byte UTF-8 character are refused whether
// char is signed or not.
bool checksIsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The empty text passes too, so callers test the length as well.
bool checksAllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), checksIsDigit);
}

// Expects nothing but digits, and few enough for an int; its callers pass two or four.
int digitsValue(std::string_view digits) {
    int value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// Province codes of the national ID number (its first two digits).
constexpr std::array<std::string_view, 35> kProvinceCodes = {
    "11", "12", "13", "14", "15", "21", "22", "23", "31", "32", "33", "34",
    "35", "36", "37", "41", "42", "43", "44", "45", "46", "50", "51", "52",
    "53", "54", "61", "62", "63", "64", "65", "71", "81", "82", "91"};

// The check character of an 18-character ID number (GB 11643, ISO 7064 MOD 11-2) from its first 17
// digits.
char idCheckCharacter(std::string_view first17) {
    // Each weight is a power of two modulo 11, from 2^17 for the first digit, which leaves 7, down
    // to 2^1 for the last.
    static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static constexpr char kCheckCharacters[] = "10X98765432";
    int sum = 0;
    // The characters read must be digits. Nothing after the 17th is touched, so callers may pass
    // the whole 18-character number.
    for (std::size_t i = 0; i < 17; ++i)
        sum += (first17[i] - '0') * kWeights[i];
    // A 1 followed by sixteen zeros sums to 7, and position 7 of the table is '5'.
    return kCheckCharacters[sum % 11];
}

// Needs two characters. 00 passes as a shape; in the strict check it is isRealDate that refuses
// it.
bool isMonth(std::string_view two) {
    return (two[0] == '0' && checksIsDigit(two[1])) || (two[0] == '1' && two[1] <= '2' && two[1] >= '0');
}
bool isDay(std::string_view two) {
    return ((two[0] >= '0' && two[0] <= '2') && checksIsDigit(two[1])) ||
           (two[0] == '3' && (two[1] == '0' || two[1] == '1'));
}

// 15 characters: a digit 1 to 9, seven digits, month 00-12, day 00-31, three digits.
bool hasShortIDShape(std::string_view id) {
    // The length is tested first because substr throws when its start lies beyond the end. The
    // year has two digits here, so the month begins at position 8.
    return id.size() == 15 && checksAllDigits(id) && id[0] != '0' && isMonth(id.substr(8, 2)) &&
           isDay(id.substr(10, 2));
}

// 18 characters: a digit 1 to 9, five digits, a digit 1 to 9, three digits, month 00-12, day 00-31, three
// digits, and a digit, "X" or "x".
bool hasLongIDShape(std::string_view id) {
    // The last character is left out of the digit test because it may be an X. With a four-digit
    // year the month begins at position 10, two later than in the short form.
    if (id.size() != 18 || !checksAllDigits(id.substr(0, 17))) return false;
    if (id[0] == '0' || id[6] == '0') return false;
    char last = id[17];
    return isMonth(id.substr(10, 2)) && isDay(id.substr(12, 2)) &&
           (checksIsDigit(last) || last == 'X' || last == 'x');
}

bool isRealDate(int year, int month, int day) {
    // The calendar type accepts a year 0, so it is refused here. Month lengths and leap years are
    // left to ok(): 29 February passes for 2000 and fails for 2023.
    if (year < 1) return false;
    return std::chrono::year_month_day(std::chrono::year(year),
                                       std::chrono::month(static_cast<unsigned>(month)),
                                       std::chrono::day(static_cast<unsigned>(day)))
        .ok();
}

// A number as a text scanner reads one: sign, digits with at most one point (a digit on either side),
// an optional exponent; `integerOnly` allows sign and digits alone.
bool isNumberText(std::string_view text, bool integerOnly) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    for (; i < text.size() && checksIsDigit(text[i]); ++i)
        ++digits;
    if (integerOnly) return digits > 0 && i == text.size();
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && checksIsDigit(text[i]); ++i)
            ++digits;
    // One count covers both sides of the point, so "5." and ".5" pass while "." alone fails.
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        for (; i < text.size() && checksIsDigit(text[i]); ++i)
            ++exponentDigits;
        // An exponent mark needs digits after it: "1e3" passes, "1e" and "1e+" do not.
        if (exponentDigits == 0) return false;
    }
    // Anything left over makes the text no number, so "12abc" fails.
    return i == text.size();
}

// A letter, digit or "_"; characters beyond ASCII count as letters unless they are white space or
// punctuation of the common blocks.
bool isWordCharacter(char32_t c) {
    if (c < 0x80)
        return isAsciiLetter(static_cast<char>(c)) || checksIsDigit(static_cast<char>(c)) || c == '_';
    // U+FFFD is in the list because decode returns it for invalid bytes, which must not count as
    // letters. The gaps between the full-width ranges leave full-width digits and letters as word
    // characters.
    bool punctuationOrSpace = c == 0x85 || c == 0xA0 || (c >= 0x2000 && c <= 0x206F) ||
                              (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF0F) ||
                              (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
                              (c >= 0xFF5B && c <= 0xFF65) || c == 0xFFFD;
    return !punctuationOrSpace;
}

// One element per code point lets callers index, count and walk backwards by character, which
// UTF-8 bytes would not allow.
std::u32string codePoints(std::string_view text) {
    std::u32string points;
    for (std::size_t offset = 0; offset < text.size();)
        points.push_back(UnicodeText::decode(text, offset));
    return points;
}

// Whether "\w+([-.]\w+)*\.\w+" matches at `start`: word runs joined by "-" or ".", with at least one ".".
bool domainStartsAt(const std::u32string& text, std::size_t start) {
    std::size_t i = start;
    bool sawPoint = false;
    while (i < text.size() && isWordCharacter(text[i])) {
        while (i < text.size() && isWordCharacter(text[i]))
            ++i;
        // A separator is crossed only when a word character follows, so "b.cn." ends its match
        // before the last point. The point may come before a "-", as in "b.cn-x", since the match
        // need not reach the end of the text.
        if (i + 1 < text.size() && (text[i] == '-' || text[i] == '.') && isWordCharacter(text[i + 1])) {
            sawPoint = sawPoint || text[i] == '.';
            ++i;
        } else {
            break;
        }
    }
    return sawPoint;
}

} // namespace

bool UntitlyFile::isMobileNumber(std::string_view text) {
    // Any other mobile number shape is 11 characters beginning with "1" as well, so this one test decides.
    return !text.empty() && text[0] == '1' && UnicodeText::utf16Length(text) == 11;
}

bool UntitlyFile::isIDCard(std::string_view text) {
    std::string_view id = UnicodeText::trimmingWhitespace(text);
    // The 15-character form has no check character, so its shape alone decides.
    if (hasShortIDShape(id)) return true;
    if (!hasLongIDShape(id)) return false;
    char expected = idCheckCharacter(id);
    // The computed character is a capital X, so the small one needs its own test.
    return id[17] == expected || (expected == 'X' && id[17] == 'x');
}

bool UntitlyFile::validateIdentityCard(std::string_view text) {
    if (UnicodeText::utf16Length(text) != 18) return false;
    if (!areaCode(getStringWithRange(text, 0, 2))) return false;
    // A text of 18 characters with a Chinese one among them has more than 18 bytes and stops here.
    // From here on byte positions are character positions, and digitsValue and idCheckCharacter
    // get the digits they need.
    if (text.size() != 18 || !checksAllDigits(text.substr(0, 17))) return false;
    // The check table knows the capital X alone, so a small one is raised before the comparison.
    char last = text[17] == 'x' ? 'X' : text[17];
    if (!checksIsDigit(last) && last != 'X') return false;
    if (!isRealDate(digitsValue(text.substr(6, 4)), digitsValue(text.substr(10, 2)),
                    digitsValue(text.substr(12, 2))))
        return false;
    return last == idCheckCharacter(text);
}

bool UntitlyFile::containIllegalInput(std::string_view text) {
    // Works byte by byte; the bytes of a character beyond ASCII match neither range, so such a
    // text gives false.
    return std::all_of(text.begin(), text.end(), [](char c) { return isAsciiLetter(c) || checksIsDigit(c); });
}

bool UntitlyFile::isEmpty(std::optional<std::string_view> text) {
    return !text || UnicodeText::trimmingWhitespaceAndNewlines(*text).empty();
}

bool UntitlyFile::isNum(std::string_view text) {
    return isNumberText(UnicodeText::trimmingWhitespaceAndNewlines(text), false);
}

bool UntitlyFile::areaCode(std::string_view code) {
    // Compares the whole text, so "1" and "110" are not found although "11" is.
    return std::find(kProvinceCodes.begin(), kProvinceCodes.end(), code) != kProvinceCodes.end();
}

std::string UntitlyFile::getStringWithRange(std::string_view text, std::size_t location, std::size_t length) {
    std::u16string units = UnicodeText::toUTF16(text);
    // substr would throw for a start beyond the end, whereas an excessive length is simply cut.
    if (location >= units.size()) return {};
    // A range that splits a surrogate pair yields U+FFFD for the half it holds.
    return UnicodeText::fromUTF16(std::u16string_view(units).substr(location, length));
}

bool UntitlyFile::validateIDCardNumber(std::optional<std::string_view> text) {
    if (!text) return false;
    // Tests the length alone; digits, date and check character are left to isIDCard and
    // validateIdentityCard.
    std::size_t length = UnicodeText::utf16Length(UnicodeText::trimmingWhitespaceAndNewlines(*text));
    return length == 15 || length == 18;
}

bool UntitlyFile::stringIsEmpty(const nlohmann::json& value) {
    if (value.is_null()) return true;
    // The type is tested first because get_ref throws for a value that is not a string. The number
    // 0, false and an empty array are therefore not empty.
    return value.is_string() &&
           UnicodeText::trimmingWhitespaceAndNewlines(value.get_ref<const std::string&>()).empty();
}

bool UntitlyFile::stringIsEmptyOrNull(const nlohmann::json& value) {
    return stringIsEmpty(value);
}

bool UntitlyFile::validateZipCode(std::string_view text) {
    return text.size() == 6 && checksAllDigits(text) && text[0] != '0';
}

bool UntitlyFile::validateUserEmail(std::string_view text) {
    std::u32string points = codePoints(text);
    for (std::size_t at = 1; at + 1 < points.size(); ++at)
        if (points[at] == '@' && isWordCharacter(points[at - 1]) && domainStartsAt(points, at + 1))
            return true;
    return false;
}

bool UntitlyFile::isValidCardNumber(std::string_view text) {
    std::u32string points = codePoints(text);
    int sum = 0;
    bool doubled = false;
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        int digit = *it >= '0' && *it <= '9' ? static_cast<int>(*it - '0') : 0;
        // Every second digit from the right is doubled, and 9 is taken off a result of two digits,
        // which equals adding its digits: 7 gives 14, then 5. For "18" the sum is 8 + 2 = 10, so
        // it passes.
        if (doubled) digit = digit * 2 > 9 ? digit * 2 - 9 : digit * 2;
        sum += digit;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

bool UntitlyFile::isPureInt(std::string_view text) {
    // A leading sign is allowed, so "-5" passes, while "5.0" does not.
    return isNumberText(UnicodeText::trimmingWhitespaceAndNewlines(text), true);
}

bool UntitlyFile::isPureFloat(std::string_view text) {
    // Whole numbers pass as well: no point is required.
    return isNum(text);
}

bool UntitlyFile::CheckInput(std::string_view text) {
    std::u32string points = codePoints(text);
    // Counts code points, so a character beyond U+FFFF counts once, not twice as in UTF-16.
    return points.size() >= 6 && points.size() <= 16 &&
           std::all_of(points.begin(), points.end(), isWordCharacter);
}
