#pragma once

#include <optional>
#include <string>

namespace harness {
class Driver;
}
namespace net {
struct RequestRecord;
}

// Why the application got nothing from its gateway, as the requests it has sent since it started show
// it: a request went unanswered to its time-out (something takes the connection and says nothing),
// nothing answers at the gateway's address, the gateway answers every request with an HTTP error (an
// address or path where no gateway is), or it answered and every answer was refused for its signature
// (the settings' signing constant or answer separator are not the gateway's). Said in one line, once,
// in place of the notices the screens show one by one. The advice fits the run: a goldapp run by
// scripts/demo (GOLD_DEMO_RUN set) is pointed at the gateway its settings name, one run on its own also
// at the demo, which starts the simulator with the application.
class GatewayTrouble {
public:
    // The line, or nothing when the gateway answered something the application could use (or was
    // not asked yet).
    static std::optional<std::string> of(const harness::Driver& driver);
    // Whether a request has gone unanswered to its time-out.
    static bool timedOut(const harness::Driver& driver);
    // The line for a request still waiting for its answer after `seconds` of real time, or nothing when
    // its server has answered before (an answer that is slow, not a server that says nothing).
    static std::optional<std::string> stillWaiting(const harness::Driver& driver,
                                                   const net::RequestRecord& request, double seconds);
};
