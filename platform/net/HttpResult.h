#pragma once

#include <string>

namespace net {

// What came of one request: an HTTP status with the answer's bytes, or a transport error (no
// connection, time-out, broken transfer) with status 0.
struct HttpResult {
    long status = 0;
    std::string body;
    std::string error; // empty unless the transfer failed

    bool transportFailed() const { return !error.empty(); }
    // An answer with a status from 200 to 299.
    bool succeeded() const { return error.empty() && status >= 200 && status <= 299; }
};

} // namespace net
