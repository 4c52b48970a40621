/*
 * Splits a query or form text into pairs and adds them, decoded, to the caller's multimap, which
 * is neither cleared nor checked for repeated names. Splitting comes before decoding, so an
 * escaped "&" or "=" stays inside its name or value.
 */
#include "gateway/server/FormFields.h"

namespace gateway {

namespace {

int formHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One name or value, decoded.
std::string formDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // The run up to the next escape goes over in one copy.
        size_t special = i;
        while (special < text.size() && text[special] != '%' && text[special] != '+')
            ++special;
        decoded.append(text, i, special - i);
        i = special;
        if (i == text.size()) break;
        if (text[i] == '+') {
            decoded += ' ';
            ++i;
            continue;
        }
        // Both digits must lie within the text: "%4" at the end fails the bound and stays as it
        // is. For "%2B", 2 * 16 + 11 gives 43, a "+" that is not read again as a blank.
        const int high = i + 2 < text.size() ? formHexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? formHexDigit(text[i + 2]) : -1;
        if (low >= 0) {
            decoded += static_cast<char>(high * 16 + low);
            i += 3;
        } else {
            decoded += '%';
            // Steps over the "%" alone, so what follows is still examined: "%%41" becomes "%A".
            ++i;
        }
    }
    return decoded;
}

} // namespace

void FormFields::parse(std::string_view text, std::multimap<std::string, std::string>& fields) {
    while (!text.empty()) {
        const size_t end = text.find('&');
        const std::string_view pair = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const size_t equals = pair.find('=');
        const std::string_view name = pair.substr(0, equals);
        if (name.empty()) continue;
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
        fields.emplace(formDecoded(name), formDecoded(value));
    }
}

} // namespace gateway
