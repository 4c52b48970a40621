// Clients that are slow or many on purpose, and the request framing the server reads before a worker
// answers: slow senders hold no worker, a request arrives whole within its deadline or is answered 408,
// connections beyond the bound are refused at once unless one gives way (one that sent nothing, else the
// request begun longest ago), bodies being read are held to a bound in all (the one begun longest ago
// giving way), and the framing (chunks, 100-continue, pipelining, kept-alive limits) answers as the
// client means it.
#include "GatewayTestSupport.h"
#include "RawConnection.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace gatewaytest {
namespace {

using namespace std::chrono_literals;

// The first of `parts` that `text` does not hold after the ones before it, or "".
std::string missingAnswerPart(const std::string& text, const std::vector<std::string>& parts) {
    size_t at = 0;
    for (const std::string& part : parts) {
        at = text.find(part, at);
        if (at == std::string::npos) return part;
        at += part.size();
    }
    return "";
}

class ConnectionLimitsTest : public GatewayTest {
protected:
    std::unique_ptr<gateway::GatewayServer> startServer(const gateway::GatewayOptions& options) {
        std::string error;
        auto started = gateway::GatewayServer::start(options, &error);
        EXPECT_TRUE(started) << error;
        return started;
    }
    // /health for a new client, with at most `wait` for the answer.
    static bool healthAnswered(int port, std::chrono::seconds wait) {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(wait);
        client.set_read_timeout(wait);
        auto result = client.Get("/health");
        return result && result->status == 200 && result->body == "ok";
    }
    // `count` connections that each sent the start of a request and no more for now; with
    // `answeredFirst`, each had a whole request answered before.
    static std::vector<std::unique_ptr<RawConnection>> slowSenders(int port, int count, bool answeredFirst);
};

const std::string kLimitsHealthRequest = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

std::vector<std::unique_ptr<RawConnection>> ConnectionLimitsTest::slowSenders(int port, int count,
                                                                              bool answeredFirst) {
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < count; ++i) {
        auto connection = std::make_unique<RawConnection>(port);
        EXPECT_TRUE(connection->connected()) << i;
        if (answeredFirst) {
            connection->send(kLimitsHealthRequest);
            const std::string answer = connection->receive(
                5s, [](const std::string& text) { return text.find("\r\n\r\nok") != std::string::npos; });
            EXPECT_NE(answer.find("200 OK"), std::string::npos) << i;
        }
        EXPECT_TRUE(connection->send(kLimitsHealthRequest.substr(0, 12))) << i;
        slow.push_back(std::move(connection));
    }
    return slow;
}

TEST_F(ConnectionLimitsTest, SlowSendersHoldNoWorkerFirstOrKeptAlive) {
    struct Case {
        const char* what;
        bool answeredFirst; // a whole request answered before the slow one begins
    };
    const Case cases[] = {{"a first request", false}, {"a kept-alive connection's second request", true}};
    for (const Case& c : cases) {
        gateway::GatewayOptions options;
        options.threads = 4;
        auto small = startServer(options);
        ASSERT_TRUE(small);
        const auto slow = slowSenders(small->port(), 32, c.answeredFirst);
        std::this_thread::sleep_for(100ms);
        for (int attempt = 0; attempt < 3; ++attempt)
            EXPECT_TRUE(healthAnswered(small->port(), 1s)) << c.what << ", attempt " << attempt;
    }
}

