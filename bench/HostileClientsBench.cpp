// Probes of hostile clients, repeated, with the figures they give:
//  - 2,000 requests of 1 MB, refused for their signature, from 8 connections to goldgw's server in a
//    process of its own: its resident memory before, after and once the request log is cleared, against
//    the log's bound in bytes;
//  - 256 kept-alive connections held open and idle against goldgw's server (as goldgw runs it): the time
//    a new client then waits for an answer, against the time with no connection held;
//  - 256 (then 128) connections each sending three envelopes of 0.8 MB and 80,000 keys with a wrong
//    signature, all at once: goldgw's resident memory before, at the end and 10 s after they closed;
//  - 12,000 requests of 20 KB (2,000 keys each) over 32 connections: goldgw's resident memory before and
//    after, and what the request log holds: its counted bytes, and the bytes it really takes from the
//    allocator (measured on a server in this process: memory in use before and after the log is cleared);
//  - 1,100 connections sending a request's headers a byte every 3 s: how long a new client then waits
//    for /health, three times in a row (10 s at most each);
//  - kill -9 of a process in the middle of saving its user defaults: how many unfinished temporary files
//    the kills leave, how many remain once the store has been opened again, and whether the store reads;
// and the front's probes, against the goldgw program (any build of it, so that one benchmark measures
// two builds), each against a process of its own:
//  - requests hidden in another's body, in nine forms that readers frame differently: how many ran;
//  - a DELETE of a control call with a gzip body and a POST of a gateway form with a br body, each
//    inflating to 1 GB, and the gzip body sent to /health, which reads none: the answer, goldgw's peak
//    memory and CPU time;
//  - 1 MB of "a&" (524,288 empty fields) posted to a gateway action, as it is and as its 1,054 bytes of
//    gzip: the time and goldgw's CPU time for each, against an accepted signed price poll's; 128 of the
//    gzip at once: goldgw's peak memory and CPU time;
//  - a request of 8,160 bytes whose Range names the news picture again and again: the answer's size;
//  - one client holding more connections than goldgw has places, re-opening each the server closes,
//    while a new client asks for /health every 250 ms for 14 s: answered, refused (503), slowest;
//  - 1,000 connections each sending a body of 1 MB but its last byte: goldgw's resident memory;
//  - a trailer line of 65,536 bytes and another sent on without end, then 256 connections adding a byte
//    at a time to a trailer line of 60,000 bytes: the answer, goldgw's peak memory and CPU, and a new
//    client's /health meanwhile;
//  - one client taking every connection place, the bodies' whole budget or every worker, while a new
//    client times its answers (bench/FairShareProbes.h).
//   bench_hostile_clients [--goldgw PATH] [--front-only | --share-only] [kills, default 200]
//                         [long requests, default 2000]
#include "bench/CommandLine.h"
#include "bench/FairShareProbes.h"
#include "bench/GatewayForms.h"
#include "bench/HostileForms.h"
#include "bench/ServerProcess.h"
#include "bench/Stopwatch.h"
#include "gateway/control/RequestLog.h"
#include "gateway/server/GatewayServer.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

#include <brotli/encode.h>
#include <httplib.h>
#include <malloc.h>
#include <nlohmann/json.hpp>
#include <zlib.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A loopback connection to `port`, or -1.
int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    return fd;
}

int idleConnection(int port) {
    const int fd = connectTo(port);
    if (fd < 0) return -1;
    const std::string request = "GET /news/1.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    return fd;
}

// The time a new client waits for /health, in milliseconds (-1 when it got no answer within 10 s).
double healthMilliseconds(int port) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(10);
    client.set_read_timeout(10);
    Stopwatch watch;
    auto result = client.Get("/health");
    if (!result || result->status != 200) return -1;
    return watch.seconds() * 1000;
}

// The slowest of `times` answers to a new client, in milliseconds (-1 when one failed).
double newClientMilliseconds(int port, int times) {
    double slowest = 0;
    for (int i = 0; i < times; ++i) {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(30);
        Stopwatch watch;
        auto result = client.Get("/news/1.html");
        if (!result || result->status != 200) return -1;
        slowest = std::max(slowest, watch.seconds() * 1000);
    }
    return slowest;
}

// The simulator in a process of its own, forked from this one before any of its threads starts, so
// that the server starts afresh whatever the probes before did in this process.
ServerProcess freshServer() {
    ServerProcess server = ServerProcess::start(gateway::GatewayOptions{});
    if (server.port <= 0) {
        std::fprintf(stderr, "cannot start the simulator\n");
        std::exit(1);
    }
    return server;
}

// The goldgw program at `program` on a free port; the benchmark ends when it does not start, rather
// than probe nothing.
ServerProcess launchedServer(const std::string& program) {
    return ServerProcess::launchOrExit(program);
}

