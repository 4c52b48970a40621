/*
 * Accepts an address by its scheme alone, in upper or lower case.
 */
#include "market/WebAddress.h"

#include <cctype>
#include <string>

namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view head) {
    if (text.size() < head.size()) return false;
    // Only the text is lowered, so the head must be given in lower case.
    for (std::size_t i = 0; i < head.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != head[i]) return false;
    return true;
}

} // namespace

bool WebAddress::isWebAddress(std::string_view url) {
    return startsWithIgnoringCase(url, "http://") || startsWithIgnoringCase(url, "https://");
}
