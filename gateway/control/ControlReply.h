#pragma once

#include "gateway/server/HttpExchange.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace gateway {

// The control API's answers: a JSON body with 200, or {"error": text} with an HTTP status.
class ControlReply {
public:
    static HttpReply ok(const nlohmann::json& json);
    static HttpReply error(int status, const std::string& text);
};

} // namespace gateway
