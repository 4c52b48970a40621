#pragma once

#include "gateway/server/RequestReader.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

using SSL = struct ssl_st;
using SSL_CTX = struct ssl_ctx_st;

namespace gateway {

// How many connections are open, how many have closed and how many requests have been answered since
// the server started.
struct ConnectionTally {
    std::atomic<size_t> open{0};
    std::atomic<size_t> closed{0};
    std::atomic<size_t> answered{0};
};

// One accepted client connection (plain or TLS) and what has arrived on it. The server's front reads
// requests on it without waiting; a worker then writes the answer, waiting up to a write time-out when
// the client reads slowly. One thread at a time owns it.
class ServerConnection {
public:
    using Clock = std::chrono::steady_clock;

    // Takes `fd` (non-blocking) and, with `tls`, speaks TLS on it as the server side; counted in `tally`
    // until it is destroyed. The bodies read on it count in `budget`.
    ServerConnection(int fd, SSL_CTX* tls, size_t maxBodyBytes, std::shared_ptr<ConnectionTally> tally,
                     std::shared_ptr<RequestBudget> budget);
    ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    enum class Receive {
        Open,       // nothing more has arrived for now
        WantsWrite, // TLS must send before it can read on: wait until the socket is writable
        Closed,     // the client closed its side, or the connection failed
    };
    // Appends to input() what has arrived, without waiting, up to `most` bytes.
    Receive receive(size_t most);
    // Writes all of `data`, waiting at most `timeout` each time the socket is full; false on failure.
    bool send(std::string_view data, std::chrono::milliseconds timeout);
    // After an answer: the next request into `request` when it is whole within `linger` (a client that
    // sends its next request at once is answered without a turn through the front). False when it is
    // not, or is refused: what arrived meanwhile stays for the front.
    bool nextRequest(std::chrono::milliseconds linger, FramedRequest& request);
    void noteAnswered() { ++m_tally->answered; }

    // Closes a socket after reading what the client has sent already: closing with bytes unread would
    // reset the connection, and the client might lose the answer written last.
    static void closeSocket(int fd);

    int fd() const { return m_fd; }
    std::string& input() { return m_input; }
    RequestReader& reader() { return m_reader; }
    // The client's numeric address ("127.0.0.1", "::1").
    const std::string& peerAddress() const { return m_peerAddress; }

    // Requests answered so far.
    size_t served = 0;
    // Since when it waits for a request (its first byte), and since when that request arrives.
    Clock::time_point waitingSince = Clock::now();
    Clock::time_point requestSince;
    bool requestStarted = false;
    // The front also waits for the socket to be writable (TLS has something to send first).
    bool watchingWrites = false;

private:
    // Waits until the socket is readable or writable as `events` asks; false after `timeout`.
    bool waitFor(short events, std::chrono::milliseconds timeout) const;

    const int m_fd;
    SSL* m_ssl = nullptr;
    std::shared_ptr<ConnectionTally> m_tally;
    std::string m_input;
    RequestReader m_reader;
    std::string m_peerAddress;
};

} // namespace gateway
