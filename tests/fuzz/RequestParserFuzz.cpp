// The simulator's reading of a request: the gateway address of the path, the shape of the envelope's
// text (its items and the lengths of its values), the envelope of the "data" field with its signature
// check, and the strict paging fields of the body.
#include "gateway/protocol/EnvelopeShape.h"
#include "gateway/protocol/GatewayAddress.h"
#include "gateway/protocol/RequestEnvelope.h"
#include "gateway/support/JsonFields.h"
#include "gateway/support/Paging.h"

#include "platform/foundation/Settings.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const foundation::Settings settings = foundation::Settings::defaults();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // A first line is taken as the request's path as well.
    (void)gateway::parseGatewayAddress(input.substr(0, input.find('\n')));
    (void)gateway::EnvelopeShape::check(input, "customer/feedBack");
    if (auto envelope = gateway::RequestEnvelope::parse(input)) {
        (void)envelope->hasValidSignature(settings.signingConstant);
        (void)gateway::textField(envelope->body, "phone");
        (void)gateway::integerField(envelope->body, "pageNo");
        if (auto paging = gateway::Paging::read(envelope->body); paging && !paging->outOfRange())
            (void)paging->offset();
    }
    return 0;
}
