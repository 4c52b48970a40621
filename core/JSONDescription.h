#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

// Readable descriptions of dictionaries and arrays for diagnostic output, with texts (Chinese included)
// written as they are rather than escaped: a dictionary as "{\n", "\tkey = value,\n" per entry, "}";
// an array as "[\n", "value,\n" per element, "]"; the last "," of each description removed. Nested
// collections are described the same way; null reads "<null>".
class JSONDescription {
public:
    static std::string descriptionWithLocale(const nlohmann::json& value);
};
