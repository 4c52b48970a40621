#include "platform/shell/XDisplayProbe.h"

#include "platform/shell/XAuthority.h"

#include <xcb/xcb.h>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

namespace shell {

namespace {

using XProbeClock = std::chrono::steady_clock;

// The first byte of the server's answer to the connection setup.
constexpr std::uint8_t kXSetupFailed = 0;
constexpr std::uint8_t kXSetupSuccess = 1;
// The first TCP port of the X displays (display N listens on 6000 + N).
constexpr int kXTcpPortBase = 6000;
// The most of a refusal's reason that is kept.
constexpr std::size_t kXReasonLimit = 512;
// How often a local socket whose queue of connections is full is tried again.
constexpr auto kXFullQueueRetry = std::chrono::milliseconds(20);

// A socket closed when it goes out of scope.
class XProbeSocket {
public:
    XProbeSocket() = default;
    explicit XProbeSocket(int fd) : m_fd(fd) {}
    ~XProbeSocket() {
        if (m_fd >= 0) ::close(m_fd);
    }
    XProbeSocket(XProbeSocket&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    XProbeSocket& operator=(XProbeSocket&& other) noexcept {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int fd() const { return m_fd; }

private:
    int m_fd = -1;
};

// A connection attempt: the socket when connected; `timedOut` when the time ran out first.
struct XProbeConnection {
    XProbeSocket socket;
    bool timedOut = false;
};

int xProbeMillisecondsLeft(XProbeClock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - XProbeClock::now()).count();
    return static_cast<int>(std::clamp<long long>(left + 1, 0, 60'000));
}

// Waits until `fd` is ready for `events`; false when the deadline passed first.
bool awaitXSocket(int fd, short events, XProbeClock::time_point deadline) {
    for (;;) {
        pollfd waited{fd, events, 0};
        const int ready = ::poll(&waited, 1, xProbeMillisecondsLeft(deadline));
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

// Connects to the local socket at `address` (an abstract name when it starts with a NUL byte).
XProbeConnection connectXLocal(const std::string& address, XProbeClock::time_point deadline) {
    XProbeConnection result;
    sockaddr_un socketAddress{};
    socketAddress.sun_family = AF_UNIX;
    if (address.size() >= sizeof socketAddress.sun_path) return result;
    std::memcpy(socketAddress.sun_path, address.data(), address.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + address.size() +
                                               (address.front() == '\0' ? 0 : 1));
    XProbeSocket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.fd() < 0) return result;
    for (;;) {
        if (::connect(socket.fd(), reinterpret_cast<sockaddr*>(&socketAddress), length) == 0) {
            result.socket = std::move(socket);
            return result;
        }
        if (errno == EINTR) continue;
        // A server that does not accept (a stopped one) fills its queue of connections.
        if (errno != EAGAIN) return result;
        if (XProbeClock::now() >= deadline) {
            result.timedOut = true;
            return result;
        }
        std::this_thread::sleep_for(kXFullQueueRetry);
    }
}

// Connects to `host` on `port` by TCP, trying each of its addresses.
XProbeConnection connectXTcp(const std::string& host, int port, XProbeClock::time_point deadline) {
    XProbeConnection result;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return result;
    std::unique_ptr<addrinfo, void (*)(addrinfo*)> addresses(found, ::freeaddrinfo);
    for (const addrinfo* a = found; a; a = a->ai_next) {
        XProbeSocket socket(
            ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol));
        if (socket.fd() < 0) continue;
        if (::connect(socket.fd(), a->ai_addr, a->ai_addrlen) != 0) {
            if (errno != EINPROGRESS) continue;
            if (!awaitXSocket(socket.fd(), POLLOUT, deadline)) {
                result.timedOut = true;
                return result;
            }
            int error = 0;
            socklen_t size = sizeof error;
            if (::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) continue;
        }
        result.socket = std::move(socket);
        return result;
    }
    return result;
}

// Connects as XCB does: a host (other than "unix") by TCP; otherwise the display's local socket, its
// abstract name first, then TCP on this machine.
XProbeConnection connectXDisplay(const std::string& host, int number, XProbeClock::time_point deadline) {
    const int port = kXTcpPortBase + number;
    if (!host.empty() && host != "unix") return connectXTcp(host, port, deadline);
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    for (const std::string& address : {std::string(1, '\0') + path, path}) {
        XProbeConnection connection = connectXLocal(address, deadline);
        if (connection.socket.fd() >= 0 || connection.timedOut) return connection;
    }
    if (host.empty()) return connectXTcp("localhost", port, deadline);
    return {};
}

void appendXPadded(std::string& request, const std::string& field) {
    request += field;
    request.append((4 - field.size() % 4) % 4, '\0');
}

void putXCard16(std::string& request, std::size_t offset, std::size_t value) {
    const auto card = static_cast<std::uint16_t>(value);
    std::memcpy(request.data() + offset, &card, sizeof card);
}

// The connection setup of protocol 11.0 in this machine's byte order, with `credentials`.
std::string xSetupRequest(const std::optional<XAuthority::Credentials>& credentials) {
    std::string request(12, '\0');
    request[0] = std::endian::native == std::endian::little ? 'l' : 'B';
    putXCard16(request, 2, 11);
    putXCard16(request, 4, 0);
    if (credentials) {
        putXCard16(request, 6, credentials->name.size());
        putXCard16(request, 8, credentials->data.size());
        appendXPadded(request, credentials->name);
        appendXPadded(request, credentials->data);
    }
    return request;
}

bool sendXRequest(int fd, const std::string& bytes, XProbeClock::time_point deadline) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // A server that closed the connection must not end the process with SIGPIPE.
        const ssize_t done = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (done > 0) {
            sent += static_cast<std::size_t>(done);
        } else if (done < 0 && errno != EINTR && (errno != EAGAIN || !awaitXSocket(fd, POLLOUT, deadline))) {
            return false;
        }
    }
    return true;
}

enum class XProbeRead { Done, Closed, TimedOut };

XProbeRead receiveXBytes(int fd, std::vector<std::uint8_t>& bytes, XProbeClock::time_point deadline) {
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t done = ::recv(fd, bytes.data() + got, bytes.size() - got, 0);
        if (done > 0) {
            got += static_cast<std::size_t>(done);
        } else if (done == 0) {
            return XProbeRead::Closed;
        } else if (errno != EINTR && errno != EAGAIN) {
            return XProbeRead::Closed;
        } else if (errno == EAGAIN && !awaitXSocket(fd, POLLIN, deadline)) {
            return XProbeRead::TimedOut;
        }
    }
    return XProbeRead::Done;
}

std::uint16_t xCard16At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::uint16_t card = 0;
    std::memcpy(&card, bytes.data() + offset, sizeof card);
    return card;
}

// The reason that follows a refusal's header: `length` bytes of text (for Failed, its own length
// field; for Authenticate, up to the first NUL of the additional data), its end trimmed and anything
// that is not printable replaced, as it is shown on a terminal.
std::string xRefusalReason(int fd, const std::vector<std::uint8_t>& header,
                           XProbeClock::time_point deadline) {
    std::vector<std::uint8_t> extra(std::min<std::size_t>(xCard16At(header, 6) * 4u, kXReasonLimit));
    if (receiveXBytes(fd, extra, deadline) != XProbeRead::Done) return "";
    std::size_t length = header[0] == kXSetupFailed
                             ? std::min<std::size_t>(header[1], extra.size())
                             : std::find(extra.begin(), extra.end(), 0) - extra.begin();
    std::string reason(extra.begin(), extra.begin() + static_cast<std::ptrdiff_t>(length));
    while (!reason.empty() && static_cast<unsigned char>(reason.back()) <= ' ')
        reason.pop_back();
    for (char& c : reason)
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) c = '?';
    return reason;
}

