/*
 * Wraps a control call's result or refusal in an HTTP reply, serialised by dump() so that quotes
 * in an error text are escaped.
 */
#include "gateway/control/ControlReply.h"

#include <nlohmann/json.hpp>

namespace gateway {

HttpReply ControlReply::ok(const nlohmann::json& json) {
    return HttpReply::json(200, json.dump());
}

HttpReply ControlReply::error(int status, const std::string& text) {
    return HttpReply::json(status, nlohmann::json{{"error", text}}.dump());
}

} // namespace gateway
