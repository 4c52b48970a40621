/*
 * Lets the HTTP library handle a request already held in memory: reads are served from m_request,
 * while writes and address queries go to the connection. The connection is held by reference and
 * must outlive the stream.
 */
#include "gateway/server/ConnectionStream.h"

#include "gateway/server/ServerConnection.h"

#include <algorithm>
#include <cstring>

namespace gateway {

ConnectionStream::ConnectionStream(ServerConnection& connection, std::string request,
                                   std::chrono::milliseconds writeTimeout)
    : m_connection(connection), m_request(std::move(request)), m_writeTimeout(writeTimeout) {}

bool ConnectionStream::is_readable() const {
    return true; // the rest of the request is at hand; past its end, reading gives 0
}

bool ConnectionStream::is_writable() const {
    return true; // write() waits for the socket itself
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
    // m_read never passes the request's size, so the subtraction cannot wrap; at the end the
    // length is 0.
    const size_t length = std::min(size, m_request.size() - m_read);
    std::memcpy(ptr, m_request.data() + m_read, length);
    m_read += length;
    return static_cast<ssize_t>(length);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
    // Reports the full size or -1, never a partial count, so the caller has no remainder to send
    // again.
    return m_connection.send(std::string_view(ptr, size), m_writeTimeout) ? static_cast<ssize_t>(size) : -1;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    ip = m_connection.peerAddress();
    port = m_connection.peerPort();
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
    ip = m_connection.localAddress();
    port = m_connection.localPort();
}

socket_t ConnectionStream::socket() const {
    return m_connection.fd();
}

} // namespace gateway
