#include "core/InputHelperText.h"

#include "core/UnicodeText.h"

#include <regex>

namespace InputHelperText {

std::string trimmedString(std::string_view text) {
    return std::string(UnicodeText::trimmingWhitespaceAndNewlines(text));
}

bool isTextValidated(std::string_view text, const std::string& pattern) {
    try {
        return std::regex_match(text.begin(), text.end(), std::regex(pattern));
    } catch (const std::regex_error&) {
        return false;
    }
}

} // namespace InputHelperText
