// One client holding many connections takes nothing that every client shares: not the connection
// places, not the budget of bodies being read, not the workers. Each attack runs at its full size, as
// the hostile client runs it, while a new client asks again and again and counts its answers.
#include "GatewayTestSupport.h"
#include "RawConnection.h"

#include "platform/security/EnvelopeSignature.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace gatewaytest {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A hostile client on a thread of its own: it keeps `connections` loopback connections open, opening
// another at once for each the server closes, and on each sends what its conduct says.
class HostileClient {
public:
    struct Conduct {
        std::string opening; // sent whole as the connection opens
        std::string trickle; // then one byte of it a second, round and round
        std::string stream;  // or all of it, as fast as the server reads it (its answers read and dropped)
    };

    HostileClient(int port, size_t connections, Conduct conduct)
        : m_port(port), m_connections(connections), m_conduct(std::move(conduct)),
          m_thread([this] { run(); }) {}
    ~HostileClient() {
        m_stopping = true;
        m_thread.join();
    }
    HostileClient(const HostileClient&) = delete;
    HostileClient& operator=(const HostileClient&) = delete;

    // Whether it holds all its connections within `wait`.
    bool holdsAllWithin(std::chrono::milliseconds wait) const { return reachesWithin(m_held, wait); }
    // Whether each of its connections has had an answer within `wait` (all in the server's hands).
    bool answeredOnAllWithin(std::chrono::milliseconds wait) const { return reachesWithin(m_answered, wait); }
    size_t held() const { return m_held; }
    long opened() const { return m_opened; }

private:
    bool reachesWithin(const std::atomic<size_t>& count, std::chrono::milliseconds wait) const {
        for (const auto end = Clock::now() + wait; Clock::now() < end; std::this_thread::sleep_for(10ms))
            if (count >= m_connections) return true;
        return false;
    }
    void run();
    // A connection opened and sent its opening, or -1.
    int open();

    const int m_port;
    const size_t m_connections;
    const Conduct m_conduct;
    std::atomic<bool> m_stopping{false};
    std::atomic<size_t> m_held{0};
    std::atomic<size_t> m_answered{0}; // connections open now that have had an answer
    std::atomic<long> m_opened{0};
    std::thread m_thread;
};

int HostileClient::open() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(m_port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    pollfd entry{fd, POLLOUT, 0};
    if (fd < 0 || (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
                   (errno != EINPROGRESS || ::poll(&entry, 1, 2000) != 1))) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    ++m_opened;
    std::string_view opening = m_conduct.opening;
    while (!opening.empty()) {
        const ssize_t sent = ::send(fd, opening.data(), opening.size(), MSG_NOSIGNAL);
        if (sent > 0) opening.remove_prefix(static_cast<size_t>(sent));
        if ((sent < 0 && errno != EAGAIN) || (sent <= 0 && ::poll(&entry, 1, 2000) != 1)) {
            ::close(fd); // refused meanwhile
            return -1;
        }
    }
    return fd;
}

