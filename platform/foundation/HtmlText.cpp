/*
 * Copies the text in a single pass, so the & of an entity just written is not escaped again, while
 * an entity already in the input is: "&lt;" becomes "&amp;lt;".
 */
#include "platform/foundation/HtmlText.h"

namespace foundation {

std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out.push_back(c);
            break;
        }
    }
    return out;
}

} // namespace foundation
