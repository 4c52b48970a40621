/*
 * Drives HttpClient over real loopback sockets. The fixture's tests start requests, run the loop
 * on the test thread and then check the result, the request log and the count of transfers in
 * flight, while an httplib server answers from other threads. Both sides share the released flag,
 * under holdMutex, which decides when the held answer goes out. The preconnect tests use a small
 * poll server instead when they must know which connection carried a request. Callbacks arrive
 * while the loop runs, so a test has to run it before it reads a result.
 */
#include "platform/net/HttpClient.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using net::HttpClient;
using net::HttpResult;
using Json = nlohmann::json;

// Each Chinese character takes three bytes in UTF-8, so comparing a body with this text also shows
// that its bytes came through unchanged.
const std::string kPage = "<p>今日金价 386.50 元/克</p>";

// A loopback HTTP server with an echo, a page, chosen statuses and an answer held back until released,
// and a client whose results arrive on a run loop with a manual clock.
class HttpClientLoopback : public ::testing::Test {
protected:
    httplib::Server server;
    int port = 0;
    std::thread serverThread;
    // Guards released, which the test thread sets and the /hold handler reads on a server thread.
    std::mutex holdMutex;
    std::condition_variable holdReleased;
    bool released = false;

    std::shared_ptr<foundation::ManualClock> clock = std::make_shared<foundation::ManualClock>();
    std::shared_ptr<foundation::RunLoop> loop = std::make_shared<foundation::RunLoop>(clock);
    // A test that needs other limits changes them here before it builds a client or calls
    // resultOf, since the settings are handed over in the client's constructor.
    foundation::Settings settings = foundation::Settings::defaults();

    void SetUp() override {
        server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            Json fields = Json::object();
            // A JSON object holds one value per name, so for a repeated name the last value wins
            // here; the raw body below still shows them all.
            for (const auto& [name, value] : request.params)
                fields[name] = value;
            Json echo = {{"fields", fields},
                         {"contentType", request.get_header_value("Content-Type")},
                         {"body", request.body}};
            response.set_content(echo.dump(), "application/json");
        });
        server.Get("/page", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(kPage, "text/html; charset=utf-8");
        });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
            // The target is relative, so the client has to resolve it against the address it asked
            // for: /moved leads to /page?from=moved.
            response.set_redirect("page?from=moved", 302);
        });
        server.Post("/moved-post", [this](const httplib::Request&, httplib::Response& response) {
            response.set_redirect(url("/echo"), 307); // 307 would keep the method and body
        });
        server.Get("/big", [](const httplib::Request& request, httplib::Response& response) {
            // The query sets the exact size, which lets a test stand on either side of a limit.
            response.set_content(std::string(std::stoul(request.get_param_value("bytes")), 'x'),
                                 "text/plain");
        });
        server.Get(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            // The first capture group is the number in the path, so /status/404 answers with
            // status 404 and the body "status 404".
            response.status = std::stoi(request.matches[1]);
            response.set_content("status " + std::string(request.matches[1]), "text/plain");
        });
        server.Get("/hold", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(holdMutex);
            // The predicate covers a release that came before the wait began as well as a spurious
            // wake-up. The ten seconds bound the wait if no release comes.
            holdReleased.wait_for(lock, std::chrono::seconds(10), [this] { return released; });
            response.set_content("late", "text/plain");
        });
        // Binding here, before the thread starts, means that url() already has the right port when
        // SetUp returns.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
    }

    void TearDown() override {
        {
            // A /hold handler may still be waiting, for instance after a time-out test. Releasing
            // it lets its thread finish now instead of holding up the shutdown for the rest of its
            // ten seconds.
            std::lock_guard lock(holdMutex);
            released = true;
        }
        holdReleased.notify_all();
        // stop() does nothing to a server that is not running yet. Without this wait, a very short
        // test could stop it too early and then hang in join().
        while (!server.is_running())
            std::this_thread::yield();
        server.stop();
        serverThread.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Sends one request and runs the loop until its result has been handled.
    HttpResult resultOf(const std::function<void(HttpClient&, HttpClient::Callback)>& send) {
        // The client has to live until the loop is idle, because destroying it earlier would drop
        // the callback.
        HttpClient client(loop, settings);
        std::optional<HttpResult> result;
        send(client, [&](const HttpResult& r) { result = r; });
        EXPECT_TRUE(loop->runUntilIdle(30));
        EXPECT_TRUE(result);
        // If no result came, the check above has already failed the test, and the default result
        // spares the caller from reading an empty optional.
        return result.value_or(HttpResult{});
    }
};

