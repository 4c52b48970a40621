#include "gateway/server/ListenSetup.h"

#include <httplib.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gateway {

namespace {

void allowAddressReuse(int socket) {
    const int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

// A system message as the start of a clause: "Address already in use" → "address already in use".
std::string inWords(const char* message) {
    std::string text = message;
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' && (text.size() < 2 || !std::isupper(text[1])))
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

// Binds and listens on one address as the server would; the failure in words, or "" when it works.
std::string tryListening(const addrinfo& address) {
    const int socket = ::socket(address.ai_family, address.ai_socktype, address.ai_protocol);
    if (socket < 0) return inWords(std::strerror(errno));
    allowAddressReuse(socket);
    std::string cause;
    if (::bind(socket, address.ai_addr, address.ai_addrlen) != 0 || ::listen(socket, SOMAXCONN) != 0)
        cause = inWords(std::strerror(errno));
    ::close(socket);
    return cause;
}

} // namespace

void ListenSetup::apply(httplib::Server& server) {
    server.set_socket_options([socket = m_socket](int fd) {
        allowAddressReuse(fd);
        *socket = fd;
    });
}

void ListenSetup::widenBacklog() const {
    // Listening again on a listening socket changes its backlog.
    if (*m_socket >= 0) ::listen(*m_socket, SOMAXCONN);
}

std::string ListenSetup::failureCause(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* addresses = nullptr;
    const std::string service = std::to_string(port);
    if (const int error = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &addresses); error != 0)
        return inWords(::gai_strerror(error));
    std::string cause = "no address to listen on";
    for (const addrinfo* address = addresses; address; address = address->ai_next) {
        cause = tryListening(*address);
        if (cause.empty()) break;
    }
    ::freeaddrinfo(addresses);
    return cause.empty() ? "the address could not be bound; it is free now" : cause;
}

} // namespace gateway
