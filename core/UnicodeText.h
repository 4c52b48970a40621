#pragma once

#include <string>
#include <string_view>

// What the screens' text checks need of Unicode: UTF-16 lengths and ranges (the platform's texts count
// and index in UTF-16 units) and trimming of white space. Bytes that are not valid UTF-8 read as U+FFFD.
class UnicodeText {
public:
    static std::u16string toUTF16(std::string_view text);
    static std::string fromUTF16(std::u16string_view text);
    // The number of UTF-16 units of the text.
    static std::size_t utf16Length(std::string_view text);

    // The text without leading and trailing blanks and tabs (the Unicode space separators and U+0009).
    static std::string_view trimmingWhitespace(std::string_view text);
    // The same, also removing line breaks (U+000A to U+000D, U+0085, U+2028, U+2029).
    static std::string_view trimmingWhitespaceAndNewlines(std::string_view text);

    // True when the bytes are well-formed UTF-8.
    static bool isValidUTF8(std::string_view text);

    // The code point at `offset`, and the offset after it. Invalid bytes give U+FFFD over one byte.
    static char32_t decode(std::string_view text, std::size_t& offset);
};
