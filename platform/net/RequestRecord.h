#pragma once

#include "platform/net/FormEncoding.h"

#include <string>

namespace net {

// One finished request in the client's request log.
struct RequestRecord {
    std::string method; // "GET" or "POST"
    std::string url;
    FormFields form;            // the fields of a POST
    long status = 0;            // 0 after a transport error
    std::string error;          // the transport error, if any
    bool timedOut = false;      // the transfer ended at the settings' time-out, unanswered
    double durationSeconds = 0; // real time from the call to the end of the transfer
};

} // namespace net
