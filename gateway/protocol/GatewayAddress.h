#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gateway {

// The base path of every gateway action.
constexpr std::string_view kGatewayBasePath = "/PelloranGateWay";

// A gateway address split into its parts: base path, route segment (appended to the base with no
// separator, possibly empty), then "/" + module + "/" + action.
struct GatewayAddress {
    std::string segment;
    std::string action; // "module/action"
};

// Splits an HTTP path under the base path; nothing when the path is not a gateway address.
std::optional<GatewayAddress> parseGatewayAddress(std::string_view path);

} // namespace gateway