// Looks at one POST from both ends: the server must decode the same fields, and the raw body must
// equal what formEncode makes of them. The values hold characters that have a meaning of their own
// in a form, such as + & = % and the space.
TEST_F(HttpClientLoopback, PostSendsUtf8FormFieldsAndDeliversTheAnswerOnTheLoopThread) {
    HttpClient client(loop, settings);
    const net::FormFields fields = {{"data", R"({"姓名":"张三","sign":"a+b=c&d"})"}, {"空 格", "100% 金"}};
    std::optional<HttpResult> result;
    std::thread::id deliveredOn;
    client.post(url("/echo"), fields, [&](const HttpResult& r) {
        result = r;
        deliveredOn = std::this_thread::get_id();
    });
    // The transfer counts as in flight from the call on, before the loop has run at all.
    EXPECT_EQ(loop->transfersInFlight(), 1);
    EXPECT_FALSE(result) << "results wait for the run loop";

    ASSERT_TRUE(loop->runUntilIdle(30));
    ASSERT_TRUE(result);
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
    EXPECT_TRUE(result->succeeded()) << result->error;
    EXPECT_EQ(result->status, 200);
    Json echo = Json::parse(result->body);
    // httplib has undone the encoding here, so a + sent without escaping would show up as a space
    // in "a+b=c&d".
    EXPECT_EQ(echo["fields"], (Json{{"data", R"({"姓名":"张三","sign":"a+b=c&d"})"}, {"空 格", "100% 金"}}));
    EXPECT_EQ(echo["contentType"], "application/x-www-form-urlencoded; charset=utf-8");
    EXPECT_EQ(echo["body"], net::formEncode(fields));
    EXPECT_EQ(loop->transfersInFlight(), 0);

    auto log = client.requestLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].url, url("/echo"));
    // The log keeps the fields as they were before encoding. They are unchanged because none of
    // them is a password.
    EXPECT_EQ(log[0].form, fields);
    EXPECT_EQ(log[0].status, 200);
    EXPECT_TRUE(log[0].error.empty());
    // Nothing moves the manual clock in this test, so a duration above zero has to come from real
    // time.
    EXPECT_GT(log[0].durationSeconds, 0);
    client.clearRequestLog();
    EXPECT_TRUE(client.requestLog().empty());
}

TEST_F(HttpClientLoopback, GetDeliversTheBodyBytesAsSent) {
    HttpResult result = resultOf([&](HttpClient& client, auto done) { client.get(url("/page"), done); });
    EXPECT_TRUE(result.succeeded()) << result.error;
    EXPECT_EQ(result.body, kPage);
}

TEST_F(HttpClientLoopback, TransportFailuresAndOtherStatusesAreReportedAsSuch) {
    // A port that is bound but not listening refuses connections.
    int closedSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port makes the system choose a free one, and getsockname reads back which. The
    // socket stays open until the cases are done, so that no other program can take the port and
    // start to answer on it.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(closedSocket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(closedSocket, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string closedURL = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";

    // A transport failure goes with status 0 and an empty body. An answer such as 404 or 503 keeps
    // its status and body and is no transport failure, yet succeeded() is false for both kinds.
    struct Case {
        std::string url;
        bool transportFailed;
        long status;
        std::string body;
    } cases[] = {
        {closedURL, true, 0, ""},
        {"ftp://127.0.0.1:" + std::to_string(port) + "/", true, 0, ""}, // only http and https are spoken
        {url("/status/404"), false, 404, "status 404"},
        {url("/status/503"), false, 503, "status 503"},
        {url("/status/302"), false, 302, "status 302"}, // a redirect without a target is an answer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HttpResult result = resultOf([&](HttpClient& client, auto done) { client.get(c.url, done); });
        EXPECT_EQ(result.transportFailed(), c.transportFailed) << result.error;
        EXPECT_FALSE(result.succeeded());
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.body, c.body);
    }
    ::close(closedSocket);
}

