#include "core/InputHelperText.h"

#include "core/UnicodeText.h"

// GCC 12 takes members of the automaton inside <regex> for maybe uninitialized when it inlines them at
// -O1 under the sanitizers (GCC bug 105616): a false report about the library's header, silenced there.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#pragma GCC diagnostic pop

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
