// Requests per second that the gateway simulator serves to loopback keep-alive connections: a signed
// session action that reads the store (customer/getMainPageData), the signed price poll, and a trivial
// unsigned endpoint (/health) as the floor. The ratios show what signing, the session check and the
// store cost. getMainPageData is also served to one connection, to show how far the simulator's
// throughput grows with the connections.
//
// The server runs in a process of its own (forked before any thread starts) with a fixed number of
// workers, so that the clients' own work does not share its allocator, locks or accounting. The clients
// are lean: each connection sends the same prepared request bytes and reads the answer by its
// Content-Length; every signed answer is checked (signature and code 200) so that only correct answers
// count. Besides requests per second, the server's CPU time per request is printed: it does not depend
// on how busy the machine is.
//
// On a shared machine the kernel gives each session (autogroup) an equal share of the processors, so
// when other sessions keep every core busy the server gets about 8 / (busy sessions) cores whatever
// its threads, and 8 connections cannot run much faster than one. The load average and the session's
// scheduling group are printed with the figures; for a measurement as on a quiet machine, run the
// benchmark from a session given precedence (as root: `echo -10 > /proc/self/autogroup`).
//   bench_gateway [seconds per endpoint, default 3] [runs, default 1]
#include "bench/CommandLine.h"
#include "bench/GatewayForms.h"
#include "bench/ServerProcess.h"
#include "bench/Stopwatch.h"
#include "gateway/server/GatewayServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Json = nlohmann::json;

constexpr int kConnections = 8;
constexpr int kServerThreads = 16;

struct Endpoint {
    const char* name;
    std::string request; // the whole HTTP request, sent as is
    bool isSigned;
};

struct Measure {
    double requestsPerSecond = 0;
    double serverMicrosPerRequest = 0; // server CPU time (user and system) per answered request
    long failures = 0;
};

// ---- the lean client ---------------------------------------------------------------------------------

int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

bool sendAll(int fd, const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

bool headerIs(const std::string& head, const char* name, const char* value) {
    const std::string needle = std::string("\r\n") + name + ": " + value;
    return std::search(head.begin(), head.end(), needle.begin(), needle.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           }) != head.end();
}

long contentLength(const std::string& head) {
    static const std::string kName = "\r\ncontent-length:";
    auto at = std::search(head.begin(), head.end(), kName.begin(), kName.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    if (at == head.end()) return -1;
    return std::strtol(&*at + kName.size(), nullptr, 10);
}

// One keep-alive connection sending the same request again and again; reconnects when the server
// closes it (after its per-connection request limit).
class Connection {
public:
    Connection(int port, const Endpoint& endpoint, const foundation::Settings& settings)
        : m_port(port), m_endpoint(endpoint), m_settings(settings) {}
    ~Connection() { disconnect(); }

    // One request and its answer; false when the answer was missing or wrong.
    bool exchange() {
        if (m_fd < 0) m_fd = connectTo(m_port);
        if (m_fd < 0 || !sendAll(m_fd, m_endpoint.request)) return fail();
        std::string head;
        std::string body;
        if (!readAnswer(head, body)) return fail();
        if (headerIs(head, "Connection", "close")) disconnect();
        if (head.compare(0, 12, "HTTP/1.1 200") != 0) return false;
        return !m_endpoint.isSigned || isCorrect(body);
    }

private:
    bool readAnswer(std::string& head, std::string& body) {
        size_t end;
        while ((end = m_buffer.find("\r\n\r\n")) == std::string::npos)
            if (!fill()) return false;
        head = m_buffer.substr(0, end);
        const long length = contentLength(head);
        if (length < 0) return false;
        const size_t total = end + 4 + static_cast<size_t>(length);
        while (m_buffer.size() < total)
            if (!fill()) return false;
        body = m_buffer.substr(end + 4, static_cast<size_t>(length));
        m_buffer.erase(0, total);
        return true;
    }

    bool fill() {
        char chunk[16384];
        const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        m_buffer.append(chunk, static_cast<size_t>(n));
        return true;
    }

    bool isCorrect(const std::string& body) const {
        const std::optional<Json> answer = signedAnswer(body, m_settings);
        return answer && (*answer)["header"].value("respCode", Json()) == Json(200);
    }

    bool fail() {
        disconnect();
        return false;
    }

    void disconnect() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
        m_buffer.clear();
    }

    int m_port;
    const Endpoint& m_endpoint;
    foundation::Settings m_settings;
    int m_fd = -1;
    std::string m_buffer;
};

