/*
 * Checks an answer's signature, parses the JSON it carries and reads the header and body without
 * failing on odd shapes. `verify` is the way in from raw bytes; the readers then look fields up
 * through one helper that yields null for anything missing, and turn that null into 0, empty text
 * or an empty object.
 */
#include "core/GatewayAnswer.h"

#include "core/AnswerFields.h"

#include "platform/foundation/JsonReader.h"
#include "platform/security/EnvelopeSignature.h"

#include <cctype>
#include <climits>
#include <cmath>

namespace {

const nlohmann::json& gatewayAnswerField(const nlohmann::json& object, const char* key) {
    // Static because the function returns a reference, which must outlive the call.
    static const nlohmann::json none;
    if (!object.is_object()) return none;
    auto it = object.find(key);
    return it == object.end() ? none : *it;
}

int clampToInt(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Leading blanks, an optional sign, then digits; what follows is ignored.
int leadingInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    // The index moves past either sign, but only "-" sets the flag.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Stopping here keeps the next multiplication from overflowing: "99999999999" ends at its
        // tenth digit and is clamped to INT_MAX.
        if (value > INT_MAX) break;
    }
    return clampToInt(negative ? -value : value);
}

} // namespace

std::optional<GatewayAnswer> GatewayAnswer::verify(std::string_view bytes, std::string_view constant,
                                                   std::string_view separator) {
    auto jsonText = security::verifyAnswer(bytes, constant, separator);
    if (!jsonText) return std::nullopt;
    nlohmann::json object = foundation::JsonReader::parse(*jsonText);
    // The signature did match, so this counts as an answer and not a refusal; its code then reads
    // as 0.
    if (object.is_discarded()) object = nullptr;
    return GatewayAnswer(std::move(object));
}

int GatewayAnswer::readCode(const nlohmann::json& value) {
    if (value.is_number_integer()) return clampToInt(value.get<long long>());
    if (value.is_number_unsigned())
        return clampToInt(
            static_cast<long long>(std::min<unsigned long long>(value.get<unsigned long long>(), INT_MAX)));
    if (value.is_number_float()) {
        double number = value.get<double>();
        // Converting a double that does not fit an int is undefined, so such values give 0; 200.9
        // is cut to 200.
        if (!std::isfinite(number) || std::fabs(number) > INT_MAX) return 0;
        return static_cast<int>(number);
    }
    if (value.is_string()) return leadingInteger(value.get<std::string>());
    return 0;
}

int GatewayAnswer::respCode() const {
    // Lookups nest freely: a missing header yields null, and looking up a key in null yields null
    // again.
    return readCode(gatewayAnswerField(gatewayAnswerField(m_object, "header"), "respCode"));
}

std::string GatewayAnswer::respMsg() const {
    const auto& message = gatewayAnswerField(gatewayAnswerField(m_object, "header"), "respMsg");
    if (message.is_string()) return message.get<std::string>();
    if (message.is_number()) return message.dump();
    return {};
}

const nlohmann::json& GatewayAnswer::body() const {
    return AnswerFields::asObject(gatewayAnswerField(m_object, "body"));
}
