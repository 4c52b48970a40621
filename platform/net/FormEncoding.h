#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

// Form fields in the order they are sent; a name may repeat.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// The body of an application/x-www-form-urlencoded request: "name=value" pairs joined by "&", each
// name and value encoded by formComponent. Texts are sent as their UTF-8 bytes.
std::string formEncode(const FormFields& fields);

// Letters, digits and "*-._" stay as they are, a space becomes "+", every other byte "%XX".
std::string formComponent(std::string_view text);

} // namespace net
