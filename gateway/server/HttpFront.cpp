#include "gateway/server/HttpFront.h"

#include "gateway/server/FramedRequest.h"
#include "gateway/server/ReplyWriter.h"
#include "gateway/server/RequestBudget.h"
#include "gateway/server/ServerConnection.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gateway {

namespace {

constexpr auto kFrontSweepInterval = std::chrono::milliseconds(100);
// After running out of descriptors, accepting waits this long before it tries again.
constexpr auto kFrontAcceptPause = std::chrono::milliseconds(100);
// Free memory goes back to the system once the server has been quiet this long.
constexpr auto kFrontQuietBeforeTrim = std::chrono::seconds(1);
// What one readiness of a connection reads at most, so that one client cannot keep the front to itself:
// more than a request of the application, and what a client sends after it (pipelined) is left for the
// worker to read.
constexpr size_t kFrontReadPerTurn = 64 << 10;
constexpr int kFrontEvents = 256;
// How many of the connections that would give way a new one looks at for one to take the place of.
constexpr int kFrontRoomLooks = 16;
// A connection accepted (or answered) this recently may have its first bytes on their way: it keeps its
// place against a request being read.
constexpr auto kFrontFreshGrace = std::chrono::seconds(1);
const char* const kFrontBusyText = "too many request bodies arriving; try again later\n";
const char* const kFrontFullText = "too many connections\n";

std::string frontShortAnswer(int status, const std::string& text) {
    return "HTTP/1.1 " + std::to_string(status) + " " + ReplyWriter::reasonPhrase(status) +
           "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + std::to_string(text.size()) +
           "\r\nConnection: close\r\n\r\n" + text;
}

} // namespace

HttpFront::HttpFront(int listening, SSL_CTX* tls, FrontLimits limits, Handover handover)
    : m_listening(listening), m_tls(tls), m_limits(limits), m_handover(std::move(handover)),
      m_tally(std::make_shared<ConnectionTally>()),
      m_budget(std::make_shared<RequestBudget>(m_limits.maxHeldBodyBytes)), m_order(kFrontFreshGrace) {}

HttpFront::~HttpFront() {
    stop();
    if (m_epoll >= 0) ::close(m_epoll);
    if (m_wake >= 0) ::close(m_wake);
    ::close(m_listening);
}

size_t HttpFront::openConnections() const {
    return m_tally->open;
}

bool HttpFront::start(std::string* error) {
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    m_wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    const int flags = ::fcntl(m_listening, F_GETFL);
    epoll_event listening{EPOLLIN, {.fd = m_listening}};
    epoll_event wake{EPOLLIN, {.fd = m_wake}};
    if (m_epoll < 0 || m_wake < 0 || flags < 0 || ::fcntl(m_listening, F_SETFL, flags | O_NONBLOCK) != 0 ||
        ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_listening, &listening) != 0 ||
        ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &wake) != 0) {
        if (error) *error = std::string("goldgw: cannot watch connections: ") + std::strerror(errno);
        return false;
    }
    m_thread = std::thread([this] { run(); });
    return true;
}

void HttpFront::stop() {
    {
        std::lock_guard lock(m_mutex);
        if (!m_thread.joinable() || m_stopping) return;
        m_stopping = true;
    }
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
    m_thread.join();
}

void HttpFront::wait() {
    std::unique_lock lock(m_mutex);
    m_stoppedChanged.wait(lock, [this] { return m_stopped; });
}

void HttpFront::giveBack(std::shared_ptr<ServerConnection> connection) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stopped || m_stopping) return; // closed as it goes
        m_returned.push_back(std::move(connection));
    }
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
}

void HttpFront::run() {
    epoll_event events[kFrontEvents];
    Clock::time_point lastSweep = Clock::now();
    for (;;) {
        const int ready =
            ::epoll_wait(m_epoll, events, kFrontEvents, static_cast<int>(kFrontSweepInterval.count()));
        for (int i = 0; i < ready; ++i) {
            const int fd = events[i].data.fd;
            if (fd == m_listening) {
                acceptAll();
            } else if (fd == m_wake) {
                uint64_t count = 0;
                [[maybe_unused]] const ssize_t read = ::read(m_wake, &count, sizeof count);
            } else if (auto it = m_connections.find(fd); it != m_connections.end()) {
                readFrom(std::shared_ptr<ServerConnection>(it->second));
            }
        }
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) break;
        }
        takeBackReturned();
        const Clock::time_point now = Clock::now();
        if (now - lastSweep >= kFrontSweepInterval) {
            sweep(now);
            lastSweep = now;
        }
    }
    std::vector<std::shared_ptr<ServerConnection>> returned;
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        returned.swap(m_returned);
    }
    m_connections.clear(); // closes them
    if (m_trimmer.joinable()) m_trimmer.join();
    m_stoppedChanged.notify_all();
}

