#pragma once

#include <ostream>

namespace harness {
class Driver;
}
namespace net {
struct RequestRecord;
}

// How a headless run waits for its gateway, which the driver waits for in real time: when the first
// answer of a server has not come after a few seconds, the run says once that it is still waiting; and
// at the first request that goes unanswered to the settings' time-out it gives up, the driver no
// longer waiting for the requests in flight, rather than wait out a time-out for each request the
// application sends next. The run then ends, saying why (GatewayTrouble).
class GatewayWatch {
public:
    GatewayWatch(harness::Driver& driver, std::ostream& notices);
    ~GatewayWatch();
    GatewayWatch(const GatewayWatch&) = delete;
    GatewayWatch& operator=(const GatewayWatch&) = delete;

    // Whether a request has gone unanswered to its time-out, so that the run gives up.
    bool gaveUp() const;

private:
    void stillWaiting(const net::RequestRecord& request);

    harness::Driver& m_driver;
    std::ostream& m_notices;
    bool m_saidStillWaiting = false;
    mutable bool m_gaveUp = false;
};
