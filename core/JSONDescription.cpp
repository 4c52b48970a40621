/*
 * Turns a JSON value into text by recursion: collections join the descriptions of their members,
 * and plain values end the descent.
 */
#include "core/JSONDescription.h"

#include <nlohmann/json.hpp>

namespace {

std::string withoutLastComma(std::string text) {
    // Every entry is written with its own comma, so the last comma in the text is the one after
    // the final entry, even when a value holds commas itself. An empty collection has none and
    // stays as it is.
    std::size_t comma = text.rfind(',');
    if (comma != std::string::npos) text.erase(comma, 1);
    return text;
}

} // namespace

std::string JSONDescription::descriptionWithLocale(const nlohmann::json& value) {
    if (value.is_object()) {
        std::string text = "{\n";
        for (const auto& [key, item] : value.items())
            text += "\t" + key + " = " + descriptionWithLocale(item) + ",\n";
        return withoutLastComma(text + "}");
    }
    if (value.is_array()) {
        std::string text = "[\n";
        for (const auto& item : value)
            text += descriptionWithLocale(item) + ",\n";
        return withoutLastComma(text + "]");
    }
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return "<null>";
    if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
    return value.dump();
}
