/*
 * Plays the server's side of an X11 connection setup on a loopback port, from a thread of its own.
 * The constructor listens and starts serve(), which waits for a client or for the stop event and
 * hands each client to answer() on that same thread, so clients are served one after another. What
 * tests read meanwhile crosses threads through the mutex or the atomic counter; m_held needs
 * neither, because the destructor joins the thread before touching it.
 */
#include "tests/support/xserver/FakeXServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace fixtures {

namespace {

constexpr int kFakeXPortBase = 6000;
// The longest a client is given to send its setup.
constexpr int kFakeXRequestMilliseconds = 5000;

// Appends count bytes to into, looping because recv may return fewer. The timeout starts anew for
// each wait. On timeout, error or a closed peer it returns false and into keeps its enlarged size.
bool readFakeXBytes(int fd, std::string& into, std::size_t count) {
    const std::size_t start = into.size();
    into.resize(start + count);
    std::size_t got = 0;
    while (got < count) {
        pollfd waited{fd, POLLIN, 0};
        if (::poll(&waited, 1, kFakeXRequestMilliseconds) <= 0) return false;
        const ssize_t done = ::recv(fd, into.data() + start + got, count - got, 0);
        if (done <= 0) return false;
        got += static_cast<std::size_t>(done);
    }
    return true;
}

// Reads in the host's byte order, which suits a client on the same machine; the caller must have
// read offset + 2 bytes already.
std::uint16_t fakeXCard16(const std::string& bytes, std::size_t offset) {
    std::uint16_t card = 0;
    std::memcpy(&card, bytes.data() + offset, sizeof card);
    return card;
}

// Rounds up to a multiple of four: 5 gives 8, 4 stays 4, 0 stays 0.
std::size_t fakeXPadded(std::size_t length) {
    return (length + 3) / 4 * 4;
}

// A setup answer of `status` whose additional data is `text`, padded; the reason's length in the
// second byte for Failed.
std::string fakeXAnswer(std::uint8_t status, const std::string& text) {
    std::string answer(8, '\0');
    answer[0] = static_cast<char>(status);
    if (status == 0) answer[1] = static_cast<char>(text.size());
    const std::uint16_t major = 11;
    std::memcpy(answer.data() + 2, &major, sizeof major);
    // The length field counts four-byte words, padding included: 5 bytes of text give 2 words and
    // three zero bytes at the end.
    const auto words = static_cast<std::uint16_t>(fakeXPadded(text.size()) / 4);
    std::memcpy(answer.data() + 6, &words, sizeof words);
    answer += text;
    answer.append(fakeXPadded(text.size()) - text.size(), '\0');
    return answer;
}

} // namespace

FakeXServer::FakeXServer(Behaviour behaviour, std::string reason)
    : m_behaviour(behaviour), m_reason(std::move(reason)) {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    m_stop = ::eventfd(0, EFD_CLOEXEC);
    // The port stays zero, so bind lets the kernel pick a free one and getsockname reads it back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // A port the kernel chooses is above 6000: its display number is the port less 6000.
    if (m_listener < 0 || m_stop < 0 ||
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(m_listener, 16) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ntohs(address.sin_port) <= kFakeXPortBase)
        return;
    // Set only once listening has succeeded, so a failure leaves -1. Port 40123 would give display
    // 34123.
    m_number = ntohs(address.sin_port) - kFakeXPortBase;
    m_thread = std::thread([this] { serve(); });
}

FakeXServer::~FakeXServer() {
    // The write wakes the endless poll in serve(); the join must precede the closing, since the
    // thread uses these descriptors.
    if (m_thread.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] ssize_t written = ::write(m_stop, &one, sizeof one);
        m_thread.join();
    }
    for (int fd : m_held)
        ::close(fd);
    for (int fd : {m_listener, m_stop})
        if (fd >= 0) ::close(fd);
}

std::string FakeXServer::display() const {
    return "127.0.0.1:" + std::to_string(m_number);
}

std::string FakeXServer::lastCredentialsName() const {
    std::lock_guard lock(m_mutex);
    return m_credentialsName;
}

std::string FakeXServer::lastCredentialsData() const {
    std::lock_guard lock(m_mutex);
    return m_credentialsData;
}

void FakeXServer::serve() {
    for (;;) {
        pollfd waited[2] = {{m_listener, POLLIN, 0}, {m_stop, POLLIN, 0}};
        if (::poll(waited, 2, -1) < 0) continue;
        if (waited[1].revents != 0) return;
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        ++m_connections;
        answer(client);
    }
}

void FakeXServer::answer(int client) {
    // The open descriptor keeps the client waiting; closing it here would end the connection
    // instead.
    if (m_behaviour == Behaviour::Silent) {
        m_held.push_back(client);
        return;
    }
    std::string request;
    // The fixed 12 bytes must come first, because they hold the lengths of the name and data that
    // follow. An 18-byte name and 16 bytes of data mean a second read of 20 + 16.
    if (m_behaviour != Behaviour::Closing && readFakeXBytes(client, request, 12) &&
        readFakeXBytes(client, request,
                       fakeXPadded(fakeXCard16(request, 6)) + fakeXPadded(fakeXCard16(request, 8)))) {
        {
            std::lock_guard lock(m_mutex);
            // Stored before the reply goes out, so a client that has its answer can already look
            // them up.
            m_credentialsName = request.substr(12, fakeXCard16(request, 6));
            m_credentialsData =
                request.substr(12 + fakeXPadded(fakeXCard16(request, 6)), fakeXCard16(request, 8));
        }
        const std::uint8_t status = m_behaviour == Behaviour::Accepting  ? 1
                                    : m_behaviour == Behaviour::Refusing ? 0
                                                                         : 2;
        const std::string reply = fakeXAnswer(status, status == 1 ? "" : m_reason);
        [[maybe_unused]] ssize_t sent = ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    }
    ::close(client);
}

} // namespace fixtures