TEST_F(HttpClientLoopback, RedirectsAreFollowedOrReportedWithTheirAbsoluteTarget) {
    // With no mode given, get() follows the redirect, so the result is that of /page alone and no
    // trace of the 302 is left in it.
    HttpResult followed = resultOf([&](HttpClient& client, auto done) { client.get(url("/moved"), done); });
    EXPECT_EQ(followed.status, 200);
    EXPECT_EQ(followed.body, kPage);
    EXPECT_FALSE(followed.isRedirect());
    HttpResult reported = resultOf([&](HttpClient& client, auto done) {
        client.get(url("/moved"), done, HttpClient::Redirects::Report);
    });
    EXPECT_EQ(reported.status, 302);
    EXPECT_TRUE(reported.isRedirect());
    // The server sent "page?from=moved"; the caller gets it joined to the address of the request,
    // ready to be used as it is.
    EXPECT_EQ(reported.redirectURL, url("/page?from=moved"));
    HttpResult plain = resultOf([&](HttpClient& client, auto done) {
        client.get(url("/page"), done, HttpClient::Redirects::Report);
    });
    // Asking for a report makes no difference to an answer that is not a redirect.
    EXPECT_TRUE(plain.succeeded());
    EXPECT_TRUE(plain.redirectURL.empty());
}

// The redirect points to /echo, which would answer with status 200 and repeat the posted fields.
// Status 307 and a body without "signed" therefore show that the form did not go there.
TEST_F(HttpClientLoopback, APostFollowsNoRedirect) {
    HttpResult result = resultOf([&](HttpClient& client, auto done) {
        client.post(url("/moved-post"), {{"data", "signed"}}, done);
    });
    EXPECT_EQ(result.status, 307);
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(result.body.find("signed"), std::string::npos) << "the form was posted again: " << result.body;
}

TEST_F(HttpClientLoopback, AnswersOverTheLimitOfTheSettingsAreTransportFailures) {
    // The limit itself is still allowed: 1000 bytes succeed and 1001 fail.
    settings.httpMaxAnswerBytes = 1000;
    HttpResult within =
        resultOf([&](HttpClient& client, auto done) { client.get(url("/big?bytes=1000"), done); });
    EXPECT_TRUE(within.succeeded()) << within.error;
    EXPECT_EQ(within.body.size(), 1000u);
    HttpResult over =
        resultOf([&](HttpClient& client, auto done) { client.get(url("/big?bytes=1001"), done); });
    EXPECT_TRUE(over.transportFailed());
    // The part received before the limit was passed is not handed out, so a caller cannot mistake
    // it for a whole answer.
    EXPECT_TRUE(over.body.empty());
    EXPECT_NE(over.error.find("larger than 1000 bytes"), std::string::npos) << over.error;
    EXPECT_EQ(foundation::Settings::defaults().httpMaxAnswerBytes, 8 * 1024 * 1024);
}

TEST_F(HttpClientLoopback, TheRequestLogKeepsTheLatestRequestsWithPasswordsMasked) {
    HttpClient client(loop, settings);
    const std::string envelope =
        R"({"body":{"password":"d41d8cd98f00b204e9800998ecf8427e","phone":"138"},"header":{"token":"t"}})";
    // A null callback is accepted: the request still runs and is still logged.
    client.post(url("/echo"), {{"data", envelope}, {"oldPassword", "x1"}, {"note", "{not json"}}, nullptr);
    ASSERT_TRUE(loop->runUntilIdle(30));
    // Running the loop to idle after each request fixes the order in which the requests end, which
    // the checks on the front and back of the log rely on.
    for (int i = 0; i < 250; ++i) { // one after another, on one kept-alive connection
        client.get(url("/page?n=" + std::to_string(i)), nullptr);
        ASSERT_TRUE(loop->runUntilIdle(30));
    }
    auto log = client.requestLog();
    // One post and 250 gets make 251 requests, of which the log keeps the last 200. That drops the
    // post and n=0 to n=49, so the front is n=50 and the back n=249.
    ASSERT_EQ(log.size(), 200u);
    EXPECT_EQ(log.back().url, url("/page?n=249"));
    EXPECT_EQ(log.front().url, url("/page?n=50"));

    // The first post has been pushed out of the log by now, so it is sent again to look at its
    // masked form.
    client.clearRequestLog();
    client.post(url("/echo"), {{"data", envelope}, {"oldPassword", "x1"}, {"note", "{not json"}}, nullptr);
    ASSERT_TRUE(loop->runUntilIdle(30));
    log = client.requestLog();
    ASSERT_EQ(log.size(), 1u);
    // Masking reaches into a value that is JSON, where the nested password is replaced while phone
    // and token stay. A plain field such as oldPassword is replaced by its name, and a value that
    // does not parse is kept as it was.
    const net::FormFields masked = {
        {"data", R"({"body":{"password":"***","phone":"138"},"header":{"token":"t"}})"},
        {"oldPassword", "***"},
        {"note", "{not json"}};
    EXPECT_EQ(log[0].form, masked);
}