void HostileClient::run() {
    std::vector<pollfd> open;
    std::vector<size_t> sent; // of the trickle or the stream
    std::vector<bool> answered;
    auto nextByte = Clock::now() + 1s;
    char drained[65536];
    while (!m_stopping) {
        while (open.size() < m_connections && !m_stopping) {
            const int fd = this->open();
            if (fd < 0) break;
            open.push_back({fd, static_cast<short>(POLLIN | (m_conduct.stream.empty() ? 0 : POLLOUT)), 0});
            sent.push_back(0);
            answered.push_back(false);
        }
        m_held = open.size();
        if (!m_conduct.trickle.empty() && Clock::now() >= nextByte) {
            for (size_t i = 0; i < open.size(); ++i)
                ::send(open[i].fd, &m_conduct.trickle[sent[i]++ % m_conduct.trickle.size()], 1, MSG_NOSIGNAL);
            nextByte += 1s;
        }
        if (::poll(open.data(), open.size(), 10) <= 0) continue;
        for (size_t i = open.size(); i-- > 0;) {
            pollfd& entry = open[i];
            if (entry.revents & POLLOUT) {
                const std::string& stream = m_conduct.stream;
                const ssize_t length =
                    ::send(entry.fd, stream.data() + sent[i], stream.size() - sent[i], MSG_NOSIGNAL);
                if (length > 0) sent[i] += static_cast<size_t>(length);
                if (sent[i] == stream.size()) entry.events = POLLIN;
            }
            if (!(entry.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t length = ::recv(entry.fd, drained, sizeof drained, MSG_DONTWAIT);
            if (length > 0 && !answered[i]) {
                answered[i] = true;
                ++m_answered;
            }
            if (length > 0 || (length < 0 && errno == EAGAIN)) continue;
            ::close(entry.fd); // closed by the server: another opens
            m_answered -= answered[i];
            entry = open.back();
            open.pop_back();
            sent[i] = sent.back();
            sent.pop_back();
            answered[i] = answered.back();
            answered.pop_back();
        }
    }
    for (const pollfd& entry : open)
        ::close(entry.fd);
}

// How a new client's request went.
struct NewClientAnswer {
    int status = -1; // 0: closed without an answer; -1: no whole answer within the wait
    std::chrono::milliseconds took{0};
    std::string body;

    bool answeredWithin(int wanted, std::chrono::milliseconds most) const {
        return status == wanted && took <= most;
    }
};

// Whether `text` is a whole answer: its head and the body its length gives.
bool fairWholeAnswer(const std::string& text) {
    const size_t headEnd = text.find("\r\n\r\n");
    if (headEnd == std::string::npos) return false;
    const size_t field = text.find("Content-Length: ");
    const size_t length = field < headEnd ? std::stoul(text.substr(field + 16, 12)) : 0;
    return text.size() >= headEnd + 4 + length;
}

// `request` on a connection of a new client, up to its answer, the server's close or `wait`.
NewClientAnswer askAsNewClient(int port, const std::string& request, std::chrono::milliseconds wait) {
    const auto start = Clock::now();
    NewClientAnswer answer;
    RawConnection connection(port);
    std::string text;
    if (connection.send(request)) text = connection.receive(wait, fairWholeAnswer);
    answer.took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    if (fairWholeAnswer(text)) {
        answer.status = std::stoi(text.substr(9, 3));
        answer.body = text.substr(text.find("\r\n\r\n") + 4);
    } else if (connection.closed() || !connection.connected()) {
        answer.status = 0;
    }
    return answer;
}

const std::string kFairHealth = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

class FairShareTest : public ::testing::Test {
protected:
    // A server as goldgw runs it (4,096 connections, 256 MB of bodies, 1,024 workers), once this process
    // may open `descriptors`; false (the test skipped) when it may not.
    bool startServer(rlim_t descriptors) {
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        if (limit.rlim_max < descriptors) return false;
        limit.rlim_cur = std::max(limit.rlim_cur, descriptors);
        ::setrlimit(RLIMIT_NOFILE, &limit);
        std::string error;
        server = gateway::GatewayServer::start(gateway::GatewayOptions{}, &error);
        EXPECT_TRUE(server) << error;
        client = std::make_unique<AppClient>(server ? server->baseURL() : "", settings);
        return server != nullptr;
    }
    // A signed gateway request of `action` as a client without a session sends it.
    std::string signedRequest(const std::string& action, const Json& body) const {
        Json header = client->header();
        header["sign"] = security::requestSignature(header, body, settings.signingConstant);
        const std::string form =
            httplib::detail::params_to_query_str({{"data", Json{{"header", header}, {"body", body}}.dump()}});
        return "POST /PelloranGateWay/" + action +
               " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
               "Content-Length: " +
               std::to_string(form.size()) + "\r\n\r\n" + form;
    }
    bool signedOk(const NewClientAnswer& answer) const {
        return answer.status == 200 && client->decode(200, answer.body).ok();
    }

    foundation::Settings settings = gateway::GatewayOptions().settings;
    std::unique_ptr<gateway::GatewayServer> server;
    std::unique_ptr<AppClient> client; // signs and reads answers as the application does
};

TEST_F(FairShareTest, ClientSendingAByteASecondOnEveryPlaceLeavesANewClientAPlace) {
    if (!startServer(2 * 4096 + 512))
        GTEST_SKIP() << "this process may not open the 8,704 descriptors the attack and the server take";
    const std::string head = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(256, 'x');
    HostileClient placeTaker(server->port(), 4096, {head.substr(0, 1), head.substr(1), ""});
    ASSERT_TRUE(placeTaker.holdsAllWithin(20s)) << placeTaker.held() << " of 4,096 places taken";
    std::this_thread::sleep_for(200ms); // a byte of each read

    int answered = 0;
    const auto start = Clock::now();
    for (int i = 0; i < 56; ++i) { // every 250 ms for 14 s
        std::this_thread::sleep_until(start + i * 250ms);
        answered += askAsNewClient(server->port(), kFairHealth, 2s).answeredWithin(200, 1s);
    }
    EXPECT_GE(answered, 55) << "of 56 /health answered within 1 s; the attacker opened "
                            << placeTaker.opened() << " connections";
}

TEST_F(FairShareTest, ClientHoldingTheWholeBudgetOfBodiesLeavesANewClientRoomToLogIn) {
    if (!startServer(1024)) GTEST_SKIP() << "this process may not open 1,024 descriptors";
    server->control("POST", "/control/customers", {{"phone", "13800000001"}, {"password", "abc123"}});
    const std::string login =
        signedRequest("customer/login", {{"username", "13800000001"}, {"password", md5("abc123")}});
    ASSERT_TRUE(signedOk(askAsNewClient(server->port(), login, 5s))) << "a login without the attack";

    const std::string body = "POST /health HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1048576\r\n\r\n" +
                             std::string(1048575, 'x');
    HostileClient bodyHolder(server->port(), 256, {body, "", ""}); // 256 MB held in all
    ASSERT_TRUE(bodyHolder.holdsAllWithin(20s)) << bodyHolder.held() << " of 256 bodies sent";
    std::this_thread::sleep_for(500ms); // all read

    int answered = 0;
    const auto start = Clock::now();
    for (int i = 0; i < 15; ++i) { // over 8 s
        std::this_thread::sleep_until(start + i * 533ms);
        answered += signedOk(askAsNewClient(server->port(), login, 5s));
    }
    EXPECT_EQ(answered, 15) << "of 15 logins answered 200";
}

TEST_F(FairShareTest, ClientPipeliningOnManyConnectionsLeavesANewClientAWorker) {
    if (!startServer(2 * 1100 + 512)) GTEST_SKIP() << "this process may not open 2,712 descriptors";
    const std::string poll = signedRequest("customer/getCurrentGoldPrice", Json::object());
    std::string polls;
    for (int i = 0; i < 1000; ++i)
        polls += poll;
    HostileClient pipeliner(server->port(), 1100, {"", "", polls});
    ASSERT_TRUE(pipeliner.holdsAllWithin(20s)) << pipeliner.held() << " of 1,100 connections";
    pipeliner.answeredOnAllWithin(60s); // each has been read and is answered
    std::this_thread::sleep_for(500ms);

    struct Probe {
        const char* what;
        std::string request;
        int answeredWithinSecond = 0, unanswered = 0;
        std::chrono::milliseconds slowest{0};
    };
    Probe probes[] = {{"/health", kFairHealth}, {"price poll", poll}};
    const auto start = Clock::now();
    for (int i = 0; i < 16; ++i) { // every 250 ms for 4 s, in turn
        std::this_thread::sleep_until(start + i * 250ms);
        Probe& probe = probes[i % 2];
        const NewClientAnswer answer = askAsNewClient(server->port(), probe.request, 10s);
        probe.answeredWithinSecond +=
            answer.took <= 1s && (i % 2 == 0 ? answer.status == 200 : signedOk(answer));
        probe.unanswered += answer.status == 0;
        probe.slowest = std::max(probe.slowest, answer.took);
    }
    for (const Probe& probe : probes) {
        EXPECT_EQ(probe.answeredWithinSecond, 8)
            << "of 8 " << probe.what << " answered within 1 s (the slowest in " << probe.slowest.count()
            << " ms)";
        EXPECT_EQ(probe.unanswered, 0) << probe.what << " closed without an answer";
    }
}

} // namespace
} // namespace gatewaytest
