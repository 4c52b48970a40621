/*
 * Checks and reshapes texts that users type: phone and identity numbers, names, password digests
 * and blanks. The functions keep no state and work on UTF-8 bytes; only the name check decodes
 * them into code points first, because its limits count characters.
 */
#include "gateway/support/TextChecks.h"

#include <algorithm>
#include <vector>

namespace gateway {

namespace {

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

bool isMobileNumber(std::string_view text) {
    // The size is tested first, so front is not called on an empty text.
    return text.size() == 11 && text.front() == '1' && allDigits(text);
}

bool isIdentityNumber(std::string_view text) {
    if (text.size() == 15) return allDigits(text);
    if (text.size() != 18 || !allDigits(text.substr(0, 17))) return false;
    static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static constexpr char kCheck[11] = {'1', '0', 'X', '9', '8', '7', '6', '5', '4', '3', '2'};
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += (text[i] - '0') * kWeights[i];
    // The weighted sum modulo 11 picks the check character: a sum of 101 leaves 2, which expects
    // 'X'.
    const char expected = kCheck[sum % 11];
    const char given = text[17] == 'x' ? 'X' : text[17];
    return given == expected;
}

std::string identityKey(std::string_view text) {
    std::string key(text);
    std::replace(key.begin(), key.end(), 'x', 'X');
    return key;
}

bool isPasswordDigest(std::string_view text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool isBlank(std::string_view text) {
    static constexpr std::string_view kIdeographicSpace = "\xe3\x80\x80";
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            // ASCII blanks take one byte, the ideographic space three, so the index moves by the
            // length of what matched.
            ++i;
        } else if (text.substr(i, kIdeographicSpace.size()) == kIdeographicSpace) {
            i += kIdeographicSpace.size();
        } else {
            return false;
        }
    }
    return true;
}

namespace {

// The code points of a UTF-8 text; false for a malformed text.
bool decodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte tell the length. A continuation byte in this place
        // matches no form and gets 0, which is refused below.
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        if (length == 0 || i + length > text.size()) return false;
        // The shift leaves just the payload bits of the lead byte: for three bytes 0x7F >> 3 is
        // 0x0F, the low four bits.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            // A continuation byte has the form 10xxxxxx and adds six bits to the point.
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        out.push_back(point);
        i += length;
    }
    return true;
}

bool isChineseCharacter(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3134F);
}

} // namespace

bool isLegalName(std::string_view text) {
    std::vector<char32_t> points;
    // The limits count code points, so a name of two common Chinese characters passes although it
    // takes six bytes.
    if (!decodeUtf8(text, points) || points.size() < 2 || points.size() > 30) return false;
    for (char32_t c : points) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && c != U'·' && !isChineseCharacter(c)) return false;
    }
    return true;
}

size_t utf16Length(std::string_view text) {
    size_t units = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++units; // a lead byte starts a code point
        // A four-byte lead is counted by both tests and gives 2; a three-byte Chinese character
        // gives 1.
        if ((c & 0xF8) == 0xF0) ++units; // four-byte forms need a surrogate pair
    }
    return units;
}

std::string maskedPhone(std::string_view phone) {
    if (phone.size() < 7) return std::string(phone);
    std::string masked(phone);
    // Three characters stay in front and the rest follows the stars; a text of exactly seven ends
    // with them.
    masked.replace(3, 4, "****");
    return masked;
}

} // namespace gateway
