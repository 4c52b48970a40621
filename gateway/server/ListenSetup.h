#pragma once

#include <string>

namespace gateway {

// How the server's listening socket is made. The socket gets SO_REUSEADDR only, never SO_REUSEPORT
// (which would let a second server listen on the same port and share its connections), so a restarted
// server can take its port while old connections linger; and the system's usual backlog, so that a
// burst of connections is not dropped for the client to retry a second later.
class ListenSetup {
public:
    // A socket listening on `host`:`port` (0: a free port), and the port it got in `boundPort`; -1 when
    // none of the host's addresses could be bound, with why in words in `cause` ("address already in
    // use").
    static int listen(const std::string& host, int port, int& boundPort, std::string& cause);
};

} // namespace gateway
