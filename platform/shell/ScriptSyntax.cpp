/*
 * Reads and checks the written forms of command arguments, without running anything. The text
 * helpers trim and unquote, the number parsers build on one another from parseNumber up to
 * parseOrdinal and parseRange, and fits picks the ones a form needs. Nothing is kept between
 * calls: results come back through return values and reference parameters, which hold a meaningful
 * answer only when the call succeeds.
 */
#include "platform/shell/ScriptSyntax.h"

#include <sstream>

namespace shell {

namespace {

// The argument written in the "FIELD = TEXT" forms.
bool isAssignmentForm(ArgumentForm form) {
    return form == ArgumentForm::FieldText || form == ArgumentForm::FieldRange ||
           form == ArgumentForm::AlertFieldText;
}

// A text that begins with a double quote and does not end with another.
bool opensUnclosedQuote(const std::string& text) {
    const std::string t = ScriptSyntax::trim(text);
    // A lone quote is both first and last character, so the length test is what counts it as open.
    return !t.empty() && t.front() == '"' && (t.size() < 2 || t.back() != '"');
}

} // namespace

std::string ScriptSyntax::trim(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // Cannot fail here, since a character that is not blank was found above; a text of blanks
    // alone has already returned empty.
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string ScriptSyntax::unquote(const std::string& text) {
    std::string t = trim(text);
    // Text that is not enclosed in a pair of quotes comes back trimmed, with its backslashes
    // untouched.
    if (t.size() < 2 || t.front() != '"' || t.back() != '"') return t;
    std::string out;
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
        // The bound keeps the closing quote out of the escape. A backslash before any other
        // character stays as written.
        if (t[i] == '\\' && i + 2 < t.size() && (t[i + 1] == 'n' || t[i + 1] == '\\')) {
            out += t[i + 1] == 'n' ? '\n' : '\\';
            // Skips the escape's second character, so two backslashes followed by n give a
            // backslash and an n, not a line break.
            ++i;
        } else {
            out += t[i];
        }
    }
    return out;
}

bool ScriptSyntax::leavesQuoteOpen(ArgumentForm form, const std::string& written) {
    auto at = written.find(" = ");
    // In an assignment each side is checked alone: in `name = "abc` the whole does not begin with
    // a quote, but its right side does and is left open.
    if (!isAssignmentForm(form) || at == std::string::npos) return opensUnclosedQuote(written);
    return opensUnclosedQuote(written.substr(0, at)) || opensUnclosedQuote(written.substr(at + 3));
}

bool ScriptSyntax::splitAssignment(const std::string& argument, std::string& left, std::string& right) {
    // Only the first separator splits: "a = b = c" gives "a" and "b = c". Without one, both
    // outputs stay as they were.
    auto at = argument.find(" = ");
    if (at == std::string::npos) return false;
    left = unquote(argument.substr(0, at));
    right = unquote(argument.substr(at + 3));
    return true;
}

bool ScriptSyntax::parseNumber(const std::string& text, double& value) {
    std::istringstream in(text);
    in >> value;
    // Reaching the end while reading the number proves nothing follows it: "3" passes, "3x" and "3
    // " do not. Callers therefore trim first.
    return !in.fail() && in.eof();
}

bool ScriptSyntax::parseWholeNumber(const std::string& text, long& value) {
    // Far beyond any count a script means, and beyond what converts to a whole number safely.
    constexpr double kLargest = 1e15;
    double number = 0;
    // The bounds are tested before the cast, because converting a double that a long cannot hold
    // is undefined. Casting back exposes fractions: 2.5 becomes 2 and differs, while "1e3" is
    // taken as 1000.
    if (!parseNumber(text, number) || number > kLargest || number < -kLargest ||
        number != static_cast<double>(static_cast<long>(number)))
        return false;
    value = static_cast<long>(number);
    return true;
}

std::size_t ScriptSyntax::parseOrdinal(std::string text) {
    if (!text.empty() && text[0] == '#') text.erase(0, 1);
    long value = 0;
    // 0 can stand for "none" because every valid ordinal is at least 1; "0", "-1" and "##3" all
    // end here.
    if (!parseWholeNumber(text, value) || value < 1) return 0;
    return static_cast<std::size_t>(value);
}

bool ScriptSyntax::parseStepperHalf(const std::string& text, std::size_t& order, bool& plus) {
    // Splits at the last blank, so "#2 +" gives order 2 and the plus half, while "2+" is refused.
    // A trailing blank would leave the sign empty, so the text must come trimmed.
    auto space = text.find_last_of(" \t");
    if (space == std::string::npos) return false;
    const std::string sign = text.substr(space + 1);
    order = parseOrdinal(trim(text.substr(0, space)));
    plus = sign == "+";
    return order > 0 && (sign == "+" || sign == "-");
}

bool ScriptSyntax::parseRange(const std::string& text, std::size_t& start, std::size_t& length) {
    auto comma = text.find(',');
    long first = -1, count = -1;
    // Each part is trimmed, so "3, 4" gives start 3 and length 4. The outputs are set only once
    // both parts hold, and a length of 0 is allowed.
    if (comma == std::string::npos || !parseWholeNumber(trim(text.substr(0, comma)), first) ||
        !parseWholeNumber(trim(text.substr(comma + 1)), count) || first < 0 || count < 0)
        return false;
    start = static_cast<std::size_t>(first);
    length = static_cast<std::size_t>(count);
    return true;
}

bool ScriptSyntax::fits(ArgumentForm form, const std::string& written, const std::string& text) {
    double number = 0;
    long whole = 0;
    std::size_t first = 0, second = 0;
    bool plus = false;
    std::string left, right;
    switch (form) {
    case ArgumentForm::None:
        return written.empty();
    case ArgumentForm::Text:
        // Tests the written form, so `""` passes as an empty text although its unquoted text has
        // no characters.
        return !written.empty();
    case ArgumentForm::WholeNumber:
        return parseWholeNumber(text, whole);
    case ArgumentForm::OptionalCount:
        return text.empty() || parseWholeNumber(text, whole);
    case ArgumentForm::Seconds:
        return parseNumber(text, number) && number >= 0;
    case ArgumentForm::PositiveSeconds:
        return parseNumber(text, number) && number > 0;
    case ArgumentForm::Ordinal:
        return parseOrdinal(text) > 0;
    case ArgumentForm::StepperHalf:
        return parseStepperHalf(text, first, plus);
    case ArgumentForm::FieldText:
        // The assignment forms use the written argument, since splitAssignment unquotes each side
        // by itself.
        return splitAssignment(written, left, right);
    case ArgumentForm::FieldRange:
        return splitAssignment(written, left, right) && parseRange(right, first, second);
    case ArgumentForm::AlertFieldText:
        return splitAssignment(written, left, right) && parseOrdinal(left) > 0;
    case ArgumentForm::Pattern:
        // Only the digits 1 to 9 may appear: "1256" fits, "10" does not. Repeated digits are not
        // refused here.
        return !text.empty() && text.find_first_not_of("123456789") == std::string::npos;
    case ArgumentForm::TwoWords: {
        std::istringstream words(text);
        std::string one, two, more;
        return (words >> one >> two) && !(words >> more);
    }
    }
    return false;
}

} // namespace shell
