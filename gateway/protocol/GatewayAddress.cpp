/*
 * Splits a request path into segment and action, and rebuilds the server's base URL from the Host
 * header a request came with. The path is cut from its end, because nothing separates the segment
 * from the base path before it. Neither function keeps state.
 */
#include "gateway/protocol/GatewayAddress.h"

#include <algorithm>
#include <cctype>

namespace gateway {

namespace {

bool isNamePart(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

} // namespace

std::optional<GatewayAddress> parseGatewayAddress(std::string_view path) {
    if (path.substr(0, kGatewayBasePath.size()) != kGatewayBasePath) return std::nullopt;
    const std::string_view rest = path.substr(kGatewayBasePath.size());
    // With "ab/person/addAddress" left after the base path, the slashes found are at 9 and 2,
    // which gives segment "ab" and action "person/addAddress". A slash at 0 is turned away first,
    // as actionSlash - 1 would wrap round.
    const size_t actionSlash = rest.rfind('/');
    if (actionSlash == std::string_view::npos || actionSlash == 0) return std::nullopt;
    const size_t moduleSlash = rest.rfind('/', actionSlash - 1);
    if (moduleSlash == std::string_view::npos) return std::nullopt;
    const std::string_view module = rest.substr(moduleSlash + 1, actionSlash - moduleSlash - 1);
    const std::string_view action = rest.substr(actionSlash + 1);
    if (!isNamePart(module) || !isNamePart(action)) return std::nullopt;
    GatewayAddress address;
    address.segment = std::string(rest.substr(0, moduleSlash));
    address.action = std::string(module) + "/" + std::string(action);
    return address;
}

std::string baseURLAsReached(const std::string& publicBaseURL, std::string_view host) {
    const size_t schemeEnd = publicBaseURL.find("://");
    if (host.empty() || host.size() > 255 || schemeEnd == std::string::npos) return publicBaseURL;
    for (char c : host) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
        if (!plain) return publicBaseURL;
    }
    // The 3 keeps the "://" itself in front of the host.
    return publicBaseURL.substr(0, schemeEnd + 3) + std::string(host);
}

} // namespace gateway
