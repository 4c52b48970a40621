/*
 * Works on a copy of the form: a field with a secret name loses its whole value, and other values
 * that start like a JSON object are parsed and searched at every depth.
 */
#include "platform/net/SecretMask.h"

#include "platform/foundation/JsonReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace net {

bool SecretMask::isSecretName(const std::string& name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("password") != std::string::npos;
}

bool SecretMask::maskJson(nlohmann::json& value) {
    bool masked = false;
    if (value.is_object()) {
        for (auto& item : value.items()) {
            if (isSecretName(item.key()) && !item.value().is_null()) {
                item.value() = kMask;
                masked = true;
            } else {
                // The recursive call stands first so that || can't skip it once something is
                // masked; later siblings still get masked.
                masked = maskJson(item.value()) || masked;
            }
        }
    } else if (value.is_array()) {
        for (auto& element : value)
            masked = maskJson(element) || masked;
    }
    return masked;
}

FormFields SecretMask::maskedForm(const FormFields& fields) {
    FormFields masked = fields;
    for (auto& [name, value] : masked) {
        if (isSecretName(name)) {
            value = kMask;
            continue;
        }
        if (value.empty() || value.front() != '{') continue;
        nlohmann::json object = foundation::JsonReader::parse(value);
        // Text is rewritten only when something was masked, so other values keep their exact
        // spacing and key order.
        if (!object.is_discarded() && maskJson(object)) value = object.dump();
    }
    return masked;
}

} // namespace net
