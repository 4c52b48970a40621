#include "gateway/server/ListenSetup.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gateway {

namespace {

// A system message as the start of a clause: "Address already in use" → "address already in use".
std::string inWords(const char* message) {
    std::string text = message;
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' && (text.size() < 2 || !std::isupper(text[1])))
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

// The addresses of `host`:`port` to listen on, or null with `cause` set.
addrinfo* listenAddresses(const std::string& host, int port, std::string& cause) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* addresses = nullptr;
    const std::string service = std::to_string(port);
    if (const int error = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &addresses); error != 0) {
        cause = inWords(::gai_strerror(error));
        return nullptr;
    }
    return addresses;
}

// Binds and listens on one address; the socket, or -1 with the failure in words in `cause`.
int listenOn(const addrinfo& address, std::string& cause) {
    const int socket = ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC, address.ai_protocol);
    if (socket < 0) {
        cause = inWords(std::strerror(errno));
        return -1;
    }
    const int yes = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (address.ai_family == AF_INET6) {
        const int no = 0; // IPv4 clients too, on an address of both
        ::setsockopt(socket, IPPROTO_IPV6, IPV6_V6ONLY, &no, sizeof no);
    }
    if (::bind(socket, address.ai_addr, address.ai_addrlen) != 0 || ::listen(socket, SOMAXCONN) != 0) {
        cause = inWords(std::strerror(errno));
        ::close(socket);
        return -1;
    }
    return socket;
}

int boundPortOf(int socket) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return -1;
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// The first address of `host`:`port` that can be listened on, or -1 with the last failure in `cause`.
int listenOnFirst(const std::string& host, int port, std::string& cause) {
    addrinfo* addresses = listenAddresses(host, port, cause);
    if (!addresses) return -1;
    cause = "no address to listen on";
    int socket = -1;
    for (const addrinfo* address = addresses; address && socket < 0; address = address->ai_next)
        socket = listenOn(*address, cause);
    ::freeaddrinfo(addresses);
    return socket;
}

} // namespace

int ListenSetup::listen(const std::string& host, int port, int& boundPort, std::string& cause) {
    const int socket = listenOnFirst(host, port, cause);
    if (socket < 0) return -1;
    boundPort = boundPortOf(socket);
    if (boundPort > 0) return socket;
    cause = "the port it was given cannot be read";
    ::close(socket);
    return -1;
}

} // namespace gateway
