#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

// A range of a text counted in UTF-16 units, as the platform's text APIs count characters
// (a Chinese character is one unit, an emoji two).
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;

    std::size_t end() const { return location + length; }
    bool operator==(const TextRange&) const = default;

    // The number of UTF-16 units of a UTF-8 text.
    static std::size_t utf16Length(std::string_view utf8);
    // The number of characters a person sees in a UTF-8 text: an accented letter, an emoji with its
    // skin tone or joined family, and a flag count as one each.
    static std::size_t visibleCharacterCount(std::string_view utf8);
    // The byte offset in a UTF-8 text of the given UTF-16 position (clamped to the text's end).
    static std::size_t byteOffset(std::string_view utf8, std::size_t utf16Position);
    // The UTF-16 position of a byte offset that starts a character.
    static std::size_t utf16Position(std::string_view utf8, std::size_t byteOffset);
    // The part of `utf8` that this range covers (clamped).
    std::string substring(std::string_view utf8) const;
    // `utf8` with this range replaced by `replacement` (clamped).
    std::string replace(std::string_view utf8, std::string_view replacement) const;
    // The first `units` UTF-16 units of `utf8`, never splitting a character.
    static std::string prefix(std::string_view utf8, std::size_t units);
};

} // namespace ui
