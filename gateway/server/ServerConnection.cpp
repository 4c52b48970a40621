/*
 * Moves bytes between one client socket, plain or TLS, and a request reader, and writes answers
 * back. Received bytes go straight into a body being read by its length where possible, else into
 * an input buffer, from which nextRequest() has the reader cut whole requests. The object owns the
 * socket and the TLS session until it is destroyed, and both ends of its life are counted in the
 * shared tally. Receiving ends when the non-blocking socket has nothing more, while sending and
 * lingering wait in poll().
 */
#include "gateway/server/ServerConnection.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <cerrno>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace gateway {

namespace {

// The numeric address of a connection's client, "" when it cannot be told.
std::string connectionPeerAddress(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    char text[NI_MAXHOST] = "";
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, text, sizeof text, nullptr, 0,
                      NI_NUMERICHOST) != 0)
        return "";
    return text;
}

constexpr size_t kConnectionReadChunk = 64 << 10;

} // namespace

ServerConnection::ServerConnection(int fd, SSL_CTX* tls, size_t maxBodyBytes,
                                   std::shared_ptr<ConnectionTally> tally,
                                   std::shared_ptr<RequestBudget> budget)
    : m_fd(fd), m_tally(std::move(tally)), m_reader(maxBodyBytes, std::move(budget)),
      m_peerAddress(connectionPeerAddress(fd)) {
    ++m_tally->open;
    if (tls) {
        m_ssl = SSL_new(tls);
        SSL_set_fd(m_ssl, fd);
        // No handshake happens here: the first SSL_read or SSL_write carries it out, so a slow
        // client does not hold up the constructor.
        SSL_set_accept_state(m_ssl);
    }
}

ServerConnection::~ServerConnection() {
    if (m_ssl) {
        SSL_shutdown(m_ssl); // one try, without waiting for the client's answer
        SSL_free(m_ssl);
    }
    // SSL_set_fd leaves the descriptor open when the session is freed, so it is closed here, after
    // the TLS goodbye has gone out.
    closeSocket(m_fd);
    --m_tally->open;
    ++m_tally->closed;
}

void ServerConnection::closeSocket(int fd) {
    ::shutdown(fd, SHUT_WR);
    char unread[4096];
    // At most 16 reads of 4096 bytes, 64 KiB in all, so a client that keeps sending cannot hold
    // the thread here.
    for (int reads = 0; reads < 16 && ::recv(fd, unread, sizeof unread, MSG_DONTWAIT) > 0; ++reads) {
    }
    ::close(fd);
}

ServerConnection::Receive ServerConnection::receive(size_t most) {
    // Read into a buffer of the stack, so that the input takes only the room of what arrived.
    char buffer[kConnectionReadChunk];
    // The bound is tested before a read, not within it: with `most` at 65536 and 65535 received,
    // one more full read may follow.
    for (size_t received = 0; received < most;) {
        ssize_t length = 0;
        int sslError = SSL_ERROR_NONE;
        if (m_ssl) {
            // SSL_get_error also looks at the thread's error queue, where an entry left by another
            // connection would pass for a failure of this one.
            ERR_clear_error();
            length = SSL_read(m_ssl, buffer, static_cast<int>(sizeof buffer));
            if (length <= 0) sslError = SSL_get_error(m_ssl, static_cast<int>(length));
        } else {
            length = ::recv(m_fd, buffer, sizeof buffer, 0);
        }
        if (length > 0) {
            std::string_view piece(buffer, static_cast<size_t>(length));
            // Bytes already in the input come earlier in the stream, so the shortcut is for an
            // empty input. With 100 body bytes to come, a piece of 150 gives 100 to the body and
            // 50 to the input.
            if (m_input.empty()) piece.remove_prefix(m_reader.readBodyPiece(piece));
            m_input.append(piece);
            received += static_cast<size_t>(length);
            continue;
        }
        if (m_ssl) {
            if (sslError == SSL_ERROR_WANT_READ) return Receive::Open;
            if (sslError == SSL_ERROR_WANT_WRITE) return Receive::WantsWrite;
            return Receive::Closed;
        }
        if (length < 0 && errno == EINTR) continue;
        if (length < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Receive::Open;
        return Receive::Closed;
    }
    return Receive::Open;
}

bool ServerConnection::send(std::string_view data, std::chrono::milliseconds timeout) {
    while (!data.empty()) {
        ssize_t length = 0;
        short waitFor = POLLOUT;
        if (m_ssl) {
            ERR_clear_error();
            // The length must fit an int. After a wait the same data and length are passed again,
            // as OpenSSL requires of a repeated write.
            length = SSL_write(m_ssl, data.data(), static_cast<int>(std::min<size_t>(data.size(), 1 << 30)));
            if (length <= 0) {
                const int error = SSL_get_error(m_ssl, static_cast<int>(length));
                if (error == SSL_ERROR_WANT_READ)
                    waitFor = POLLIN;
                else if (error != SSL_ERROR_WANT_WRITE)
                    return false;
            }
        } else {
            length = ::send(m_fd, data.data(), data.size(), MSG_NOSIGNAL);
            if (length < 0 && errno == EINTR) continue;
            if (length < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
        }
        if (length > 0) {
            data.remove_prefix(static_cast<size_t>(length));
            continue;
        }
        // The time-out starts anew at each wait, so a slow but steady client may take longer in
        // all.
        if (!this->waitFor(waitFor, timeout)) return false;
    }
    return true;
}

bool ServerConnection::nextRequest(std::chrono::milliseconds linger, FramedRequest& request) {
    const Clock::time_point deadline = Clock::now() + linger;
    Receive received = Receive::Open;
    for (;;) {
        // Reading comes before waiting, since the input may already hold a whole request sent
        // behind the last one.
        const RequestReader::Status status = m_reader.read(m_input);
        if (status == RequestReader::Status::Ready) {
            request = m_reader.take();
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (status != RequestReader::Status::NeedMore || received != Receive::Open || left.count() <= 0)
            return false;
        // Bytes already decrypted inside OpenSSL do not make the socket readable, so poll() could
        // wait in vain for them.
        const bool buffered = m_ssl && SSL_pending(m_ssl) > 0;
        if (!buffered && !waitFor(POLLIN, left)) return false;
        received = receive(kConnectionReadChunk);
    }
}

bool ServerConnection::waitFor(short events, std::chrono::milliseconds timeout) const {
    pollfd entry{m_fd, events, 0};
    int ready = 0;
    do {
        ready = ::poll(&entry, 1, static_cast<int>(timeout.count()));
    } while (ready < 0 && errno == EINTR);
    // A hang-up counts as ready, so that the following read or write meets the end itself.
    return ready > 0 && (entry.revents & (events | POLLHUP | POLLERR)) != 0 && !(entry.revents & POLLERR);
}

} // namespace gateway
