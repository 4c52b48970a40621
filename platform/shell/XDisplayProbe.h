#pragma once

#include <string>

namespace shell {

// Asks the X server that a DISPLAY value names whether it takes a client, as opening the display with
// Xlib would, but for at most a given time: it connects to the display's socket (the local socket of
// the display's number, or TCP port 6000 + number on a host), sends the connection setup with the
// credentials Xlib would show (XAuthority), and reads the server's answer. Xlib waits for that answer
// without end (a stopped server, an X forwarding whose tunnel died) and writes a refusal's reason on
// the error stream; the probe does neither.
class XDisplayProbe {
public:
    enum class Outcome {
        // The server takes the client.
        Accepted,
        // No connection (nothing listens there), or a DISPLAY that names no X display.
        Unreachable,
        // No connection or no answer within the time given.
        Silent,
        // The server closed the connection without answering.
        Closed,
        // The server refused the client (for its credentials, as a rule).
        Refused,
    };

    struct Answer {
        Outcome outcome = Outcome::Unreachable;
        // What happened, for Silent and Closed ("the X server took the connection but sent no answer
        // within 5 s"); the server's reason for a refusal.
        std::string detail;
        // For a refusal, the credentials shown: "the MIT-MAGIC-COOKIE-1 of /home/me/.Xauthority", or
        // "no credentials: /home/me/.Xauthority has none for this display".
        std::string credentials;
    };

    static Answer probe(const std::string& display, double seconds);
};

} // namespace shell
