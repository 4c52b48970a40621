#pragma once

#include "gateway/server/GiveWayOrder.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

using SSL_CTX = struct ssl_ctx_st;

namespace gateway {

class RequestBudget;
class ServerConnection;
struct ConnectionTally;
struct FramedRequest;

// The text of the answer 413 to a body longer than `maxBodyBytes`.
std::string bodyTooLargeText(size_t maxBodyBytes);

// How long a client may take, and how many it may be.
struct FrontLimits {
    std::chrono::milliseconds idle{2000};             // for the first byte of a request (kept-alive too)
    std::chrono::milliseconds requestDeadline{10000}; // from its first byte for the whole request
    size_t maxConnections = 4096;        // open at once; beyond, one gives way (GiveWayOrder), or 503
    size_t maxBodyBytes = 1 << 20;       // longer bodies are refused (413)
    size_t maxHeldBodyBytes = 256 << 20; // of bodies not yet whole, all together; beyond, one gives way (503)
};

// The server's front: one thread that accepts connections and reads each request whole, however slowly
// it comes, without holding a worker; a worker gets a connection only with a whole request to answer.
// After its answer the worker answers the next request too when that arrives whole at once (as from a
// client that sends one request after the other), and otherwise gives the kept-alive connection back
// to wait here. A request whose bytes do not all arrive within the deadline is answered 408 and its
// connection closed; a connection that sends nothing for the idle time is closed (bytes that have
// arrived are read first: a late front is no silent client). When every place is taken, a connection
// gives its place to a new one, in the order `GiveWayOrder` keeps: the one that has waited longest for a
// request's first byte, else the one whose request began longest ago (answered 503); only when there is
// none is the new one refused (503). When the bodies being read hold the whole budget, the one whose
// request began longest ago gives way (503) to the one that needs room. Once the server has been quiet
// for a second after requests, the memory the allocator keeps free is given back to the system.
class HttpFront {
public:
    // A whole request read on `connection`, for a worker to answer.
    using Handover = std::function<void(std::shared_ptr<ServerConnection> connection, FramedRequest request)>;

    // Serves the listening socket `listening` (taken: closed when the front stops), with `tls` (not taken)
    // when set.
    HttpFront(int listening, SSL_CTX* tls, FrontLimits limits, Handover handover);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    bool start(std::string* error);
    // Stops accepting and closes every connection it holds; those being answered close when given back.
    void stop();
    // Blocks until stop().
    void wait();

    // A worker's connection after an answer, kept alive: it waits here for its next request.
    void giveBack(std::shared_ptr<ServerConnection> connection);

    // The connections open now, wherever they are.
    size_t openConnections() const;

private:
    using Clock = std::chrono::steady_clock;

    void run();
    void acceptAll();
    void readFrom(const std::shared_ptr<ServerConnection>& connection);
    void takeBackReturned();
    void sweep(Clock::time_point now);
    void watch(const std::shared_ptr<ServerConnection>& connection);
    void forget(int fd);
    // Reads what has arrived on the connection `fd` and not yet been read; false when nothing has.
    bool readArrived(int fd);
    // Closes the connection that gives its place to a new one; false when there is none.
    bool makeRoom();
    // Refuses the body being read that began longest ago, unless it is the one `reading` reads; false
    // when there is none to refuse.
    bool makeBodyRoom(const ServerConnection& reading);
    // Answers with a short text of its own and closes the connection.
    void refuse(int fd, int status, const std::string& text);
    void noteActivity();
    void giveMemoryBack(Clock::time_point now);

    const int m_listening;
    SSL_CTX* const m_tls;
    const FrontLimits m_limits;
    const Handover m_handover;
    int m_epoll = -1;
    int m_wake = -1; // an eventfd: a connection given back, or stop
    std::thread m_thread;
    std::shared_ptr<ConnectionTally> m_tally;
    std::shared_ptr<RequestBudget> m_budget;
    std::unordered_map<int, std::shared_ptr<ServerConnection>> m_connections; // the front thread's own
    GiveWayOrder m_order; // of the connections in m_connections

    std::mutex m_mutex; // guards the members below
    std::vector<std::shared_ptr<ServerConnection>> m_returned;
    bool m_stopping = false;
    bool m_stopped = false;
    std::condition_variable m_stoppedChanged;

    Clock::time_point m_acceptPausedUntil{};
    bool m_acceptWatched = true;
    // Requests and connections since the memory was last given back, and when the last came or went.
    bool m_busySinceTrim = false;
    size_t m_seen = 0; // connections closed and requests answered when it last looked
    Clock::time_point m_lastActivity = Clock::now();
    std::thread m_trimmer; // gives the memory back without holding up the front
    std::atomic<bool> m_trimming{false};
};

} // namespace gateway
