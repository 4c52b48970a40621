#pragma once

#include <string>
#include <string_view>

// The text helpers of the input helper.
namespace InputHelperText {

// The text without leading and trailing white space and newlines.
std::string trimmedString(std::string_view text);
// True when the whole text matches the pattern (ECMAScript syntax); false for a bad pattern.
bool isTextValidated(std::string_view text, const std::string& pattern);

} // namespace InputHelperText
