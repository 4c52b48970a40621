#pragma once

#include <string>

namespace net {

// What came of one request: an HTTP status with the answer's bytes, or a transport error (no
// connection, time-out, broken transfer) with status 0.
struct HttpResult {
    long status = 0;
    std::string body;
    std::string error; // empty unless the transfer failed
    // The absolute address a redirect answer (3xx with a Location) points to, when the request asked
    // for redirects to be reported rather than followed; empty otherwise.
    std::string redirectURL;

    bool transportFailed() const { return !error.empty(); }
    // An answer with a status from 200 to 299.
    bool succeeded() const { return error.empty() && status >= 200 && status <= 299; }
    bool isRedirect() const { return error.empty() && !redirectURL.empty(); }
};

} // namespace net