TEST_F(HttpClientLoopback, ATransferEndsAfterTheTimeOutOfTheSettings) {
    // Far below the ten seconds /hold may wait, so it is the client that ends the transfer. The
    // value also shows that fractions of a second count.
    settings.httpTimeoutSeconds = 0.2;
    HttpResult result = resultOf([&](HttpClient& client, auto done) { client.get(url("/hold"), done); });
    EXPECT_TRUE(result.transportFailed());
    EXPECT_NE(result.error.find("timed out"), std::string::npos) << result.error;
}

// A transfer that has waited the notice's seconds of real time is told once, while the manual clock
// stands; a wait may give up on the transfers in flight then, and the transfer still ends at its time-out,
// recorded as such.
TEST_F(HttpClientLoopback, ATransferStillWaitingIsToldOnceInRealTimeAndItsTimeOutIsRecorded) {
    // The time-out lies well after the notice at 0.3 seconds, which leaves room to see the
    // transfer still in flight between the two.
    settings.httpTimeoutSeconds = 2;
    HttpClient client(loop, settings);
    std::vector<std::string> waiting;
    std::vector<double> waitedSeconds;
    // Taken before the request is made, so the time measured in the notice cannot come out shorter
    // than the client's own wait.
    const auto asked = std::chrono::steady_clock::now();
    client.setWaitingNotice(0.3, [&](const net::RequestRecord& request) {
        waiting.push_back(request.method + " " + request.url);
        waitedSeconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count());
    });
    const double clockAtStart = clock->now();
    client.get(url("/hold"), [](const HttpResult&) {});
    // This one is answered long before 0.3 seconds are over, so no notice is expected for it.
    client.get(url("/page"), [](const HttpResult&) {});

    // The second argument is a condition for giving up. It turns true with the first notice, so
    // the call returns false while /hold is still in flight.
    EXPECT_FALSE(loop->runUntilIdle(30, [&] { return !waiting.empty(); }))
        << "the wait gives up at the notice";
    EXPECT_EQ(waiting, std::vector<std::string>{"GET " + url("/hold")});
    ASSERT_EQ(waitedSeconds.size(), 1u);
    EXPECT_GE(waitedSeconds[0], 0.3);
    EXPECT_LT(waitedSeconds[0], 2.0) << "told before the time-out";
    EXPECT_EQ(loop->transfersInFlight(), 1);

    // Without a condition the loop runs on until the time-out has ended the transfer; a second
    // notice on the way would show in the count below.
    ASSERT_TRUE(loop->runUntilIdle(30));
    EXPECT_EQ(waiting.size(), 1u) << "told once";
    EXPECT_EQ(clock->now(), clockAtStart) << "real time, not the manual clock's";
    auto log = client.requestLog();
    ASSERT_EQ(log.size(), 2u);
    // The log follows the order in which requests ended, not that in which they were made: /page
    // was asked for second but is listed first.
    EXPECT_EQ(log[0].url, url("/page"));
    EXPECT_FALSE(log[0].timedOut);
    EXPECT_EQ(log[1].url, url("/hold"));
    EXPECT_TRUE(log[1].timedOut);
    EXPECT_GE(log[1].durationSeconds, 2.0);
}

