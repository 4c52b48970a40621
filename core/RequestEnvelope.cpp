/*
 * Signs a request, writes it as JSON text and joins its address, without keeping any state between
 * the steps.
 */
#include "core/RequestEnvelope.h"

#include "platform/security/EnvelopeSignature.h"

nlohmann::json RequestEnvelope::make(nlohmann::json header, const nlohmann::json& body,
                                     std::string_view constant) {
    nlohmann::json payload = body.is_null() ? nlohmann::json::object() : body;
    // An earlier signature is dropped so that it cannot become part of the signed input.
    header.erase("sign");
    header["sign"] = security::requestSignature(header, payload, constant);
    return {{"header", std::move(header)}, {"body", std::move(payload)}};
}

std::string RequestEnvelope::serialise(const nlohmann::json& envelope) {
    // Indent -1 keeps the text on one line; false leaves Chinese text unescaped.
    return envelope.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string RequestEnvelope::gatewayAddress(const std::string& baseURL, const std::string& segment,
                                            const std::string& path) {
    // For example, "b", "s" and "m/a" give "bs/m/a".
    return baseURL + segment + "/" + path;
}
