/*
 * Converts between UTF-8 and UTF-16 and trims white space, with all reading of UTF-8 going through
 * decode. Callers loop on an offset that decode moves forward by at least one byte, so the loops
 * end even on broken input. On the way back, fromUTF16 joins surrogate pairs and appendUTF8 writes
 * the bytes. Trimming returns a view into the caller's text, which must outlive it.
 */
#include "core/UnicodeText.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isSpaceSeparator(char32_t c) {
    return c == 0x20 || c == 0x09 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

bool isNewline(char32_t c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// The lead byte carries the highest bits and each following byte six more: U+20AC becomes E2 82
// AC.
void appendUTF8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        text.push_back(static_cast<char>(0xC0 | c >> 6));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | c >> 12));
        text.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | c >> 18));
        text.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

template <typename Predicate> std::string_view trimming(std::string_view text, Predicate drop) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t next = start;
        if (!drop(UnicodeText::decode(text, next))) break;
        start = next;
    }
    // Scans forward, as decode cannot step back, and moves the end past each kept character. For "
    // a b " the start is 2 and the end stops at 5, giving "a b"; a text of blanks alone gives an
    // empty view.
    std::size_t end = start;
    for (std::size_t offset = start; offset < text.size();) {
        char32_t c = UnicodeText::decode(text, offset);
        if (!drop(c)) end = offset;
    }
    return text.substr(start, end - start);
}

} // namespace

// The offset must lie inside the text, since the lead byte is read without a test.
char32_t UnicodeText::decode(std::string_view text, std::size_t& offset) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(offset);
    // Leads 0x80 to 0xC1 are continuation bytes or could begin only overlong forms, and those from
    // 0xF5 on would pass U+10FFFF, so they get length 0.
    std::size_t length = lead < 0x80   ? 1
                         : lead < 0xC2 ? 0
                         : lead < 0xE0 ? 2
                         : lead < 0xF0 ? 3
                         : lead < 0xF5 ? 4
                                       : 0;
    if (length == 0 || offset + length > text.size()) {
        // Moving one byte, not the whole claimed length, lets a valid character that follows a
        // broken one still be read.
        ++offset;
        return lead < 0x80 ? lead : kReplacement;
    }
    char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(offset + i) & 0xC0) != 0x80) {
            ++offset;
            return kReplacement;
        }
        c = c << 6 | (byte(offset + i) & 0x3F);
    }
    // Indexed by length: a value below its entry was written in more bytes than it needs, as E0 80
    // 80 would be for 0. Surrogate halves are refused too.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++offset;
        return kReplacement;
    }
    offset += length;
    return c;
}

bool UnicodeText::isValidUTF8(std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        std::size_t start = offset;
        // A decoded U+FFFD is only genuine when it took its three bytes.
        if (decode(text, offset) == kReplacement && offset - start != 3) return false;
    }
    return true;
}

std::u16string UnicodeText::toUTF16(std::string_view text) {
    std::u16string units;
    // No character takes more units than it has bytes, so this one reservation is enough.
    units.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        char32_t c = decode(text, offset);
        if (c < 0x10000) {
            units.push_back(static_cast<char16_t>(c));
        } else {
            // U+1F600 less 0x10000 is 0xF600, which splits into D83D and DE00.
            units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    return units;
}

std::string UnicodeText::fromUTF16(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // The increment also consumes the low half, so the loop does not meet it again.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement; // a lone half of a pair
        }
        appendUTF8(text, c);
    }
    return text;
}

std::size_t UnicodeText::utf16Length(std::string_view text) {
    std::size_t length = 0;
    for (std::size_t offset = 0; offset < text.size();)
        length += decode(text, offset) < 0x10000 ? 1 : 2;
    return length;
}

std::string_view UnicodeText::trimmingWhitespace(std::string_view text) {
    return trimming(text, isSpaceSeparator);
}

std::string_view UnicodeText::trimmingWhitespaceAndNewlines(std::string_view text) {
    return trimming(text, [](char32_t c) { return isSpaceSeparator(c) || isNewline(c); });
}