Measure measure(const ServerProcess& server, const Endpoint& endpoint, const foundation::Settings& settings,
                double seconds, int connections) {
    std::atomic<long> done{0};
    std::atomic<long> failures{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> clients;
    clients.reserve(connections);
    for (int i = 0; i < connections; ++i) {
        clients.emplace_back([&] {
            Connection connection(server.port, endpoint, settings);
            while (!stop.load(std::memory_order_relaxed)) {
                if (connection.exchange())
                    done.fetch_add(1, std::memory_order_relaxed);
                else
                    failures.fetch_add(1, std::memory_order_relaxed);
            }
        });
    }
    // Warm-up, then count over the measured span.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const long before = done.load();
    const double cpuBefore = server.cpuSeconds();
    Stopwatch watch;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const long after = done.load();
    const double cpuAfter = server.cpuSeconds();
    const double elapsed = watch.seconds();
    stop = true;
    for (auto& client : clients)
        client.join();
    const long answered = after - before;
    return {static_cast<double>(answered) / elapsed,
            answered > 0 ? (cpuAfter - cpuBefore) * 1e6 / static_cast<double>(answered) : 0, failures.load()};
}

// ---- requests ----------------------------------------------------------------------------------------

std::string postRequest(int port, const std::string& path, const std::string& form) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
           "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(form.size()) + "\r\n\r\n" + form;
}

std::string getRequest(int port, const std::string& path) {
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
}

// ---- figures -----------------------------------------------------------------------------------------

struct Run {
    Measure health, price, mainPage, mainPageOne;
};

struct Figure {
    const char* name;
    double (*of)(const Run&);
};

const Figure kFigures[] = {
    {"ratio getMainPageData / health:                        ",
     [](const Run& r) { return r.mainPage.requestsPerSecond / r.health.requestsPerSecond; }},
    {"ratio getMainPageData, 8 connections / one connection: ",
     [](const Run& r) { return r.mainPage.requestsPerSecond / r.mainPageOne.requestsPerSecond; }},
    {"ratio getCurrentGoldPrice / health:                    ",
     [](const Run& r) { return r.price.requestsPerSecond / r.health.requestsPerSecond; }},
    {"ratio health / getMainPageData, server CPU per request:",
     [](const Run& r) { return r.health.serverMicrosPerRequest / r.mainPage.serverMicrosPerRequest; }},
};

void printMeasure(const char* name, const Measure& m) {
    std::printf("  %-52s %9.0f req/s %8.1f us server CPU/req%s\n", name, m.requestsPerSecond,
                m.serverMicrosPerRequest, m.failures ? "  (with failures!)" : "");
}

void printMedian(const char* name, const std::vector<Run>& runs, const std::function<double(const Run&)>& of,
                 const char* format) {
    std::vector<double> values;
    for (const Run& run : runs)
        values.push_back(of(run));
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    std::printf(format, name, median, values.front(), values.back());
}

