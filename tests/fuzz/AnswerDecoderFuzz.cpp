// The application's answer decoder: signature check, Base64 and UTF-8, JSON with its nesting limit, and
// the tolerant reading of the body. The first byte picks whether the rest is taken as answer bytes as
// they came, or as JSON text signed first (so that the JSON reader sees the input).
#include "core/AnswerFields.h"
#include "core/GatewayAnswer.h"

#include "platform/foundation/Settings.h"
#include "platform/security/EnvelopeSignature.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void readEverything(const GatewayAnswer& answer) {
    (void)answer.respCode();
    (void)answer.respMsg();
    const nlohmann::json& body = answer.body();
    for (const auto& [key, value] : body.items()) {
        (void)AnswerFields::text(body, key);
        (void)AnswerFields::integer(body, key);
        for (const auto& item : AnswerFields::list(body, key))
            (void)AnswerFields::text(AnswerFields::asObject(item), "name");
        (void)AnswerFields::object(body, key).size();
        (void)value.is_null();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const foundation::Settings settings = foundation::Settings::defaults();
    if (size == 0) return 0;
    std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) input = security::signAnswer(input, settings.signingConstant, settings.answerSeparator);
    if (auto answer = GatewayAnswer::verify(input, settings.signingConstant, settings.answerSeparator))
        readEverything(*answer);
    return 0;
}
