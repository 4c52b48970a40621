/*
 * Opens a plain TCP socket to a loopback port and reads HTTP answers as untouched text. The
 * constructor connects or leaves the descriptor at -1, send() writes bytes as given, and receive()
 * collects what comes until a predicate, the deadline or a close ends it. The free functions then
 * count, delimit and take apart that text without touching the socket.
 */
#include "RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace gatewaytest {

namespace {

// Occurrences do not overlap. `part` must not be empty, as the search moves on by its length.
size_t rawOccurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

} // namespace

RawConnection::RawConnection(int port) {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

RawConnection::~RawConnection() {
    if (m_fd >= 0) ::close(m_fd);
}

bool RawConnection::send(const std::string& bytes) {
    // MSG_NOSIGNAL makes a write to a closed connection give false instead of raising SIGPIPE; a
    // partial write gives false too.
    return ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

std::string RawConnection::receive(std::chrono::milliseconds wait,
                                   const std::function<bool(const std::string&)>& enough) {
    std::string received;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // `enough` is asked before the first wait too, so it must cope with an empty text.
    while (!(enough && enough(received))) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd entry{m_fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[4096];
        const ssize_t length = ::recv(m_fd, buffer, sizeof buffer, 0);
        // Zero is an orderly close, a negative value an error; both count as closed, while the
        // timeout above does not.
        if (length <= 0) {
            m_closed = true;
            break;
        }
        received.append(buffer, static_cast<size_t>(length));
    }
    return received;
}

size_t answersIn(const std::string& text) {
    return rawOccurrences(text, "HTTP/1.1 ") - rawOccurrences(text, "HTTP/1.1 100 ");
}

bool holdsWholeAnswer(const std::string& text) {
    const size_t headEnd = text.find("\r\n\r\n");
    if (headEnd == std::string::npos) return false;
    const size_t length = text.find("Content-Length: ");
    // A missing field gives npos, which is not below headEnd, so the body counts as empty; 16 is
    // the length of "Content-Length: ".
    const size_t stated = length < headEnd ? std::stoul(text.substr(length + 16)) : 0;
    return text.size() >= headEnd + 4 + stated;
}

int statusOf(const std::string& text) {
    if (text.rfind("HTTP/1.", 0) != 0 || text.size() < 12) return 0;
    return std::atoi(text.c_str() + 9);
}

std::string bodyOf(const std::string& text) {
    const size_t headEnd = text.find("\r\n\r\n");
    return headEnd == std::string::npos ? std::string() : text.substr(headEnd + 4);
}

} // namespace gatewaytest
