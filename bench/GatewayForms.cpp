/*
 * Builds the url-encoded forms that the benchmarks post to the gateway and reads back its signed
 * answers. Both form builders wrap a body in a signed header, dump that envelope as JSON text and
 * encode it as the one field data. Going the other way, the signature is checked before the text
 * is parsed.
 */
#include "bench/GatewayForms.h"

#include "platform/security/EnvelopeSignature.h"

#include <httplib.h>

#include <fstream>

using Json = nlohmann::json;

namespace {

// A signed envelope of `body`, with the application's header in the session `session`.
Json gatewayFormsEnvelope(const foundation::Settings& settings, const Json& session, const Json& body) {
    // The session must be a JSON object, since value() throws on other types; fields it lacks
    // become "".
    Json header{{"pda_model", "bench"},
                {"sys_version", "1"},
                {"app_version", "1.0.0"},
                {"userid", session.value("userid", "")},
                {"token", session.value("token", "")},
                {"device_id", session.value("userid", "")},
                {"phone", session.value("phone", "")},
                {"pda_type", "ios"}};
    // Signed before sign is added, so the signature is computed over the eight fields above and
    // the body.
    header["sign"] = security::requestSignature(header, body, settings.signingConstant);
    return Json{{"header", header}, {"body", body}};
}

std::string gatewayFormsData(const std::string& envelopeText) {
    return httplib::detail::params_to_query_str({{"data", envelopeText}});
}

} // namespace

std::string signedForm(const foundation::Settings& settings, const Json& session, const Json& body) {
    return gatewayFormsData(gatewayFormsEnvelope(settings, session, body).dump());
}

std::string signedFormWriting(const foundation::Settings& settings, const std::string& key,
                              const std::string& written) {
    const Json placeholder = "the value is written here";
    std::string text = gatewayFormsEnvelope(settings, Json::object(), {{key, placeholder}}).dump();
    const std::string quoted = placeholder.dump();
    // The quotes are replaced too, so 1e999 written for key n gives {"n":1e999}, a number and not
    // a string.
    return gatewayFormsData(text.replace(text.find(quoted), quoted.size(), written));
}

std::optional<Json> signedAnswer(const std::string& text, const foundation::Settings& settings) {
    const std::optional<std::string> json =
        security::verifyAnswer(text, settings.signingConstant, settings.answerSeparator);
    if (!json) return std::nullopt;
    // With exceptions off, malformed text parses to a discarded value, which the object test below
    // turns away.
    Json answer = Json::parse(*json, nullptr, false);
    if (!answer.is_object() || !answer.contains("header")) return std::nullopt;
    return answer;
}

std::string firstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}
