#pragma once

#include <string>
#include <string_view>

namespace foundation {

// Text made safe for HTML content and attribute values (& < > " ' as entities).
std::string escapeHtml(std::string_view text);

} // namespace foundation
