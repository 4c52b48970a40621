#pragma once

#include <optional>
#include <string>

namespace shell {

// The credentials a client shows an X server when it connects, looked up as Xlib (through XCB) looks
// them up: in the authority file (XAUTHORITY, or ~/.Xauthority), for the address of the server at the
// other end of the socket and the display's number. A server on this machine (a local socket, or TCP
// to 127.0.0.1 or ::1) is known by this machine's name there.
class XAuthority {
public:
    struct Credentials {
        std::string name; // "MIT-MAGIC-COOKIE-1"
        std::string data;
    };

    // The credentials for display `number` of the server connected to `socket`; none when the file
    // holds none for it (or cannot be read).
    static std::optional<Credentials> credentialsFor(int socket, int number);
    // The authority file consulted.
    static std::string fileName();
};

} // namespace shell
