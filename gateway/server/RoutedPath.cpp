#include "gateway/server/RoutedPath.h"

#include <httplib.h>

namespace gateway {

namespace {

// The length of the escaped slash `text` begins with ("%2f", "%u002f", in any case), or 0.
size_t routedEscapedSlash(std::string_view text) {
    const auto slashLetter = [](char c) { return c == 'f' || c == 'F'; };
    if (text.size() >= 3 && text.substr(0, 2) == "%2" && slashLetter(text[2])) return 3;
    if (text.size() >= 6 && text.substr(0, 5) == "%u002" && slashLetter(text[5])) return 6;
    return 0;
}

std::string routedDecoded(std::string_view text) {
    return httplib::detail::decode_url(std::string(text), false);
}

} // namespace

std::string RoutedPath::decode(std::string_view path) {
    // No escape spans a "%", so the text between escaped slashes decodes as it would in the whole.
    std::string routed;
    size_t start = 0;
    for (size_t at = path.find('%'); at != std::string_view::npos; at = path.find('%', at + 1)) {
        const size_t slash = routedEscapedSlash(path.substr(at));
        if (slash == 0) continue;
        routed += routedDecoded(path.substr(start, at - start));
        routed += path.substr(at, slash);
        start = at + slash;
        at = start - 1;
    }
    routed += routedDecoded(path.substr(start));
    return routed;
}

} // namespace gateway
