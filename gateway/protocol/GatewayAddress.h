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

// This server's address as a request reached it: the scheme of `publicBaseURL` with the request's "Host"
// header, when that is a plain host and port; `publicBaseURL` otherwise.
std::string baseURLAsReached(const std::string& publicBaseURL, std::string_view host);

} // namespace gateway
