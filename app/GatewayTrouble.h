#pragma once

#include <optional>
#include <string>

namespace harness {
class Driver;
}

// Why the application got nothing from its gateway, as the requests it has sent since it started show
// it: nothing answers at the gateway's address, the gateway answers every request with an HTTP error (an
// address or path where no gateway is), or it answered and every answer was refused for its signature
// (the settings' signing constant or answer separator are not the gateway's). Said in one line, once,
// in place of the notices the screens show one by one.
class GatewayTrouble {
public:
    // The line, or nothing when the gateway answered something the application could use (or was
    // not asked yet).
    static std::optional<std::string> of(const harness::Driver& driver);
};
