/*
 * Translates between UTF-8 byte offsets and UTF-16 positions, and counts characters as a reader
 * sees them. The walks step from lead byte to lead byte and cap each step at the bytes left, so a
 * sequence cut off at the end is not read past the text. substring, replace and prefix turn their
 * positions into bytes through byteOffset before cutting.
 */
#include "platform/ui/TextRange.h"

#include <algorithm>

namespace ui {

namespace {

// Length in bytes of the UTF-8 sequence that starts with `lead`; stray bytes count as one.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

std::size_t unitsOf(std::size_t bytes) {
    // Four-byte sequences encode code points above U+FFFF, which UTF-16 writes as a surrogate
    // pair; shorter ones fit one unit.
    return bytes == 4 ? 2 : 1;
}

char32_t codePoint(std::string_view utf8, std::size_t at, std::size_t length) {
    auto lead = static_cast<unsigned char>(utf8[at]);
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for two, three or four
    // bytes. For E5 9B BD the lead gives 5, and adding six bits from each following byte gives
    // 0x15B, then 0x56FD.
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        point = (point << 6) | (static_cast<unsigned char>(utf8[at + k]) & 0x3F);
    return point;
}

bool isRegionalIndicator(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

// Code points that belong to the character before them: combining marks, variation selectors, the
// zero-width joiner, skin tones and emoji tags.
bool extendsPrevious(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F) ||
           c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) ||
           (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x3099 && c <= 0x309A);
}

} // namespace

std::size_t TextRange::utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        units += unitsOf(n);
        i += n;
    }
    return units;
}

std::size_t TextRange::visibleCharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    char32_t previous = 0;
    bool unpairedFlag = false; // the last character is one regional indicator waiting for its pair
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        char32_t c = codePoint(utf8, i, n);
        // A code point joins if it extends the previous one, follows a zero-width joiner,
        // completes a flag or is the line feed of a CR LF pair. Two emoji linked by a joiner thus
        // count once. At the start there is nothing to join, so even a lone combining mark counts.
        bool joins =
            count > 0 && (extendsPrevious(c) || previous == 0x200D ||
                          (isRegionalIndicator(c) && unpairedFlag) || (previous == '\r' && c == '\n'));
        if (!joins) ++count;
        // Clears once a pair is complete, so four indicators in a row count as two flags, not one.
        unpairedFlag = isRegionalIndicator(c) && !(joins && unpairedFlag);
        previous = c;
        i += n;
    }
    return count;
}

std::size_t TextRange::byteOffset(std::string_view utf8, std::size_t utf16Position) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        // For an emoji followed by a letter, position 1 falls inside the emoji and gives offset 0,
        // position 2 gives 4 and position 3 gives 5.
        if (units + unitsOf(n) > utf16Position) break; // never inside a character
        units += unitsOf(n);
        i += n;
    }
    return i;
}

std::size_t TextRange::utf16Position(std::string_view utf8, std::size_t byteOffset) {
    return utf16Length(utf8.substr(0, std::min(byteOffset, utf8.size())));
}

std::string TextRange::substring(std::string_view utf8) const {
    std::size_t from = byteOffset(utf8, location);
    std::size_t to = byteOffset(utf8, location + length);
    return std::string(utf8.substr(from, to - from));
}

std::string TextRange::replace(std::string_view utf8, std::string_view replacement) const {
    // A zero-length range inserts without removing anything, and one that starts past the end
    // appends.
    std::size_t from = byteOffset(utf8, location);
    std::size_t to = byteOffset(utf8, location + length);
    std::string result(utf8.substr(0, from));
    result += replacement;
    result += utf8.substr(to);
    return result;
}

std::string TextRange::prefix(std::string_view utf8, std::size_t units) {
    // Can return fewer units than asked: two units of a letter followed by an emoji give just the
    // letter.
    return std::string(utf8.substr(0, byteOffset(utf8, units)));
}

} // namespace ui