TEST_F(ConnectionLimitsTest, ARequestMustArriveWholeWithinItsDeadline) {
    struct Case {
        const char* what;
        std::string start;   // sent at once
        std::string trickle; // then a byte every 100 ms
    };
    const Case cases[] = {
        {"header lines", "GET /health HTTP/1.1\r\n", "X-Slow: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
        {"a body", "POST /control/clock HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n",
         std::string(40, ' ')},
    };
    gateway::GatewayOptions options;
    options.requestSeconds = 0.5;
    auto strict = startServer(options);
    ASSERT_TRUE(strict);
    for (const Case& c : cases) {
        RawConnection connection(strict->port());
        ASSERT_TRUE(connection.send(c.start)) << c.what;
        const auto start = std::chrono::steady_clock::now();
        std::string answer;
        for (size_t i = 0; i < c.trickle.size() && answer.empty() && !connection.closed(); ++i) {
            connection.send(c.trickle.substr(i, 1));
            answer = connection.receive(100ms);
        }
        answer += connection.receive(
            1s, [](const std::string& text) { return text.find("ms\n") != std::string::npos; });
        EXPECT_EQ(answer.rfind("HTTP/1.1 408 Request Timeout", 0), 0u) << c.what << ": " << answer;
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << c.what;
        connection.receive(1s);
        EXPECT_TRUE(connection.closed()) << c.what;
    }
}

TEST_F(ConnectionLimitsTest, ConnectionsBeyondTheBoundAreRefusedAtOnceWhenNoneCanGiveWay) {
    gateway::GatewayOptions options;
    options.maxConnections = 8;
    options.threads = 1;
    auto bounded = startServer(options);
    ASSERT_TRUE(bounded);
    // Every place holds a whole request for the one worker, which the first keeps for 1.5 s.
    bounded->control("POST", "/control/faults", {{"path", "/news/1.html"}, {"delayMs", 1500}});
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 8; ++i) {
        held.push_back(std::make_unique<RawConnection>(bounded->port()));
        held.back()->send(i == 0 ? "GET /news/1.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
                                 : kLimitsHealthRequest);
    }
    std::this_thread::sleep_for(200ms);
    RawConnection extra(bounded->port());
    ASSERT_TRUE(extra.connected());
    extra.send(kLimitsHealthRequest);
    const auto start = std::chrono::steady_clock::now();
    const std::string refusal = extra.receive(1s); // up to the close
    EXPECT_EQ(refusal.rfind("HTTP/1.1 503 Service Unavailable", 0), 0u) << refusal;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);

    for (auto& connection : held) // answered, kept alive: then they can give way
        EXPECT_NE(
            connection
                ->receive(5s,
                          [](const std::string& text) { return text.find("\r\n\r\n") != std::string::npos; })
                .find("200 OK"),
            std::string::npos);
    EXPECT_TRUE(healthAnswered(bounded->port(), 1s));
}

TEST_F(ConnectionLimitsTest, WhenNoneIsSilentTheRequestBegunLongestAgoGivesWay) {
    struct Case {
        const char* what;
        bool silentFirst; // the silent connection opens before the slow requests (1.2 s before), or after
    };
    const Case cases[] = {
        {"a connection silent for more than a second goes before a slow request", true},
        {"a connection silent for less than a second (its first bytes may be on their way) stays", false},
    };
    for (const Case& c : cases) {
        gateway::GatewayOptions options;
        options.maxConnections = 8;
        auto bounded = startServer(options);
        ASSERT_TRUE(bounded);
        std::unique_ptr<RawConnection> silent;
        if (c.silentFirst) {
            silent = std::make_unique<RawConnection>(bounded->port());
            std::this_thread::sleep_for(1200ms);
        }
        std::vector<std::unique_ptr<RawConnection>> slow;
        for (int i = 0; i < 7; ++i) { // begun in this order
            slow.push_back(std::make_unique<RawConnection>(bounded->port()));
            slow.back()->send(kLimitsHealthRequest.substr(0, 12));
            std::this_thread::sleep_for(10ms);
        }
        if (!c.silentFirst) silent = std::make_unique<RawConnection>(bounded->port());
        std::this_thread::sleep_for(100ms);

        EXPECT_TRUE(healthAnswered(bounded->port(), 1s)) << c.what;
        const std::string toOldest = slow.front()->receive(500ms);
        silent->receive(10ms);
        slow.back()->receive(10ms);
        EXPECT_EQ(silent->closed(), c.silentFirst) << c.what;
        EXPECT_EQ(slow.front()->closed(), !c.silentFirst) << c.what;
        if (!c.silentFirst) {
            EXPECT_EQ(toOldest.rfind("HTTP/1.1 503 Service Unavailable", 0), 0u)
                << c.what << ": " << toOldest;
        }
        EXPECT_FALSE(slow.back()->closed()) << c.what << ": the request begun last";
    }
}

