/*
 * Splits a date pattern once into a list of tokens, which formatting and parsing then both walk,
 * so the two agree on what the pattern means. A token is either literal text (field 0) or a field
 * letter with its repeat count as width. Formatting takes its values from `Calendar::components`;
 * parsing collects values into a `DateComponents` and leaves it to `Calendar::date` to refuse
 * impossible dates.
 */
#include "platform/foundation/DateFormatter.h"

#include "platform/foundation/Calendar.h"

#include <algorithm>

namespace foundation {

namespace {

bool isFieldLetter(char c) {
    return c == 'y' || c == 'Y' || c == 'M' || c == 'd' || c == 'H' || c == 'm' || c == 's';
}

// Pads with zeros on the left but never cuts: 6 at width 2 gives "06", 12 at width 1 stays "12".
std::string padded(int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

DateFormatter::DateFormatter(std::string_view dateFormat) {
    setDateFormat(dateFormat);
}

// The tokens are derived from the pattern, so both members must change together.
void DateFormatter::setDateFormat(std::string_view dateFormat) {
    m_format = std::string(dateFormat);
    m_tokens = tokenize(dateFormat);
}

std::vector<DateFormatter::Token> DateFormatter::tokenize(std::string_view format) {
    std::vector<Token> tokens;
    // Joins neighbouring literal pieces into one token, so two literal tokens never follow each
    // other. Bytes of a multi-byte character, appended one at a time, end up together again here.
    auto appendLiteral = [&tokens](std::string_view text) {
        if (tokens.empty() || tokens.back().field != 0) tokens.push_back({0, 0, {}});
        tokens.back().text.append(text);
    };
    for (size_t i = 0; i < format.size();) {
        char c = format[i];
        if (isFieldLetter(c)) {
            // A run of the same letter is one field and its length the width: "HH:mm" gives H of
            // width 2, the literal ":" and m of width 2.
            size_t end = format.find_first_not_of(c, i);
            if (end == std::string_view::npos) end = format.size();
            tokens.push_back({c == 'Y' ? 'y' : c, static_cast<int>(end - i), {}});
            i = end;
        } else if (c == '\'') {
            if (i + 1 < format.size() && format[i + 1] == '\'') {
                appendLiteral("'");
                i += 2;
                continue;
            }
            size_t close = format.find('\'', i + 1);
            // A quote that is never closed makes the rest of the pattern literal; the `min` below
            // then keeps `i` from passing the end.
            if (close == std::string_view::npos) close = format.size();
            appendLiteral(format.substr(i + 1, close - i - 1));
            i = std::min(close + 1, format.size());
        } else {
            appendLiteral(format.substr(i, 1));
            ++i;
        }
    }
    return tokens;
}

std::string DateFormatter::stringFromDate(double secondsSinceEpoch) const {
    DateComponents c = Calendar::components(secondsSinceEpoch);
    std::string out;
    for (const auto& token : m_tokens) {
        switch (token.field) {
        case 0:
            out += token.text;
            break;
        case 'y':
            // Exactly two letters give the last two digits, 2021 as "21"; other widths print the
            // whole year, padded if short.
            out += token.width == 2 ? padded(c.year % 100, 2) : padded(c.year, token.width);
            break;
        case 'M':
            out += padded(c.month, token.width);
            break;
        case 'd':
            out += padded(c.day, token.width);
            break;
        case 'H':
            out += padded(c.hour, token.width);
            break;
        case 'm':
            out += padded(c.minute, token.width);
            break;
        case 's':
            out += padded(c.second, token.width);
            break;
        default:
            break;
        }
    }
    return out;
}

std::optional<double> DateFormatter::dateFromString(std::string_view text) const {
    // Starts from the struct's defaults, so "HH:mm" alone yields a time on 1 January 1970.
    DateComponents c;
    size_t at = 0;
    for (size_t i = 0; i < m_tokens.size(); ++i) {
        const Token& token = m_tokens[i];
        if (token.field == 0) {
            // `at` never exceeds the text's size, so `substr` cannot throw; a text that ends early
            // gives a shorter piece, which does not match.
            if (text.substr(at, token.text.size()) != token.text) return std::nullopt;
            at += token.text.size();
            continue;
        }
        // Fields written without a separator between them take exactly their width.
        bool abutting =
            (i + 1 < m_tokens.size() && m_tokens[i + 1].field != 0) || (i > 0 && m_tokens[i - 1].field != 0);
        bool isYear = token.field == 'y';
        int natural = isYear ? 4 : 2;
        int least = 1;
        int most = natural;
        // Settles how many digits the field may take. With "yyyyMMdd" and "20210615" the year
        // takes exactly 4, then month and day, which touch a neighbour, exactly 2 each: 2021, 06,
        // 15. In "d/M" nothing touches, so 1 or 2 digits will do.
        if (isYear && token.width >= 2)
            least = most = token.width;
        else if (abutting)
            least = most = std::max(token.width, natural);
        size_t digits = 0;
        while (at + digits < text.size() && static_cast<int>(digits) < most && isDigit(text[at + digits]))
            ++digits;
        if (static_cast<int>(digits) < least) return std::nullopt;
        // A separated field refuses a digit beyond its maximum: "123:00" fails for "HH:mm" after
        // "12". Touching fields skip this check, since the next digit belongs to their neighbour.
        if (at + digits < text.size() && isDigit(text[at + digits]) && !abutting) return std::nullopt;
        int value = std::stoi(std::string(text.substr(at, digits)));
        at += digits;
        switch (token.field) {
        case 'y':
            // Two-digit years are read as 2000 to 2099, so 21 becomes 2021.
            c.year = token.width == 2 ? 2000 + value : value;
            break;
        case 'M':
            c.month = value;
            break;
        case 'd':
            c.day = value;
            break;
        case 'H':
            c.hour = value;
            break;
        case 'm':
            c.minute = value;
            break;
        case 's':
            c.second = value;
            break;
        default:
            break;
        }
    }
    // Text left over after the last token makes the whole parse fail.
    if (at != text.size()) return std::nullopt;
    return Calendar::date(c);
}

} // namespace foundation