void HttpFront::acceptAll() {
    for (;;) {
        const int fd = ::accept4(m_listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                // Out of descriptors or memory: the connections wait in the backlog meanwhile.
                ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, m_listening, nullptr);
                m_acceptWatched = false;
                m_acceptPausedUntil = Clock::now() + kFrontAcceptPause;
            }
            return;
        }
        if (m_tally->open >= m_limits.maxConnections && !makeRoom()) {
            refuse(fd, 503, m_tls ? "" : kFrontFullText);
            continue;
        }
        const int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        noteActivity();
        auto connection =
            std::make_shared<ServerConnection>(fd, m_tls, m_limits.maxBodyBytes, m_tally, m_budget);
        m_connections.emplace(fd, connection);
        watch(connection);
        m_order.awaiting(fd, connection->waitingSince);
    }
}

void HttpFront::readFrom(const std::shared_ptr<ServerConnection>& connection) {
    ServerConnection& client = *connection;
    const ServerConnection::Receive received = client.receive(kFrontReadPerTurn);
    RequestReader& reader = client.reader();
    if (!client.requestStarted && (!client.input().empty() || reader.started())) {
        client.requestStarted = true;
        client.requestSince = Clock::now();
        m_order.reading(client.fd(), client.requestSince);
    }
    RequestReader::Status status = reader.read(client.input());
    // The bodies being read hold the whole budget: the one begun longest ago gives way to this one.
    while (status == RequestReader::Status::Busy && makeBodyRoom(client))
        status = reader.read(client.input());
    if (client.input().empty()) std::string().swap(client.input()); // no room kept while it waits
    if (status != RequestReader::Status::Busy && reader.takeContinueWanted())
        client.send("HTTP/1.1 100 Continue\r\n\r\n", std::chrono::milliseconds(0));
    switch (status) {
    case RequestReader::Status::Ready: {
        FramedRequest request = reader.take();
        client.requestStarted = false;
        std::shared_ptr<ServerConnection> handed = connection;
        forget(client.fd());
        noteActivity();
        m_handover(std::move(handed), std::move(request));
        return;
    }
    case RequestReader::Status::HeadTooLarge:
        return refuse(client.fd(), 431,
                      "request header lines longer than " + std::to_string(RequestReader::kMaxHeadBytes) +
                          " bytes\n");
    case RequestReader::Status::TargetTooLong:
        return refuse(client.fd(), 414,
                      "request line longer than " + std::to_string(RequestHead::kMaxLineBytes) + " bytes\n");
    case RequestReader::Status::BodyTooLarge:
        return refuse(client.fd(), 413, bodyTooLargeText(m_limits.maxBodyBytes));
    case RequestReader::Status::Malformed:
        return refuse(client.fd(), 400, "malformed request\n");
    case RequestReader::Status::Busy:
        return refuse(client.fd(), 503, kFrontBusyText);
    case RequestReader::Status::NeedMore:
        if (reader.heldBytes() > 0) m_order.holdingBody(client.fd());
        break;
    }
    if (received == ServerConnection::Receive::Closed) return forget(client.fd());
    const bool wantsWrite = received == ServerConnection::Receive::WantsWrite;
    if (wantsWrite != client.watchingWrites) {
        client.watchingWrites = wantsWrite;
        epoll_event event{EPOLLIN | EPOLLRDHUP | (wantsWrite ? EPOLLOUT : 0u), {.fd = client.fd()}};
        ::epoll_ctl(m_epoll, EPOLL_CTL_MOD, client.fd(), &event);
    }
}

void HttpFront::takeBackReturned() {
    std::vector<std::shared_ptr<ServerConnection>> returned;
    {
        std::lock_guard lock(m_mutex);
        returned.swap(m_returned);
    }
    for (std::shared_ptr<ServerConnection>& connection : returned) {
        connection->waitingSince = Clock::now();
        connection->requestStarted = false;
        connection->watchingWrites = false;
        m_connections.emplace(connection->fd(), connection);
        watch(connection);
        m_order.awaiting(connection->fd(), connection->waitingSince);
        readFrom(connection); // what came with the last request, or arrived meanwhile
    }
}