TEST_F(ConnectionLimitsTest, TheConnectionSilentLongestGivesWayToANewOne) {
    gateway::GatewayOptions options;
    options.maxConnections = 8;
    auto bounded = startServer(options);
    ASSERT_TRUE(bounded);
    std::vector<std::unique_ptr<RawConnection>> silent;
    for (int i = 0; i < 8; ++i) {
        silent.push_back(std::make_unique<RawConnection>(bounded->port()));
        std::this_thread::sleep_for(10ms); // accepted in this order
    }
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(healthAnswered(bounded->port(), 1s));
    silent.front()->receive(500ms);
    EXPECT_TRUE(silent.front()->closed()) << "the oldest silent connection";
    silent.back()->receive(10ms);
    EXPECT_FALSE(silent.back()->closed()) << "the newest silent connection";

    // A client that opens connections again as fast as the server closes them holds no place for good.
    std::atomic<bool> stop{false};
    std::thread reopening([&] {
        std::vector<std::unique_ptr<RawConnection>> held;
        while (!stop) {
            held.push_back(std::make_unique<RawConnection>(bounded->port()));
            if (held.size() > 16) held.erase(held.begin());
            std::this_thread::sleep_for(1ms);
        }
    });
    std::this_thread::sleep_for(200ms);
    for (int attempt = 0; attempt < 10; ++attempt) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(healthAnswered(bounded->port(), 1s)) << attempt;
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << attempt;
    }
    stop = true;
    reopening.join();
}

TEST_F(ConnectionLimitsTest, BodiesNotYetWholeAreHeldToTheirBoundInAll) {
    gateway::GatewayOptions options;
    options.maxHeldBodyBytes = 3 << 20;
    auto bounded = startServer(options);
    ASSERT_TRUE(bounded);
    const std::string head = "POST /health HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1048576\r\n\r\n";
    const std::string allButOne(1048575, 'x');
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 3; ++i) {
        slow.push_back(std::make_unique<RawConnection>(bounded->port()));
        ASSERT_TRUE(slow.back()->send(head + allButOne)) << i;
    }
    std::this_thread::sleep_for(1s); // all read by the server

    // A body beyond the bound: the one begun longest ago gives way at once, and this one is read.
    RawConnection beyond(bounded->port());
    ASSERT_TRUE(beyond.send(head));
    const auto start = std::chrono::steady_clock::now();
    const std::string refusal = slow.front()->receive(2s);
    EXPECT_EQ(refusal.rfind("HTTP/1.1 503 Service Unavailable", 0), 0u) << refusal;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_TRUE(slow.front()->closed());
    const auto answeredOk = [](const std::string& text) {
        return text.find("\r\n\r\nok") != std::string::npos;
    };
    ASSERT_TRUE(beyond.send(allButOne + "x"));
    EXPECT_NE(beyond.receive(2s, answeredOk).find("200 OK"), std::string::npos);
    EXPECT_TRUE(healthAnswered(bounded->port(), 1s)) << "a request without a body";

    // A body that ends gives its room back: the next is read, and none gives way.
    ASSERT_TRUE(slow[1]->send("x"));
    EXPECT_NE(slow[1]->receive(2s, answeredOk).find("200 OK"), std::string::npos);
    RawConnection next(bounded->port());
    ASSERT_TRUE(next.send(head + allButOne + "x"));
    EXPECT_NE(next.receive(2s, answeredOk).find("200 OK"), std::string::npos);
    slow[2]->receive(10ms);
    EXPECT_FALSE(slow[2]->closed());
}

