#pragma once

#include <httplib.h>

#include <chrono>
#include <string>

namespace gateway {

class ServerConnection;

// What the HTTP library reads a request from and writes its answer to: the request the front read
// whole (so reading never waits for the client), and the connection for the answer.
class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(ServerConnection& connection, std::string request,
                     std::chrono::milliseconds writeTimeout);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override;

private:
    ServerConnection& m_connection;
    const std::string m_request;
    size_t m_read = 0;
    const std::chrono::milliseconds m_writeTimeout;
};

} // namespace gateway
