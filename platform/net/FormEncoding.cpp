/*
 * Encodes form fields byte by byte for a request body. formEncode joins the pairs and leaves the
 * escaping to formComponent, so a "&" or "=" inside a value cannot be taken for a separator.
 */
#include "platform/net/FormEncoding.h"

namespace net {

namespace {

bool staysAsIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
           c == '-' || c == '.' || c == '_';
}

} // namespace

std::string formComponent(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Three characters per byte is the worst case, so the string grows without reallocating.
    out.reserve(text.size() * 3);
    // Unsigned bytes keep the shift below within 0 to 15: "é" is C3 A9 in UTF-8 and becomes
    // "%C3%A9".
    for (unsigned char c : text) {
        if (staysAsIs(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string formEncode(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Even a field with an empty name and value adds "=", so a non-empty body means a field
        // came before.
        if (!body.empty()) body += '&';
        body += formComponent(name);
        body += '=';
        body += formComponent(value);
    }
    return body;
}

} // namespace net
