/*
 * Turns the form field's JSON text into a header and a body, and compares the header's signature
 * with one computed over both. Parsing checks only the shape, so the signature needs its own call.
 */
#include "gateway/protocol/RequestEnvelope.h"

#include "platform/foundation/JsonReader.h"
#include "platform/security/EnvelopeSignature.h"

namespace gateway {

std::optional<RequestEnvelope> RequestEnvelope::parse(std::string_view dataField) {
    // Too deep a nesting is refused before it can reach the stack of whoever copies it.
    nlohmann::json json = foundation::JsonReader::parse(dataField);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    auto header = json.find("header");
    if (header == json.end() || !header->is_object()) return std::nullopt;
    RequestEnvelope envelope;
    // Moving the value out leaves the "header" member in place, so the lookup of "body" below
    // still works.
    envelope.header = std::move(*header);
    auto body = json.find("body");
    if (body != json.end() && !body->is_null()) {
        if (!body->is_object()) return std::nullopt;
        envelope.body = std::move(*body);
    }
    return envelope;
}

bool RequestEnvelope::hasValidSignature(std::string_view signingConstant) const {
    auto sign = header.find("sign");
    // The type is tested first, as get_ref throws on a value that is not a string.
    if (sign == header.end() || !sign->is_string()) return false;
    return sign->get_ref<const std::string&>() == security::requestSignature(header, body, signingConstant);
}

} // namespace gateway
