#pragma once

#include "core/GatewayAnswer.h"

#include <functional>
#include <optional>
#include <string>

// One signed round trip to the gateway: posts an envelope as the form field
// "data" to an address, then checks the answer's signature and parses it. Each
// call stands alone: nothing is queued, retried or cancelled. The completion
// runs once, on the run loop.
class GatewayRequest {
public:
    enum class Outcome {
        Answer,           // an HTTP status from 200 to 299 whose signature matched
        Refused,          // an answer whose signature did not match, or that could not be
                          // read
        TransportFailure, // no connection, a time-out, or any other HTTP status
    };
    struct Result {
        Outcome outcome = Outcome::TransportFailure;
        std::optional<GatewayAnswer> answer; // with Outcome::Answer
    };
    using Completion = std::function<void(const Result&)>;

    // Posts `envelopeText` to `url` with the environment's HTTP client and
    // settings. Without an HTTP client the completion reports a transport failure
    // on the next turn of the run loop.
    static void send(const std::string& url, const std::string& envelopeText, Completion completion);
};
