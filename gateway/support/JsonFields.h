#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace gateway {

// Readers for the loosely typed fields of request bodies: the application sends most values as text and
// a few as numbers, and some ids come back in whichever form they were sent.

// The field as text: a text as it is, a number as its decimal text, anything else (or absent) empty.
std::string textField(const nlohmann::json& object, std::string_view key);
// Whether the object holds the key with a non-null value.
bool hasField(const nlohmann::json& object, std::string_view key);
// The field as a whole number, from a number or a text of decimal digits; nothing otherwise.
std::optional<long long> integerField(const nlohmann::json& object, std::string_view key);

} // namespace gateway