TEST_F(ConnectionLimitsTest, RequestFramingIsAnsweredAsTheClientMeansIt) {
    const std::string versionQuery = "POST /versionManage/versionManage/getProductVersion HTTP/1.1\r\nHost: "
                                     "127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n";
    struct Case {
        const char* what;
        std::vector<std::string> sends;    // each sent after the server answered what came before, if at all
        std::vector<std::string> expected; // in the answer, in this order
        size_t answers;                    // whole answers ("HTTP/1.1 " lines other than 100)
        bool closes;
    };
    const Case cases[] = {
        {"a chunked form",
         {versionQuery + "Transfer-Encoding: chunked\r\n\r\n5\r\napp_v\r\nc\r\nersion=1.0.0\r\n0\r\n\r\n"},
         {"HTTP/1.1 200 OK", "versionState"},
         1,
         false},
        {"a body announced with Expect: 100-continue",
         {versionQuery + "Content-Length: 17\r\nExpect: 100-continue\r\n\r\n", "app_version=1.0.0"},
         {"HTTP/1.1 100 Continue\r\n\r\n", "HTTP/1.1 200 OK", "versionState"},
         1,
         false},
        {"two requests in one write",
         {kLimitsHealthRequest + kLimitsHealthRequest},
         {"200 OK", "ok", "200 OK", "ok"},
         2,
         false},
        {"a request line and header lines beyond 64 KB",
         {"GET /health HTTP/1.1\r\nX-Long: " + std::string(70 << 10, 'x')},
         {"HTTP/1.1 431 "},
         1,
         true},
        {"a chunk whose size is no number",
         {versionQuery + "Transfer-Encoding: chunked\r\n\r\nzz\r\n"},
         {"HTTP/1.1 400 "},
         1,
         true},
        {"a stated length beyond 1 MB read through",
         {versionQuery + "Content-Length: 1100000\r\n\r\n" + std::string(1100000, 'x')},
         {"HTTP/1.1 413 ", "larger than 1048576 bytes"},
         1,
         true},
    };
    for (const Case& c : cases) {
        RawConnection connection(server->port());
        std::string received;
        for (const std::string& bytes : c.sends) {
            if (!received.empty() || &bytes != &c.sends.front()) received += connection.receive(200ms);
            ASSERT_TRUE(connection.send(bytes)) << c.what;
        }
        received += connection.receive(1s, [&](const std::string& text) {
            return answersIn(received + text) >= c.answers &&
                   missingAnswerPart(received + text, c.expected).empty();
        });
        EXPECT_EQ(missingAnswerPart(received, c.expected), "") << c.what << " in " << received.substr(0, 500);
        EXPECT_EQ(answersIn(received), c.answers) << c.what;
        if (c.closes) {
            connection.receive(1s);
            EXPECT_TRUE(connection.closed()) << c.what;
        }
    }
}

TEST_F(ConnectionLimitsTest, AKeptAliveConnectionEndsAfter1000RequestsOrTwoIdleSeconds) {
    RawConnection busy(server->port());
    std::string last;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(busy.send(kLimitsHealthRequest)) << i;
        last = busy.receive(
            2s, [](const std::string& text) { return text.find("\r\n\r\nok") != std::string::npos; });
        ASSERT_NE(last.find("200 OK"), std::string::npos) << i;
    }
    EXPECT_NE(last.find("Connection: close"), std::string::npos) << last;
    busy.receive(1s);
    EXPECT_TRUE(busy.closed());

    RawConnection idle(server->port());
    ASSERT_TRUE(idle.send(kLimitsHealthRequest));
    EXPECT_NE(
        idle.receive(1s, [](const std::string& text) { return text.find("\r\n\r\nok") != std::string::npos; })
            .find("Keep-Alive: timeout=2"),
        std::string::npos);
    const auto start = std::chrono::steady_clock::now();
    idle.receive(4s);
    EXPECT_TRUE(idle.closed());
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1500ms);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3500ms);
}

} // namespace
} // namespace gatewaytest
