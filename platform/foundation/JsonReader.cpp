/*
 * Scans the brackets of a text without recursion and hands it to the parser only when the nesting
 * is within the limit.
 */
#include "platform/foundation/JsonReader.h"

namespace foundation {

nlohmann::json JsonReader::parse(std::string_view text, int maxDepth) {
    if (nestingDepth(text, maxDepth) > maxDepth) return nlohmann::json(nlohmann::json::value_t::discarded);
    // The last argument turns exceptions off, so malformed text gives a discarded value.
    return nlohmann::json::parse(text, nullptr, false);
}

int JsonReader::nestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // One level too many settles the answer, so the rest is not scanned.
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

} // namespace foundation
