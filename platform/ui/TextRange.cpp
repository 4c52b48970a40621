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
    return bytes == 4 ? 2 : 1;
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

std::size_t TextRange::byteOffset(std::string_view utf8, std::size_t utf16Position) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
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
    std::size_t from = byteOffset(utf8, location);
    std::size_t to = byteOffset(utf8, location + length);
    std::string result(utf8.substr(0, from));
    result += replacement;
    result += utf8.substr(to);
    return result;
}

std::string TextRange::prefix(std::string_view utf8, std::size_t units) {
    return std::string(utf8.substr(0, byteOffset(utf8, units)));
}

} // namespace ui