void HttpFront::sweep(Clock::time_point now) {
    std::vector<int> idle, late;
    for (const auto& [fd, connection] : m_connections) {
        if (connection->requestStarted && now - connection->requestSince > m_limits.requestDeadline)
            late.push_back(fd);
        else if (!connection->requestStarted && now - connection->waitingSince > m_limits.idle)
            idle.push_back(fd);
    }
    // Bytes that have arrived are read before a connection is taken for silent or late: the front may
    // have been slow to read them, not the client to send them.
    for (const int fd : idle)
        if (m_connections.count(fd) && !readArrived(fd)) forget(fd);
    for (const int fd : late) {
        if (!m_connections.count(fd)) continue;
        readArrived(fd);
        auto it = m_connections.find(fd);
        if (it != m_connections.end() && it->second->requestStarted &&
            now - it->second->requestSince > m_limits.requestDeadline)
            refuse(fd, 408,
                   "the request did not arrive whole within " +
                       std::to_string(m_limits.requestDeadline.count()) + " ms\n");
    }
    if (!m_acceptWatched && now >= m_acceptPausedUntil) {
        epoll_event listening{EPOLLIN, {.fd = m_listening}};
        m_acceptWatched = ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_listening, &listening) == 0;
    }
    giveMemoryBack(now);
}

void HttpFront::watch(const std::shared_ptr<ServerConnection>& connection) {
    epoll_event event{EPOLLIN | EPOLLRDHUP, {.fd = connection->fd()}};
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, connection->fd(), &event);
}

void HttpFront::forget(int fd) {
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
    m_order.remove(fd);
    m_connections.erase(fd);
}

bool HttpFront::readArrived(int fd) {
    auto it = m_connections.find(fd);
    char byte = 0;
    if (it == m_connections.end() || ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0) return false;
    readFrom(std::shared_ptr<ServerConnection>(it->second));
    return true;
}

bool HttpFront::makeRoom() {
    // A connection whose bytes have arrived but not yet been read is read first: they may end its
    // request, or begin one, and the next that would give way is looked at (a few at most, so that
    // accepting stays quick).
    const Clock::time_point now = Clock::now();
    for (int looked = 0; looked < kFrontRoomLooks; ++looked) {
        const int fd = m_order.placeGiver(now);
        if (fd < 0) return false;
        if (readArrived(fd)) {
            if (m_tally->open < m_limits.maxConnections) return true;
            if (m_order.placeGiver(now) != fd) continue;
        }
        // Closed: the front holds the only reference. A request being read is told why, if it can be
        // without waiting.
        if (m_connections.at(fd)->requestStarted)
            refuse(fd, 503, kFrontFullText);
        else
            forget(fd);
        return true;
    }
    return false;
}

bool HttpFront::makeBodyRoom(const ServerConnection& reading) {
    const int fd = m_order.bodyGiver();
    if (fd < 0 || fd == reading.fd()) return false;
    refuse(fd, 503, kFrontBusyText);
    return true;
}

void HttpFront::refuse(int fd, int status, const std::string& text) {
    auto it = m_connections.find(fd);
    if (it == m_connections.end()) {
        // Not yet a connection of ours: a plain answer on the bare socket, if it takes it at once.
        const std::string answer = frontShortAnswer(status, text);
        if (!text.empty()) ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        ServerConnection::closeSocket(fd);
        return;
    }
    it->second->send(frontShortAnswer(status, text), std::chrono::milliseconds(0));
    forget(fd);
}

void HttpFront::noteActivity() {
    m_busySinceTrim = true;
    m_lastActivity = Clock::now();
}

void HttpFront::giveMemoryBack(Clock::time_point now) {
    // Each worker's requests leave free memory in its allocator arena (and requests of a megabyte, or of
    // many thousand values, leave megabytes); the allocator keeps it for later requests and gives back
    // only what lies at the top of its heaps. Once the server is quiet it is handed back, all of it.
    if (const size_t seen = m_tally->closed + m_tally->answered; seen != m_seen) {
        m_seen = seen;
        noteActivity();
    }
    if (!m_busySinceTrim || now - m_lastActivity < kFrontQuietBeforeTrim || m_trimming) return;
    m_busySinceTrim = false;
    if (m_trimmer.joinable()) m_trimmer.join();
    m_trimming = true;
    m_trimmer = std::thread([this] {
        ::malloc_trim(0);
        m_trimming = false;
    });
}

std::string bodyTooLargeText(size_t maxBodyBytes) {
    return "request body larger than " + std::to_string(maxBodyBytes) + " bytes";
}

} // namespace gateway
