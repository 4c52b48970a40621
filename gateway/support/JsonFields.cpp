/*
 * Reads single fields out of loosely typed JSON without throwing on a missing key or an unexpected
 * type. The readers share one lookup, which treats a body that is no object, an absent key and a
 * null alike.
 */
#include "gateway/support/JsonFields.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace gateway {

namespace {

const nlohmann::json* fieldOf(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

} // namespace

std::string textField(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* value = fieldOf(object, key);
    if (!value) return {};
    if (value->is_string()) return value->get<std::string>();
    if (value->is_number()) return value->dump();
    return {};
}

bool hasField(const nlohmann::json& object, std::string_view key) {
    return fieldOf(object, key) != nullptr;
}

std::optional<long long> integerField(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* value = fieldOf(object, key);
    if (!value) return std::nullopt;
    if (value->is_number_integer()) return value->get<long long>();
    if (!value->is_string()) return std::nullopt;
    const std::string& text = value->get_ref<const std::string&>();
    long long number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it cannot use, so the end must be reached too: "12a"
    // and "+5" give nothing, "-5" gives -5.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return number;
}

} // namespace gateway
