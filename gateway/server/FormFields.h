#pragma once

#include <map>
#include <string>
#include <string_view>

namespace gateway {

// The fields of a query or of an "application/x-www-form-urlencoded" body: pairs split at "&", a name
// up to its first "=" and the value after it, "+" read as a blank and "%XX" as the byte it names (a "%"
// not followed by two hexadecimal digits stays as it is). A pair without a name is skipped. Each name
// and value is decoded in one pass into a string sized for it up front, so that a field of a megabyte
// costs about one copy. The fields are counted first (`FormFieldCount`), so that a text of more fields
// than any the simulator reads is refused before one is made.
class FormFields {
public:
    static void parse(std::string_view text, std::multimap<std::string, std::string>& fields);
};

} // namespace gateway