TEST_F(HttpClientLoopback, TransfersRunTogetherOnTheLoop) {
    HttpClient client(loop, settings);
    std::optional<HttpResult> held;
    int pages = 0;
    // The slow request goes first, so a client that sent one request at a time would leave the
    // five pages waiting behind it.
    client.get(url("/hold"), [&](const HttpResult& r) { held = r; });
    for (int i = 0; i < 5; ++i)
        client.get(url("/page"), [&](const HttpResult& r) { pages += r.body == kPage; });

    // runUntil is needed here, as the held transfer keeps the loop from becoming idle. Each whole
    // page adds 1, so 5 means that all of them arrived intact.
    EXPECT_TRUE(loop->runUntil([&] { return pages == 5; }, 30)) << "answers do not wait for a slow one";
    EXPECT_FALSE(held);
    EXPECT_EQ(loop->transfersInFlight(), 1);
    {
        // Setting the flag under the mutex keeps the handler from missing it between its check and
        // its sleep.
        std::lock_guard lock(holdMutex);
        released = true;
    }
    holdReleased.notify_all();
    ASSERT_TRUE(loop->runUntilIdle(30));
    ASSERT_TRUE(held);
    EXPECT_EQ(held->body, "late");
    // The held request and the five pages make six.
    EXPECT_EQ(client.requestLog().size(), 6u);
}

TEST_F(HttpClientLoopback, DestroyingTheClientDropsPendingCallbacksAndEndsTheirTransfers) {
    // Declared outside the inner scope so that a callback arriving after the client's end would
    // still have a valid place to write to and be noticed.
    bool called = false;
    {
        // The scope ends before the loop has run, so both callbacks are still pending when the
        // client is destroyed.
        HttpClient client(loop, settings);
        client.get(url("/hold"), [&](const HttpResult&) { called = true; });
        client.get(url("/page"), [&](const HttpResult&) { called = true; });
        EXPECT_EQ(loop->transfersInFlight(), 2);
    }
    // The loop outlives the client and must still become idle, with the transfers in flight gone
    // from 2 to 0 although /hold has not been released.
    EXPECT_TRUE(loop->runUntilIdle(30));
    EXPECT_EQ(loop->transfersInFlight(), 0);
    EXPECT_FALSE(called);
}

// A loopback server that numbers the connections it accepts and answers each request with the number
// of the connection it came on; it may close a connection as soon as it has accepted it instead.
class NumberingServer {
public:
    explicit NumberingServer(bool closesFirstConnection) : m_closesFirst(closesFirstConnection) {
        // Bound below to port 0, so the system picks a free port and tests can run side by side.
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 8);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started last, because serve() uses the listener and m_closesFirst at once. The socket
        // already listens, so a client may connect as soon as the constructor returns.
        m_thread = std::thread([this] { serve(); });
    }
    ~NumberingServer() {
        // serve() sees the flag within about 20 milliseconds, when its poll runs out. The listener
        // is closed after the join, so the thread does not poll a closed descriptor.
        m_stop = true;
        m_thread.join();
        ::close(m_listener);
    }
    int port() const { return m_port; }
    int accepted() const { return m_accepted; }
    // Waits (a few seconds at most) until `count` connections have been accepted and dealt with.
    bool waitForAccepted(int count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_accepted >= count; });
    }

