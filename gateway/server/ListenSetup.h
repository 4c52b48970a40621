#pragma once

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace gateway {

// How the server's listening socket is made. The HTTP library would set SO_REUSEPORT, which lets a
// second server listen on the same port and share its connections, and a backlog of 5, which drops
// connections (the client retries after a second) when many arrive at once. The socket gets
// SO_REUSEADDR only, so a restarted server can take its port while old connections linger, and the
// system's usual backlog.
class ListenSetup {
public:
    // Sets the socket options on `server`, before it binds.
    void apply(httplib::Server& server);
    // After a successful bind: the system's usual backlog for the bound socket.
    void widenBacklog() const;

    // Why listening on `host`:`port` fails, in words ("address already in use"), found by trying it
    // with the same options.
    static std::string failureCause(const std::string& host, int port);

private:
    std::shared_ptr<int> m_socket = std::make_shared<int>(-1); // the socket last set up
};

} // namespace gateway
