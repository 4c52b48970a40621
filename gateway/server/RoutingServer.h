#pragma once

#include <httplib.h>

namespace gateway {

// The HTTP library's server, used one request at a time: it reads a request that the front has read
// whole, routes it to the handlers and writes the answer. It binds the listening socket, but never
// accepts on it: the front does.
class RoutingServer : public httplib::Server {
public:
    // Answers the request in `stream`; false when the connection is to be closed for a failure.
    // `connectionClosed` tells whether the client asked for the connection to end with this answer;
    // with `closeConnection` the answer says it ends.
    bool serve(httplib::Stream& stream, bool closeConnection, bool& connectionClosed) {
        return process_request(stream, closeConnection, connectionClosed, nullptr);
    }
    // The socket bind_to_port() made, handed over: the library no longer holds or closes it.
    int takeListeningSocket() { return svr_sock_.exchange(INVALID_SOCKET); }
};

} // namespace gateway