std::string xProbeSecondsText(double seconds) {
    std::ostringstream text;
    text << seconds << " s";
    return text.str();
}

std::string xCredentialsShown(const std::optional<XAuthority::Credentials>& credentials) {
    const std::string file = XAuthority::fileName();
    if (credentials) return "the " + credentials->name + " of " + file;
    return "no credentials: " + file + " has none for this display";
}

} // namespace

XDisplayProbe::Answer XDisplayProbe::probe(const std::string& display, double seconds) {
    const auto deadline = XProbeClock::now() + std::chrono::duration_cast<XProbeClock::duration>(
                                                   std::chrono::duration<double>(seconds));
    Answer answer;
    char* hostName = nullptr;
    int number = 0;
    if (xcb_parse_display(display.c_str(), &hostName, &number, nullptr) == 0) return answer;
    const std::string host = hostName;
    std::free(hostName);

    XProbeConnection connection = connectXDisplay(host, number, deadline);
    if (connection.timedOut) {
        answer.outcome = Outcome::Silent;
        answer.detail = "no connection within " + xProbeSecondsText(seconds);
        return answer;
    }
    const int fd = connection.socket.fd();
    if (fd < 0) return answer;

    const auto credentials = XAuthority::credentialsFor(fd, number);
    std::vector<std::uint8_t> header(8);
    XProbeRead read = sendXRequest(fd, xSetupRequest(credentials), deadline)
                          ? receiveXBytes(fd, header, deadline)
                          : XProbeRead::Closed;
    if (read == XProbeRead::TimedOut) {
        answer.outcome = Outcome::Silent;
        answer.detail =
            "the X server took the connection but sent no answer within " + xProbeSecondsText(seconds);
    } else if (read == XProbeRead::Closed) {
        answer.outcome = Outcome::Closed;
        answer.detail = "the X server closed the connection without an answer";
    } else if (header[0] == kXSetupSuccess) {
        answer.outcome = Outcome::Accepted;
    } else {
        answer.outcome = Outcome::Refused;
        answer.detail = xRefusalReason(fd, header, deadline);
        answer.credentials = xCredentialsShown(credentials);
    }
    return answer;
}

} // namespace shell
