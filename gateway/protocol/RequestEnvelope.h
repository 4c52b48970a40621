#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace gateway {

// The request envelope posted in the form field "data": {"header": {...}, "body": {...}}.
struct RequestEnvelope {
    nlohmann::json header = nlohmann::json::object();
    nlohmann::json body = nlohmann::json::object();

    // Reads the JSON text of the "data" field. The header must be an object; an absent or null body
    // counts as empty. Nothing when the text is not such an envelope.
    static std::optional<RequestEnvelope> parse(std::string_view dataField);

    // Whether header "sign" equals the signature computed over header and body with the constant.
    bool hasValidSignature(std::string_view signingConstant) const;
};

} // namespace gateway
