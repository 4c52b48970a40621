#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace gateway {

class Store;
struct SimulatorConfig;

// What an action handler gets: the store (inside the action's transaction), the simulator's choices,
// the simulated time, the request, where it came from and the customer of the session, if any.
struct ActionContext {
    Store& store;
    const SimulatorConfig& config;
    double now = 0;
    const nlohmann::json& header;
    const nlohmann::json& body;
    std::string userid; // empty when the request carries no live session
    std::string token;
    std::string publicBaseURL; // "http://127.0.0.1:PORT", for addresses the answer hands out
    std::string peerAddress;   // the address of the connection the request came on

    long long nowSeconds() const { return static_cast<long long>(std::floor(now)); }
    bool hasSession() const { return !userid.empty(); }
    // An address on this server for a path ("/news/1.html"); absolute addresses are kept as they are.
    std::string absoluteURL(const std::string& pathOrURL) const {
        return !pathOrURL.empty() && pathOrURL.front() == '/' ? publicBaseURL + pathOrURL : pathOrURL;
    }
};

} // namespace gateway