void printMedians(const std::vector<Run>& runs) {
    std::printf("medians of %zu runs (min-max):\n", runs.size());
    const std::pair<const char*, Measure Run::*> measures[] = {
        {"health", &Run::health},
        {"getCurrentGoldPrice", &Run::price},
        {"getMainPageData", &Run::mainPage},
        {"getMainPageData, one connection", &Run::mainPageOne}};
    for (const auto& [name, member] : measures) {
        printMedian(
            name, runs, [member = member](const Run& r) { return (r.*member).requestsPerSecond; },
            "  %-52s %9.0f req/s (%.0f-%.0f)\n");
        printMedian(
            "  server CPU per request", runs,
            [member = member](const Run& r) { return (r.*member).serverMicrosPerRequest; },
            "  %-52s %9.1f us (%.1f-%.1f)\n");
    }
    for (const Figure& figure : kFigures)
        printMedian(figure.name, runs, figure.of, "  %s %.3f (%.3f-%.3f)\n");
}

} // namespace

int main(int argc, char** argv) {
    const auto numbers = benchNumbers(argc, argv,
                                      "usage: bench_gateway [SECONDS [RUNS]]\n"
                                      "  SECONDS per endpoint (default 3), RUNS of them all (default 1)\n",
                                      2);
    const double seconds = numbers.size() > 0 ? numbers[0] : 3.0;
    const int runCount = numbers.size() > 1 ? std::max(1, static_cast<int>(numbers[1])) : 1;
    // Before any thread starts, so that the server's process is a clean copy.
    gateway::GatewayOptions options;
    options.threads = kServerThreads;
    ServerProcess server = ServerProcess::start(options);
    if (server.port <= 0) {
        std::fprintf(stderr, "cannot start the simulator\n");
        return 1;
    }
    const foundation::Settings settings = gateway::GatewayOptions().settings;
    httplib::Client control("127.0.0.1", server.port);
    auto seeded = control.Post(
        "/control/customers",
        Json{{"phone", "13800000001"}, {"balances", {{"gold_active", "12.3456"}}}, {"login", true}}.dump(),
        "application/json");
    const Json session = seeded ? Json::parse(seeded->body, nullptr, false) : Json();
    if (!session.is_object() || !session.contains("token")) {
        std::fprintf(stderr, "cannot seed a customer: %s\n", seeded ? seeded->body.c_str() : "no answer");
        server.stop();
        return 1;
    }
    Json withPhone = session;
    withPhone["phone"] = "13800000001";
    const Json noSession{{"userid", ""}, {"token", ""}, {"phone", ""}};

    const Endpoint health{"GET /health (trivial, unsigned)", getRequest(server.port, "/health"), false};
    const Endpoint price{"customer/getCurrentGoldPrice (signed)",
                         postRequest(server.port, "/PelloranGateWay/customer/getCurrentGoldPrice",
                                     signedForm(settings, noSession, Json::object())),
                         true};
    const Endpoint mainPage{"customer/getMainPageData (signed, session, store)",
                            postRequest(server.port, "/PelloranGateWay/customer/getMainPageData",
                                        signedForm(settings, withPhone, Json::object())),
                            true};
    std::printf("gateway simulator throughput: server in its own process with %d workers, %d loopback "
                "keep-alive connections, %.1f s per endpoint, %u cores\n",
                kServerThreads, kConnections, seconds, std::thread::hardware_concurrency());
    std::printf("load average: %s; scheduling group: %s\n", firstLine("/proc/loadavg").c_str(),
                firstLine("/proc/self/autogroup").c_str());
    std::vector<Run> runs;
    for (int i = 0; i < runCount; ++i) {
        Run run;
        run.health = measure(server, health, settings, seconds, kConnections);
        run.price = measure(server, price, settings, seconds, kConnections);
        run.mainPage = measure(server, mainPage, settings, seconds, kConnections);
        run.mainPageOne = measure(server, mainPage, settings, seconds, 1);
        std::printf("run %d\n", i + 1);
        printMeasure(health.name, run.health);
        printMeasure(price.name, run.price);
        printMeasure(mainPage.name, run.mainPage);
        printMeasure("customer/getMainPageData, one connection", run.mainPageOne);
        for (const Figure& figure : kFigures)
            std::printf("  %s %.3f\n", figure.name, figure.of(run));
        runs.push_back(run);
    }
    if (runs.size() > 1) printMedians(runs);
    server.stop();
    return 0;
}
