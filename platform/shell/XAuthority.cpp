/*
 * Finds the cookie for an X server from the socket already connected to it. `credentialsFor` asks
 * the system for the peer's address, `authorityAddressOf` turns that into the family and address
 * under which the authority file lists the server, and libXau searches the file. A step that fails
 * ends the lookup with an empty result.
 */
#include "platform/shell/XAuthority.h"

#include <X11/Xauth.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <memory>

namespace shell {

namespace {

// The address families of the authority file (X.h, Xauth.h).
constexpr unsigned short kXAuthorityInternet = 0;
constexpr unsigned short kXAuthorityInternet6 = 6;
constexpr unsigned short kXAuthorityLocal = FamilyLocal;

// The one kind of credentials sent: a cookie is shown as it is stored. (XDM-AUTHORIZATION-1, which Xlib
// also knows, is encrypted with the connection's own address and is not used on desktops.)
char kXAuthorityCookieName[] = "MIT-MAGIC-COOKIE-1";

// How the authority file names the server at `peer`: its family and address.
struct XAuthorityAddress {
    // Local is the starting assumption; only a peer address that is not loopback replaces it, so
    // the family also tells whether the host name is still to be filled in.
    unsigned short family = kXAuthorityLocal;
    std::string address;
};

std::optional<XAuthorityAddress> authorityAddressOf(const sockaddr_storage& peer) {
    XAuthorityAddress found;
    if (peer.ss_family == AF_INET) {
        const in_addr& ip = reinterpret_cast<const sockaddr_in&>(peer).sin_addr;
        // Both sides are in network byte order, as are the raw bytes copied as the address.
        if (ip.s_addr != htonl(INADDR_LOOPBACK)) {
            found.family = kXAuthorityInternet;
            found.address.assign(reinterpret_cast<const char*>(&ip), sizeof ip);
        }
    } else if (peer.ss_family == AF_INET6) {
        const in6_addr& ip = reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr;
        const char* bytes = reinterpret_cast<const char*>(&ip);
        // An IPv4 server reached through an IPv6 socket has its address in bytes 12 to 15, and is
        // looked up by those four bytes under the IPv4 family.
        if (IN6_IS_ADDR_V4MAPPED(&ip)) {
            in_addr_t v4 = 0;
            std::memcpy(&v4, bytes + 12, sizeof v4);
            if (v4 != htonl(INADDR_LOOPBACK)) {
                found.family = kXAuthorityInternet;
                found.address.assign(bytes + 12, sizeof v4);
            }
        } else if (!IN6_IS_ADDR_LOOPBACK(&ip)) {
            found.family = kXAuthorityInternet6;
            found.address.assign(bytes, sizeof ip);
        }
    } else if (peer.ss_family != AF_UNIX) {
        // Local sockets pass this test and keep the default family; other kinds of socket have no
        // entry to look for.
        return std::nullopt;
    }
    if (found.family == kXAuthorityLocal) {
        std::array<char, 256> host{};
        // One byte is held back so that the zeroed array still ends in NUL if the host name is cut
        // short.
        if (::gethostname(host.data(), host.size() - 1) != 0) return std::nullopt;
        found.address = host.data();
    }
    return found;
}

} // namespace

std::optional<XAuthority::Credentials> XAuthority::credentialsFor(int socket, int number) {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return std::nullopt;
    auto address = authorityAddressOf(peer);
    if (!address) return std::nullopt;
    // The display is matched as decimal text, so display 10 is the two characters "10".
    const std::string display = std::to_string(number);
    char* names[] = {kXAuthorityCookieName};
    const int nameLengths[] = {static_cast<int>(std::strlen(kXAuthorityCookieName))};
    // libXau allocates the entry, and the pointer disposes of it on return; when nothing matches
    // it is null and the deleter does not run.
    std::unique_ptr<Xauth, void (*)(Xauth*)> entry(
        XauGetBestAuthByAddr(address->family, static_cast<unsigned short>(address->address.size()),
                             address->address.data(), static_cast<unsigned short>(display.size()),
                             display.data(), 1, names, nameLengths),
        XauDisposeAuth);
    if (!entry) return std::nullopt;
    // Copied by length because the cookie is binary and may contain NUL bytes.
    return Credentials{std::string(entry->name, entry->name_length),
                       std::string(entry->data, entry->data_length)};
}

std::string XAuthority::fileName() {
    // libXau gives null when it cannot work out a file name, which must not reach the string's
    // constructor.
    const char* name = XauFileName();
    return name ? name : "";
}

} // namespace shell