void keepAliveHold() {
    std::string error;
    auto server = gateway::GatewayServer::start(gateway::GatewayOptions{}, &error);
    if (!server) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    const double alone = newClientMilliseconds(server->port(), 20);
    std::vector<int> held;
    for (int i = 0; i < 256; ++i)
        held.push_back(idleConnection(server->port()));
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // every held request answered
    const double besideHeld = newClientMilliseconds(server->port(), 20);
    const long refused = std::count(held.begin(), held.end(), -1);
    for (int fd : held)
        if (fd >= 0) ::close(fd);
    std::printf("keep-alive hold: 256 idle connections (%ld refused); a new client's slowest of 20 answers "
                "%.1f ms (alone %.1f ms, ratio %.2f)\n",
                refused, besideHeld, alone, alone > 0 ? besideHeld / alone : 0.0);
}

double megabytes(long long bytes) {
    return static_cast<double>(bytes) / (1 << 20);
}

// A gateway request of about 1 MB (under the server's limit of 1 MiB) with a wrong signature.
std::string longRequestForm() {
    const nlohmann::json header{{"userid", ""}, {"token", ""}, {"sign", "0123456789abcdef0123456789abcdef"}};
    const nlohmann::json body{{"content", std::string(999'000, 'x')}};
    return httplib::detail::params_to_query_str(
        {{"data", nlohmann::json{{"header", header}, {"body", body}}.dump()}});
}

// Sends `requests` requests of `form` over `connections` keep-alive connections, all at once; how many
// were answered with HTTP 200.
int sendForms(int port, const std::string& form, int connections, int requests) {
    std::vector<std::thread> clients;
    std::atomic<int> answered{0};
    for (int c = 0; c < connections; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_read_timeout(60);
            for (int i = c; i < requests; i += connections) {
                auto result = client.Post("/PelloranGateWay/customer/feedBack", form,
                                          "application/x-www-form-urlencoded");
                answered += result && result->status == 200;
            }
        });
    }
    for (auto& client : clients)
        client.join();
    return answered;
}

void keyHeavyEnvelopes(ServerProcess& server, int connections) {
    const std::string form = keyHeavyForm(80'000);
    const long long before = server.residentBytes();
    Stopwatch watch;
    const int answered = sendForms(server.port, form, connections, 3 * connections);
    const double seconds = watch.seconds();
    const long long atClose = server.residentBytes();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const long long later = server.residentBytes();
    server.stop();
    std::printf("key-heavy envelopes: %d connections x 3 envelopes of %.2f MB and 80,000 keys, wrong "
                "signature (%d answered with HTTP 200, %.1f s)\n",
                connections, megabytes(static_cast<long long>(form.size())), answered, seconds);
    std::printf("  server resident memory %.1f MB before, %.1f MB as they closed, %.1f MB 10 s later "
                "(%.2f MB a connection kept)\n",
                megabytes(before), megabytes(atClose), megabytes(later),
                (megabytes(later) - megabytes(before)) / connections);
}

constexpr int kLoggedRequests = 12'000;
constexpr int kLoggedConnections = 32;
constexpr int kLoggedKeys = 2'000; // about 20 KB

void loggedRequestsProcess(ServerProcess& server) {
    const std::string form = keyHeavyForm(kLoggedKeys);
    const long long before = server.residentBytes();
    const int answered = sendForms(server.port, form, kLoggedConnections, kLoggedRequests);
    const long long after = server.residentBytes();
    httplib::Client control("127.0.0.1", server.port);
    auto log = control.Get("/control/requests?path=none");
    const long long logBytes =
        log ? nlohmann::json::parse(log->body, nullptr, false).value("bytes", 0LL) : -1;
    server.stop();
    std::printf("logged requests: %d requests of %.1f KB (%d keys) over %d connections (%d answered with "
                "HTTP 200)\n",
                kLoggedRequests, static_cast<double>(form.size()) / 1024, kLoggedKeys, kLoggedConnections,
                answered);
    std::printf("  server resident memory %.1f MB before, %.1f MB after; the log counts %.2f MB (bound %.0f "
                "MB)\n",
                megabytes(before), megabytes(after), megabytes(logBytes),
                megabytes(gateway::RequestLog::kCapacityBytes));
}

// The same requests to a server in this process: the allocator's bytes in use with the log full and
// once it is cleared give what the log really holds.
void loggedRequestsInProcess() {
    std::string error;
    auto server = gateway::GatewayServer::start(gateway::GatewayOptions{}, &error);
    if (!server) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    const std::string form = keyHeavyForm(kLoggedKeys);
    sendForms(server->port(), form, kLoggedConnections, kLoggedRequests);
    const long long counted = server->control("GET", "/control/requests?path=none").value("bytes", 0LL);
    const size_t full = mallinfo2().uordblks;
    server->control("DELETE", "/control/requests");
    const size_t cleared = mallinfo2().uordblks;
    const double real = megabytes(static_cast<long long>(full) - static_cast<long long>(cleared));
    std::printf("  the log in memory: counted %.2f MB, really %.2f MB (ratio %.2f)\n", megabytes(counted),
                real, counted > 0 ? real / megabytes(counted) : 0.0);
}

// Connections that send a request's headers one byte every 3 s, and the new client's wait meanwhile.
void slowSenders(ServerProcess& server, int count) {
    const double alone = healthMilliseconds(server.port);
    std::vector<int> slow;
    for (int i = 0; i < count; ++i)
        if (const int fd = connectTo(server.port); fd >= 0) slow.push_back(fd);
    const std::string request =
        "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " + std::string(64, 'x') + "\r\n\r\n";
    std::atomic<bool> stop{false};
    std::atomic<long> closedByServer{0};
    std::thread sender([&] {
        for (size_t at = 0; !stop && at < request.size(); ++at) {
            for (int& fd : slow) {
                if (fd >= 0 && ::send(fd, &request[at], 1, MSG_NOSIGNAL) != 1) {
                    ::close(fd);
                    fd = -1;
                    ++closedByServer;
                }
            }
            for (int tenth = 0; tenth < 30 && !stop; ++tenth)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    std::this_thread::sleep_for(std::chrono::seconds(1)); // every connection accepted
    double waits[3];
    for (double& wait : waits)
        wait = healthMilliseconds(server.port);
    stop = true;
    sender.join();
    for (int fd : slow)
        if (fd >= 0) ::close(fd);
    server.stop();
    std::printf("slow senders: %zu of %d connections sending their headers a byte every 3 s (%ld closed "
                "by the server meanwhile); a new client's /health took %.1f, %.1f and %.1f ms (-1: no "
                "answer within 10 s; alone %.1f ms)\n",
                slow.size(), count, closedByServer.load(), waits[0], waits[1], waits[2], alone);
}

void longRequests(ServerProcess& server, int count) {
    constexpr int kConnections = 8;
    const std::string form = longRequestForm();
    const long long before = server.residentBytes();
    int answered = sendForms(server.port, form, kConnections, count / 4);
    const long long afterQuarter = server.residentBytes();
    answered += sendForms(server.port, form, kConnections, count - count / 4);
    const long long after = server.residentBytes();
    httplib::Client control("127.0.0.1", server.port);
    auto log = control.Get("/control/requests?path=none");
    const long long logBytes =
        log ? nlohmann::json::parse(log->body, nullptr, false).value("bytes", 0LL) : -1;
    control.Delete("/control/requests");
    const long long cleared = server.residentBytes();
    server.stop();
    std::printf("long requests: %d requests of %.2f MB refused for their signature (%d answered with HTTP "
                "200) over %d connections\n",
                count, megabytes(static_cast<long long>(form.size())), answered, kConnections);
    std::printf("  server resident memory %.1f MB before, %.1f MB after %d requests, %.1f MB after %d "
                "(%+.1f MB), %.1f MB with the log cleared; the log held %.2f MB (bound %.0f MB)\n",
                megabytes(before), megabytes(afterQuarter), count / 4, megabytes(after), count,
                megabytes(after - before), megabytes(cleared), megabytes(logBytes),
                megabytes(gateway::RequestLog::kCapacityBytes));
    std::printf("  ratio growth after %d requests / after %d: %.2f; growth beyond the log's bound per "
                "connection: %.1f MB\n",
                count, count / 4,
                static_cast<double>(after - before) / static_cast<double>(afterQuarter - before),
                (megabytes(after - before) - megabytes(gateway::RequestLog::kCapacityBytes)) / kConnections);
}

// The probes of the front below run against the goldgw program (the one built beside this benchmark,
// or another build given with --goldgw), each against a process of its own.

// A raw request on a connection of its own, and what came back within `wait` (up to a close).
std::string rawExchange(int port, const std::string& bytes, std::chrono::milliseconds wait) {
    const int fd = connectTo(port);
    if (fd < 0) return "";
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    std::string received;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd entry{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[65536];
        const ssize_t length = ::recv(fd, buffer, sizeof buffer, 0);
        if (length <= 0) break;
        received.append(buffer, static_cast<size_t>(length));
    }
    ::close(fd);
    return received;
}

size_t statusLines(const std::string& text) {
    size_t count = 0;
    for (size_t at = text.find("HTTP/1.1 "); at != std::string::npos; at = text.find("HTTP/1.1 ", at + 1))
        ++count;
    return count;
}

std::string priceOf(int port) {
    httplib::Client control("127.0.0.1", port);
    auto result = control.Get("/control/price");
    return result ? nlohmann::json::parse(result->body, nullptr, false).value("price", "") : "";
}

void setPrice(int port, const std::string& price) {
    httplib::Client control("127.0.0.1", port);
    control.Post("/control/price", nlohmann::json{{"price", price}}.dump(), "application/json");
}

// Requests that carry `POST /control/price` in a body, in forms another reader frames differently.
void hiddenRequests(const std::string& program) {
    ServerProcess server = launchedServer(program);
    const std::string body = R"({"price":"1234.5"})";
    const std::string hidden = "POST /control/price HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                               "application/json\r\nContent-Length: " +
                               std::to_string(body.size()) + "\r\n\r\n" + body;
    const std::string length = std::to_string(hidden.size());
    const std::string heads[] = {
        "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + length + "\r\n\r\n",
        "HEAD /health HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + length + "\r\n\r\n",
        "OPTIONS /health HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + length + "\r\n\r\n",
        "post /health HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + length + "\r\n\r\n",
        "POST /health HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\nContent-Length: " + length +
            "\r\n\r\n",
        "POST /health HTTP/1.1\r\nHost: 127.0.0.1\nContent-Length: " + length + "\r\n\r\n",
        "POST /health HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked, identity\r\nContent-Length: "
        "0\r\n\r\n",
        "POST /health HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding : chunked\r\nContent-Length: "
        "0\r\n\r\n",
        "POST /health HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding:\r\n chunked\r\nContent-Length: "
        "0\r\n\r\n",
    };
    int ran = 0;
    for (const std::string& head : heads) {
        setPrice(server.port, "500");
        rawExchange(server.port, head + hidden, std::chrono::milliseconds(300));
        ran += priceOf(server.port) != "500";
    }
    const std::string health = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    const std::string withBody = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 109\r\n\r\n" +
                                 health + std::string(109 - health.size(), 'x');
    const size_t answers = statusLines(rawExchange(server.port, withBody, std::chrono::milliseconds(300)));
    server.stop();
    std::printf(
        "hidden requests: %d of %zu forms ran a POST /control/price hidden in a body; GET /health with "
        "a 109-byte body that reads as a request: %zu answers\n",
        ran, std::size(heads), answers);
}

// `unit` again and again, `inflated` bytes in all (a whole number of units), gzip-coded.
std::string gzipRepeated(const std::string& unit, size_t inflated) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY);
    std::string coded;
    char piece[1 << 16];
    for (size_t given = 0; given < inflated; given += unit.size()) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(unit.data()));
        stream.avail_in = static_cast<uInt>(unit.size());
        const int flush = given + unit.size() >= inflated ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = reinterpret_cast<Bytef*>(piece);
            stream.avail_out = sizeof piece;
            deflate(&stream, flush);
            coded.append(piece, sizeof piece - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return coded;
}

// `inflated` bytes of zeros, br-coded.
std::string brotliBomb(size_t inflated) {
    BrotliEncoderState* state = BrotliEncoderCreateInstance(nullptr, nullptr, nullptr);
    BrotliEncoderSetParameter(state, BROTLI_PARAM_QUALITY, 5);
    BrotliEncoderSetParameter(state, BROTLI_PARAM_LGWIN, 22); // the encoders' default window
    const std::string zeros(1 << 20, '\0');
    std::string coded;
    for (size_t given = 0; given < inflated; given += zeros.size()) {
        size_t availableIn = zeros.size();
        const auto* nextIn = reinterpret_cast<const uint8_t*>(zeros.data());
        const BrotliEncoderOperation operation =
            given + zeros.size() >= inflated ? BROTLI_OPERATION_FINISH : BROTLI_OPERATION_PROCESS;
        while (availableIn > 0 || BrotliEncoderHasMoreOutput(state) ||
               (operation == BROTLI_OPERATION_FINISH && !BrotliEncoderIsFinished(state))) {
            size_t availableOut = 0;
            BrotliEncoderCompressStream(state, operation, &availableIn, &nextIn, &availableOut, nullptr,
                                        nullptr);
            size_t size = 0;
            const uint8_t* output = BrotliEncoderTakeOutput(state, &size);
            coded.append(reinterpret_cast<const char*>(output), size);
        }
    }
    BrotliEncoderDestroyInstance(state);
    return coded;
}

// A form body of zeros that inflates to `inflated` bytes, sent with `method` to `path` in `coding`: the
// answer, the server's peak memory and the CPU time it took.
void compressedBody(const std::string& program, const char* method, const char* path, const char* coding,
                    size_t inflated) {
    const std::string coded = std::string(coding) == "gzip"
                                  ? gzipRepeated(std::string(1 << 20, '\0'), inflated)
                                  : brotliBomb(inflated);
    ServerProcess server = launchedServer(program);
    const long long before = server.peakResidentBytes();
    const double cpuBefore = server.cpuSeconds();
    Stopwatch watch;
    const std::string answer =
        rawExchange(server.port,
                    std::string(method) + " " + path +
                        " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: "
                        "application/x-www-form-urlencoded\r\nContent-Encoding: " +
                        coding + "\r\nContent-Length: " + std::to_string(coded.size()) + "\r\n\r\n" + coded,
                    std::chrono::seconds(60));
    const double seconds = watch.seconds();
    const long long peak = server.peakResidentBytes();
    const double cpu = server.cpuSeconds() - cpuBefore;
    server.stop();
    std::printf(
        "compressed body: %s %s of %s %zu bytes (%.0f MB inflated): answered \"%s\" in %.2f s; server peak "
        "memory %.1f MB (%.1f MB before), %.2f s of CPU\n",
        method, path, coding, coded.size(), megabytes(static_cast<long long>(inflated)),
        answer.substr(0, answer.find('\r')).c_str(), seconds, megabytes(peak), megabytes(before), cpu);
}

// Requests of `body` to `path`, one after the other on one kept-alive connection for 2 s (3 at
// least): how many were sent and answered with `status`, and the wall and server CPU milliseconds per
// request.
struct FormCost {
    int requests = 0;
    int answered = 0;
    double milliseconds = 0;
    double cpuMilliseconds = 0;
};

FormCost formCost(ServerProcess& server, const std::string& path, const std::string& body,
                  const std::string& coding, int status) {
    httplib::Client client("127.0.0.1", server.port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true); // the head and the body go in two writes
    client.set_read_timeout(60);
    httplib::Headers headers;
    if (!coding.empty()) headers.emplace("Content-Encoding", coding);
    FormCost cost;
    const double cpuBefore = server.cpuSeconds();
    Stopwatch watch;
    for (; cost.requests < 3 || watch.seconds() < 2; ++cost.requests) {
        auto result = client.Post(path, headers, body, "application/x-www-form-urlencoded");
        cost.answered += result && result->status == status;
    }
    cost.milliseconds = watch.seconds() * 1000 / cost.requests;
    cost.cpuMilliseconds = (server.cpuSeconds() - cpuBefore) * 1000 / cost.requests;
    return cost;
}

// `count` connections each sending `request` (which closes its connection) at once: how many answers
// began with `status`.
int formsAtOnce(int port, const std::string& request, const char* status, int count) {
    std::vector<int> fds;
    for (int i = 0; i < count; ++i)
        if (const int fd = connectTo(port); fd >= 0) fds.push_back(fd);
    for (int fd : fds)
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    int answered = 0;
    for (int fd : fds) {
        pollfd entry{fd, POLLIN, 0};
        char answer[64] = "";
        if (::poll(&entry, 1, 120'000) > 0 && ::recv(fd, answer, sizeof answer - 1, 0) > 0)
            answered += std::strncmp(answer, status, std::strlen(status)) == 0;
        ::close(fd);
    }
    return answered;
}

// 1 MB of "a&" (524,288 fields without a value) posted to a gateway action as it is and as its 1,054
// bytes of gzip: each request's time and goldgw's CPU time, against an accepted signed price poll's, and
// the 1 MB posted to /health (what receiving it costs); then 128 of the gzip at once: goldgw's peak
// memory and CPU time.
void emptyFieldForms(const std::string& program) {
    std::string form;
    while (form.size() < (1u << 20))
        form += "a&";
    const std::string gzip = gzipRepeated(form, form.size());
    const std::string poll =
        signedForm(foundation::Settings::defaults(), nlohmann::json::object(), nlohmann::json::object());
    ServerProcess server = launchedServer(program);
    const std::string action = "/PelloranGateWay/customer/getCurrentGoldPrice";
    const FormCost polls = formCost(server, action, poll, "", 200);
    const FormCost plain = formCost(server, action, form, "", 400);
    const FormCost coded = formCost(server, action, gzip, "gzip", 400);
    const FormCost unread = formCost(server, "/health", form, "", 200);
    std::printf("empty fields: a signed price poll %.3f ms, %.3f ms of server CPU (%d of %d answered 200)\n",
                polls.milliseconds, polls.cpuMilliseconds, polls.answered, polls.requests);
    for (const auto& [what, cost] : {std::pair{"1 MB of a&", plain}, std::pair{"its gzip", coded}})
        std::printf("  %s: %.3f ms (ratio to the poll %.1f), %.3f ms of server CPU (ratio %.1f); %d of %d "
                    "refused with 400\n",
                    what, cost.milliseconds, cost.milliseconds / polls.milliseconds, cost.cpuMilliseconds,
                    polls.cpuMilliseconds > 0 ? cost.cpuMilliseconds / polls.cpuMilliseconds : 0.0,
                    cost.answered, cost.requests);
    std::printf(
        "  1 MB of a& to /health, which reads no body: %.3f ms, %.3f ms of server CPU (%d of %d answered "
        "200)\n",
        unread.milliseconds, unread.cpuMilliseconds, unread.answered, unread.requests);
    server.stop();

    ServerProcess fresh = launchedServer(program);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const long long before = fresh.residentBytes();
    const double cpuBefore = fresh.cpuSeconds();
    Stopwatch watch;
    const int refused = formsAtOnce(fresh.port,
                                    "POST /PelloranGateWay/customer/getCurrentGoldPrice HTTP/1.1\r\nHost: "
                                    "127.0.0.1\r\nConnection: close\r\nContent-Type: "
                                    "application/x-www-form-urlencoded\r\nContent-Encoding: gzip\r\n"
                                    "Content-Length: " +
                                        std::to_string(gzip.size()) + "\r\n\r\n" + gzip,
                                    "HTTP/1.1 400", 128);
    const double seconds = watch.seconds();
    const double cpu = fresh.cpuSeconds() - cpuBefore;
    const long long peak = fresh.peakResidentBytes();
    fresh.stop();
    std::printf(
        "  128 of its gzip at once (%zu bytes each): %d refused with 400 in %.2f s; server peak memory "
        "%.1f MB (%.1f MB before), %.2f s of CPU\n",
        gzip.size(), refused, seconds, megabytes(peak), megabytes(before), cpu);
}

// A request of 8,160 bytes whose Range names the whole news picture again and again: the answer's size.
void manyRanges(const std::string& program) {
    ServerProcess server = launchedServer(program);
    httplib::Client client("127.0.0.1", server.port);
    auto picture = client.Get("/img/news12.png");
    const size_t pictureSize = picture ? picture->body.size() : 0;
    std::string request = "GET /img/news12.png HTTP/1.1\r\nHost: 127.0.0.1\r\nRange: bytes=0-";
    while (request.size() + 3 + 4 <= 8160)
        request += ",0-";
    request += "\r\n\r\n";
    const std::string answer = rawExchange(server.port, request, std::chrono::seconds(5));
    server.stop();
    std::printf("ranges: a request of %zu bytes naming %zu ranges of /img/news12.png (%zu bytes): answered "
                "\"%s\" with %zu bytes (%.1f times the picture)\n",
                request.size(), (request.size() - 60) / 3, pictureSize,
                answer.substr(0, answer.find('\r')).c_str(), answer.size(),
                pictureSize ? static_cast<double>(answer.size()) / static_cast<double>(pictureSize) : 0.0);
}

// One client that keeps more connections open than the server has places, opening another as soon as
// the server closes one; meanwhile a new client asks for /health every 250 ms.
void placeHolder(const std::string& program, std::chrono::seconds duration) {
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
    ServerProcess server = launchedServer(program);
    constexpr size_t kHeld = 4200; // beyond the server's 4,096 places
    std::atomic<bool> stop{false};
    std::atomic<long> opened{0};
    std::thread holder([&] {
        std::vector<pollfd> held;
        while (!stop) {
            while (held.size() < kHeld && !stop) {
                const int fd = connectTo(server.port);
                if (fd < 0) break;
                held.push_back({fd, POLLIN, 0});
                ++opened;
            }
            if (::poll(held.data(), held.size(), 10) <= 0) continue;
            std::erase_if(held, [](const pollfd& entry) {
                if (entry.revents == 0) return false;
                ::close(entry.fd); // closed by the server, or refused: open another
                return true;
            });
        }
        for (const pollfd& entry : held)
            ::close(entry.fd);
    });
    std::this_thread::sleep_for(std::chrono::seconds(3)); // every place taken
    int answered = 0, refused = 0, failed = 0, asked = 0;
    double slowest = 0;
    for (const auto end = std::chrono::steady_clock::now() + duration; std::chrono::steady_clock::now() < end;
         ++asked) {
        httplib::Client client("127.0.0.1", server.port);
        client.set_connection_timeout(2);
        client.set_read_timeout(2);
        Stopwatch watch;
        auto result = client.Get("/health");
        const double milliseconds = watch.seconds() * 1000;
        if (result && result->status == 200) {
            ++answered;
            slowest = std::max(slowest, milliseconds);
        } else if (result && result->status == 503) {
            ++refused;
        } else {
            ++failed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    stop = true;
    holder.join();
    server.stop();
    std::printf(
        "connection places: one client holding %zu connections, re-opened as the server closes them "
        "(%ld opened in all); a new client's /health every 250 ms for %lld s: %d of %d answered (slowest "
        "%.1f ms), %d refused with 503, %d without an answer within 2 s\n",
        kHeld, opened.load(), static_cast<long long>(duration.count()), answered, asked, slowest, refused,
        failed);
}

// `count` connections that each send a body of 1 MB but its last byte: the most the server holds for
// them, until their 10 s are up.
void slowBodies(const std::string& program, int count) {
    ServerProcess server = launchedServer(program);
    const long long before = server.residentBytes();
    const std::string request =
        "POST /health HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1048576\r\n\r\n" +
        std::string(1048575, 'x');
    std::vector<std::pair<int, bool>> slow; // and whether all of it could be sent
    Stopwatch watch;
    for (int i = 0; i < count; ++i) {
        const int fd = connectTo(server.port);
        if (fd < 0) continue;
        const timeval timeout{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        slow.emplace_back(fd, ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
                                  static_cast<ssize_t>(request.size()));
    }
    const double seconds = watch.seconds();
    // The server reads what the kernel still buffers meanwhile; the first refusals for time come at 10 s.
    std::this_thread::sleep_for(std::chrono::milliseconds(9500) -
                                std::chrono::milliseconds(static_cast<long long>(seconds * 1000)));
    const long long held = server.residentBytes();
    int refused = 0;
    for (const auto& [fd, sent] : slow) {
        char answer[64] = "";
        const ssize_t length = ::recv(fd, answer, sizeof answer - 1, MSG_DONTWAIT);
        refused += !sent || (length > 0 && std::strstr(answer, " 503 ")) || (length < 0 && errno != EAGAIN);
    }
    std::this_thread::sleep_for(std::chrono::seconds(3)); // every one of them refused for time by then
    const long long peak = server.peakResidentBytes();
    for (const auto& [fd, sent] : slow)
        ::close(fd);
    server.stop();
    std::printf(
        "slow bodies: %d connections each sending a body of 1 MB but its last byte (sent in %.1f s): "
        "server resident memory %.1f MB after 9.5 s, %.1f MB at its peak (%.1f MB before); %d refused "
        "with 503 or cut short within 9.5 s\n",
        count, seconds, megabytes(held), megabytes(peak), megabytes(before), refused);
}

// A chunked POST /health whose body has ended, its trailer section to follow.
const std::string kBenchChunkedHealth =
    "POST /health HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n0\r\n";

// The slowest of the new client's /health answers every 250 ms until `stop`, and how many failed.
std::pair<double, int> healthWhile(int port, const std::atomic<bool>& stop) {
    double slowest = 0;
    int failed = 0;
    while (!stop) {
        const double milliseconds = healthMilliseconds(port);
        slowest = std::max(slowest, milliseconds);
        failed += milliseconds < 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return {slowest, failed};
}

// One connection sending a trailer line of 65,536 bytes, then another line as fast as it is read, for
// 8 s at most; then 256 connections each holding a trailer line of 60,000 bytes without end and adding
// a byte to it every 20 ms for 8 s. Meanwhile a new client's /health every 250 ms.
void trailerFlood(const std::string& program) {
    ServerProcess flooded = launchedServer(program);
    const long long before = flooded.residentBytes();
    std::atomic<bool> stop{false};
    std::string answer;
    long long sent = 0;
    Stopwatch watch;
    std::thread flooder([&] {
        const int fd = connectTo(flooded.port);
        const std::string start =
            kBenchChunkedHealth + "X-First: " + std::string(65536 - 9, 'x') + "\r\nX-Long: ";
        const std::string piece(64 << 10, 'y');
        bool open = fd >= 0 && ::send(fd, start.data(), start.size(), MSG_NOSIGNAL) > 0;
        for (; open && watch.seconds() < 8; sent += static_cast<long long>(piece.size())) {
            char first[64] = "";
            const ssize_t length = ::recv(fd, first, sizeof first - 1, MSG_DONTWAIT);
            if (length > 0) answer.assign(first, static_cast<size_t>(length));
            open = length < 0 && errno == EAGAIN && ::send(fd, piece.data(), piece.size(), MSG_NOSIGNAL) > 0;
        }
        if (fd >= 0) ::close(fd);
        stop = true;
    });
    const auto [slowest, failed] = healthWhile(flooded.port, stop);
    flooder.join();
    const double seconds = watch.seconds();
    const long long peak = flooded.peakResidentBytes();
    flooded.stop();
    std::printf(
        "trailer flood: a trailer line of 65,536 bytes, then another sent on (%.1f MB sent in %.1f s): "
        "answered \"%s\"; goldgw's peak memory %.1f MB (%.1f MB before); a new client's /health "
        "at worst %.1f ms, %d without an answer\n",
        megabytes(sent), seconds, answer.substr(0, answer.find('\r')).c_str(), megabytes(peak),
        megabytes(before), slowest, failed);

    ServerProcess dribbled = launchedServer(program);
    std::vector<int> slow;
    const std::string start = kBenchChunkedHealth + "X-Dribble: " + std::string(60000 - 11, 'x');
    for (int i = 0; i < 256; ++i)
        if (const int fd = connectTo(dribbled.port);
            fd >= 0 && ::send(fd, start.data(), start.size(), MSG_NOSIGNAL) > 0)
            slow.push_back(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // all read
    const double cpuBefore = dribbled.cpuSeconds();
    stop = false;
    std::thread dribbler([&] {
        for (Stopwatch dribbling; dribbling.seconds() < 8;) {
            for (const int fd : slow)
                ::send(fd, "y", 1, MSG_NOSIGNAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        stop = true;
    });
    const auto [dribbleSlowest, dribbleFailed] = healthWhile(dribbled.port, stop);
    dribbler.join();
    const double cpu = dribbled.cpuSeconds() - cpuBefore;
    for (const int fd : slow)
        ::close(fd);
    dribbled.stop();
    std::printf("trailer dribble: %zu connections each holding a trailer line of 60,000 bytes and adding a "
                "byte every 20 ms for 8 s: goldgw's CPU %.2f s; a new client's /health at worst %.1f ms, %d "
                "without an answer\n",
                slow.size(), cpu, dribbleSlowest, dribbleFailed);
}

void frontProbes(const std::string& program) {
    std::printf("the front's probes against %s\n", program.c_str());
    hiddenRequests(program);
    trailerFlood(program);
    compressedBody(program, "DELETE", "/control/faults", "gzip", size_t(1) << 30);
    compressedBody(program, "POST", "/PelloranGateWay/customer/getCurrentGoldPrice", "br", size_t(1) << 30);
    compressedBody(program, "DELETE", "/health", "gzip", size_t(1) << 30); // a body nothing reads
    emptyFieldForms(program);
    manyRanges(program);
    placeHolder(program, std::chrono::seconds(14));
    slowBodies(program, 1000);
    fairShareProbes(program);
}

int temporaryFiles(const std::string& folder) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.path().filename().string().find(".tmp-") != std::string::npos;
    return count;
}

// A child that saves a session again and again until it is killed.
[[noreturn]] void saveForever(const std::string& folder) {
    auto clock = std::make_shared<foundation::ManualClock>();
    auto loop = std::make_shared<foundation::RunLoop>(clock);
    auto defaults = std::make_shared<foundation::UserDefaults>(folder, loop);
    for (long n = 0;; ++n) {
        defaults->setObject("0123456789abcdef0123456789abcdef-" + std::to_string(n), "token");
        defaults->setObject(std::string(4096, 'x'), "padding");
        defaults->flush();
    }
}

void killsDuringSaves(int kills) {
    std::string pattern = (fs::temp_directory_path() / "gold-kill-probe-XXXXXX").string();
    const std::string folder = ::mkdtemp(pattern.data());
    std::mt19937 random(17);
    std::uniform_int_distribution<int> microseconds(200, 20000);
    int leftByKills = 0, leftAfterOpen = 0, unreadable = 0;
    for (int i = 0; i < kills; ++i) {
        const pid_t child = ::fork();
        if (child == 0) saveForever(folder);
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        leftByKills += temporaryFiles(folder);
        auto clock = std::make_shared<foundation::ManualClock>();
        auto loop = std::make_shared<foundation::RunLoop>(clock);
        auto reopened = std::make_shared<foundation::UserDefaults>(folder, loop);
        unreadable += !reopened->stringForKey("token") && fs::exists(folder + "/UserDefaults.json");
        leftAfterOpen += temporaryFiles(folder);
    }
    fs::remove_all(folder);
    std::printf("kills during saves: %d kills; temporary files the kills left %d, left after the store "
                "opened again %d; stores that did not read %d\n",
                kills, leftByKills, leftAfterOpen, unreadable);
}

// The goldgw program built beside this benchmark.
std::string goldgwBesideBench() {
    return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "gateway" / "goldgw").string();
}

// Takes "--goldgw PATH", "--front-only" and "--share-only" out of the arguments.
void takeFrontOptions(int& argc, char** argv, std::string& program, bool& frontOnly, bool& shareOnly) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--goldgw" && i + 1 < argc)
            program = argv[++i];
        else if (argument == "--front-only")
            frontOnly = true;
        else if (argument == "--share-only")
            shareOnly = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
}

} // namespace

int main(int argc, char** argv) {
    std::string program = goldgwBesideBench();
    bool frontOnly = false, shareOnly = false;
    takeFrontOptions(argc, argv, program, frontOnly, shareOnly);
    const auto numbers = benchNumbers(argc, argv,
                                      "usage: bench_hostile_clients [--goldgw PATH] [--front-only | "
                                      "--share-only] [KILLS [LONG_REQUESTS]]\n"
                                      "  --goldgw PATH: the goldgw program the front's probes run against\n"
                                      "    (default: the one built beside this benchmark)\n"
                                      "  --front-only: the front's probes only\n"
                                      "  --share-only: of those, the ones of a client taking what all share\n"
                                      "  KILLS of a process saving its user defaults (default 200),\n"
                                      "  LONG_REQUESTS of 1 MB sent to the simulator (default 2000)\n",
                                      2);
    if (shareOnly) {
        fairShareProbes(program);
        return 0;
    }
    if (frontOnly) {
        frontProbes(program);
        return 0;
    }
    const int kills = numbers.empty() ? 200 : static_cast<int>(numbers[0]);
    const int longRequestCount = numbers.size() > 1 ? static_cast<int>(numbers[1]) : 2000;
    // The servers in processes of their own first: they fork, before any thread of this process starts.
    ServerProcess forLongRequests = freshServer(), forKeys256 = freshServer(), forKeys128 = freshServer(),
                  forLogged = freshServer(), forSlowSenders = freshServer();
    longRequests(forLongRequests, longRequestCount);
    keyHeavyEnvelopes(forKeys256, 256);
    keyHeavyEnvelopes(forKeys128, 128);
    loggedRequestsProcess(forLogged);
    slowSenders(forSlowSenders, 1100);
    keepAliveHold();
    loggedRequestsInProcess();
    killsDuringSaves(kills);
    frontProbes(program);
    return 0;
}
