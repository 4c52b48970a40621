#pragma once

#include "gateway/control/ControlApi.h"
#include "gateway/server/GatewayServer.h"
#include "gateway/server/HttpExchange.h"
#include "gateway/server/SimulatorState.h"

#include <memory>
#include <string>

namespace gateway {

// The simulator's logic behind the HTTP server: routes each request to the control API, the gateway,
// the version-management service or the pages, applies planned faults and keeps the request log.
class Simulator {
public:
    // Opens the store (creating the schema) and loads the fixture when the store has no reference data
    // yet; with `demo`, makes sure the demo customer exists. Uses the options' store, settings, demo,
    // clock time and id seed.
    static std::unique_ptr<Simulator> create(const GatewayOptions& options, std::string* error);

    // What the simulator reads of a request's body, told from its method and its routed path before
    // the body is decoded: the control API reads its JSON (POST, DELETE); the gateway's address (the
    // actions and the pages under it) and the version query read a posted form; nothing else reads a
    // body.
    enum class BodyUse { None, Form, Json };
    static BodyUse bodyUse(const std::string& method, const std::string& path);

    HttpReply handle(const HttpRequest& request);

    void setPublicBaseURL(const std::string& url);
    ControlApi& control() { return m_control; }
    SimulatorState& state() { return m_state; }

private:
    Simulator();
    HttpReply dispatch(const HttpRequest& request);
    HttpReply answer(const HttpRequest& request, LoggedRequest& entry);

    SimulatorState m_state;
    ControlApi m_control;
};

// Whether the peer address is this machine (127.0.0.0/8 or ::1, also IPv4-mapped).
bool isLoopbackAddress(const std::string& address);

} // namespace gateway