private:
    void serve() {
        // Entry 0 is the listener throughout; accepted sockets are appended behind it.
        std::vector<pollfd> watched{{m_listener, POLLIN, 0}};
        std::map<int, std::pair<int, std::string>> connections; // socket: number, request read so far
        while (!m_stop) {
            // Zero means that the 20 milliseconds passed and a negative value is an error; both go
            // back to look at m_stop.
            if (::poll(watched.data(), watched.size(), 20) <= 0) continue;
            if (watched[0].revents & POLLIN) accept(watched, connections);
            // accept() may just have appended a socket. Its revents are still 0, so it is passed
            // over here and served after the next poll.
            for (std::size_t i = 1; i < watched.size(); ++i)
                if (watched[i].revents & POLLIN) answer(watched[i].fd, connections[watched[i].fd]);
        }
        for (const auto& [socket, state] : connections)
            ::close(socket);
    }
    void accept(std::vector<pollfd>& watched, std::map<int, std::pair<int, std::string>>& connections) {
        int socket = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) return;
        // Only this thread changes the count, so it can be read here without the lock. The first
        // connection gets number 0.
        int number = m_accepted;
        if (number == 0 && m_closesFirst) {
            ::close(socket);
        } else {
            connections[socket] = {number, ""};
            watched.push_back({socket, POLLIN, 0});
        }
        // The count rises last, once the socket is closed or watched, so waitForAccepted(1) also
        // tells the test that an early close has been done. The lock keeps a waiter from missing
        // the change.
        std::lock_guard lock(m_mutex);
        ++m_accepted;
        m_changed.notify_all();
    }
    static void answer(int socket, std::pair<int, std::string>& state) {
        char buffer[4096];
        ssize_t count = ::read(socket, buffer, sizeof buffer);
        // At the end of the stream or on an error there is nothing to answer; serve() closes the
        // socket when it ends.
        if (count <= 0) return;
        state.second.append(buffer, static_cast<std::size_t>(count));
        // A request may arrive in pieces, so they are collected until the blank line that ends the
        // headers. That is the whole request for a GET, which is what the tests send here.
        if (state.second.find("\r\n\r\n") == std::string::npos) return;
        // Emptied for the next request on the same connection; the connection's number stays.
        state.second.clear();
        std::string body = "connection " + std::to_string(state.first);
        // The length tells the client where the body ends without a close, so the connection can
        // stay open: "connection 0" gives 12.
        std::string reply =
            "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        (void)!::write(socket, reply.data(), reply.size());
    }

    int m_listener = -1;
    int m_port = 0;
    bool m_closesFirst;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_accepted{0};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_thread;
};

// A connection opened ahead is taken by the next request to its host and port; one the server has
// closed meanwhile is not, and the request connects anew.
TEST(HttpClientPreconnect, TheNextRequestTakesTheConnectionOpenedAheadWhileItIsOpen) {
    // While connection 0 is open, the request arrives on it and one accept is enough. If the
    // server closed it, the request comes on connection 1, the second accepted.
    struct Case {
        const char* name;
        const char* host;
        bool serverClosesIt;
        const char* answeredOn;
        int accepted;
    } cases[] = {
        {"address", "127.0.0.1", false, "connection 0", 1},
        {"closed by the server", "127.0.0.1", true, "connection 1", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clock = std::make_shared<foundation::ManualClock>();
        auto loop = std::make_shared<foundation::RunLoop>(clock);
        NumberingServer server(c.serverClosesIt);
        HttpClient client(loop, foundation::Settings::defaults());
        const std::string origin = std::string("http://") + c.host + ":" + std::to_string(server.port());
        // The path differs from that of the request below, as just the host and port decide
        // whether the connection fits.
        client.preconnect(origin + "/PelloranGateWay");
        // The loop has not run yet, so connecting ahead does not depend on it. The wait also makes
        // sure that in the second case the server has closed the connection before the request is
        // made.
        ASSERT_TRUE(server.waitForAccepted(1)) << "connected before any request";
        std::optional<HttpResult> result;
        client.get(origin + "/page", [&](const HttpResult& r) { result = r; });
        ASSERT_TRUE(loop->runUntilIdle(30));
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->succeeded()) << result->error;
        EXPECT_EQ(result->body, c.answeredOn);
        EXPECT_EQ(server.accepted(), c.accepted);
        ASSERT_EQ(client.requestLog().size(), 1u) << "only the request is logged";
    }
}

// Opening ahead to where nothing listens changes nothing: the request fails as it would have.
TEST(HttpClientPreconnect, AConnectionRefusedAheadLeavesTheRequestToFailAsItWould) {
    auto clock = std::make_shared<foundation::ManualClock>();
    auto loop = std::make_shared<foundation::RunLoop>(clock);
    // Bound but not listening, and kept open to the end, the port refuses the early connection and
    // the request alike.
    int closedSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(closedSocket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(closedSocket, reinterpret_cast<sockaddr*>(&address), &length);
    const std::string origin = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    HttpClient client(loop, foundation::Settings::defaults());
    client.preconnect(origin);
    std::optional<HttpResult> result;
    client.get(origin + "/page", [&](const HttpResult& r) { result = r; });
    ASSERT_TRUE(loop->runUntilIdle(30));
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->transportFailed());
    ::close(closedSocket);
}

} // namespace
