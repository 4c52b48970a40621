// What one request costs the gateway simulator, and what a costly one does to the others:
//  - the server's CPU time per news picture (/img/news12.png) against /health, each sent again and again
//    over one keep-alive connection;
//  - the time a signed price poll takes while 200 clients fetch the news pictures over and over, against
//    the same poll with nobody else asking;
//  - the server's CPU time per envelope of one 0.9 MB value (correctly signed, refused for its length)
//    against a small accepted one (the signed price poll), and against the same form posted to an
//    address that answers 404 without reading it: what receiving and decoding the form costs, before
//    the envelope is looked at; and the server's CPU time per envelope of 80,000 keys (1 MB, signed
//    wrong, refused for its items);
//  - the server's CPU time per envelope of one number of 900,000 digits, and of 1e-900000 written out
//    (0.000...1), both refused for their length, against the envelope of the 0.9 MB text value; and per
//    envelope of 1e-900000 in its nine characters (read as 0, so signed wrong) against the small accepted
//    one.
// The server runs in a process of its own (forked before any thread starts), as goldgw runs it, so that
// its CPU time is its own. Every answer is checked: a wrong one is counted and printed.
//   bench_request_cost [seconds per measure, default 2] [polls, default 10]
#include "bench/CommandLine.h"
#include "bench/GatewayForms.h"
#include "bench/HostileForms.h"
#include "bench/ServerProcess.h"
#include "bench/Stopwatch.h"
#include "gateway/server/GatewayServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Json = nlohmann::json;

constexpr int kPictureClients = 200;
constexpr int kNewsPictures = 12;
constexpr const char* kPricePollPath = "/PelloranGateWay/customer/getCurrentGoldPrice";

// What one kind of request is and how its answer is checked.
struct Probe {
    const char* name;
    std::function<bool(httplib::Client&)> send; // true when the answer was the expected one
};

struct Cost {
    double cpuMillisPerRequest = 0;
    long requests = 0;
    long wrong = 0;
};

// Sends the probe again and again over one keep-alive connection for `seconds`: the server's CPU time
// per answer.
Cost measureCost(const ServerProcess& server, const Probe& probe, double seconds) {
    httplib::Client client("127.0.0.1", server.port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    client.set_read_timeout(30);
    probe.send(client); // the connection opened and anything drawn once before the count starts
    Cost cost;
    const double cpuBefore = server.cpuSeconds();
    Stopwatch watch;
    while (watch.seconds() < seconds) {
        if (!probe.send(client)) ++cost.wrong;
        ++cost.requests;
    }
    const double cpu = server.cpuSeconds() - cpuBefore;
    cost.cpuMillisPerRequest = cost.requests > 0 ? cpu * 1000 / static_cast<double>(cost.requests) : 0;
    return cost;
}

// The code of a signed answer, or null when it is not one.
Json answerCode(const httplib::Result& result, const foundation::Settings& settings) {
    if (!result || result->status != 200) return nullptr;
    const std::optional<Json> answer = signedAnswer(result->body, settings);
    return answer ? (*answer)["header"].value("respCode", Json()) : Json();
}

Probe signedProbe(const char* name, const foundation::Settings& settings, const std::string& form,
                  int expectedCode) {
    return {name, [settings, form, expectedCode](httplib::Client& client) {
                return answerCode(client.Post(kPricePollPath, form, "application/x-www-form-urlencoded"),
                                  settings) == Json(expectedCode);
            }};
}

Probe notFoundProbe(const char* name, const std::string& form) {
    return {name, [form](httplib::Client& client) {
                auto result = client.Post("/nothing/here", form, "application/x-www-form-urlencoded");
                return result && result->status == 404;
            }};
}

Probe getProbe(const char* name, std::string path, std::string contentType) {
    return {name, [path, contentType](httplib::Client& client) {
                auto result = client.Get(path);
                return result && result->status == 200 &&
                       result->get_header_value("Content-Type") == contentType;
            }};
}

void printCostRatio(const char* what, const Probe& costly, const Cost& high, const Probe& cheap,
                    const Cost& low) {
    std::printf("%s\n", what);
    for (const auto& [probe, cost] : {std::pair{&costly, &high}, std::pair{&cheap, &low}})
        std::printf("  %-58s %9.3f ms server CPU/request (%ld requests%s)\n", probe->name,
                    cost->cpuMillisPerRequest, cost->requests, cost->wrong ? ", some answered wrong!" : "");
    std::printf("  ratio: %.1f\n",
                low.cpuMillisPerRequest > 0 ? high.cpuMillisPerRequest / low.cpuMillisPerRequest : 0.0);
}

// The times of `polls` signed price polls one after the other, in milliseconds, sorted (-1 for a poll
// answered wrong).
std::vector<double> pollTimes(const ServerProcess& server, const Probe& poll, int polls) {
    std::vector<double> times;
    for (int i = 0; i < polls; ++i) {
        httplib::Client client("127.0.0.1", server.port);
        client.set_tcp_nodelay(true);
        client.set_read_timeout(60);
        Stopwatch watch;
        times.push_back(poll.send(client) ? watch.seconds() * 1000 : -1);
    }
    std::sort(times.begin(), times.end());
    return times;
}

void printPollTimes(const char* when, const std::vector<double>& times) {
    std::printf("  %-58s median %8.1f ms, slowest %8.1f ms%s\n", when, times[times.size() / 2], times.back(),
                times.front() < 0 ? " (some answered wrong!)" : "");
}

// Polls alone, then beside kPictureClients clients that each fetch the news pictures in turn as fast as
// they are answered.
void pollBesidePictureClients(const ServerProcess& server, const Probe& poll, int polls) {
    const std::vector<double> alone = pollTimes(server, poll, polls);
    std::atomic<bool> stop{false};
    std::atomic<long> pictures{0};
    std::atomic<long> failed{0};
    std::vector<std::thread> clients;
    clients.reserve(kPictureClients);
    for (int c = 0; c < kPictureClients; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", server.port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(60);
            for (int i = c; !stop.load(std::memory_order_relaxed); ++i) {
                auto result = client.Get("/img/news" + std::to_string(i % kNewsPictures + 1) + ".png");
                (result && result->status == 200 ? pictures : failed).fetch_add(1);
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // every client under way
    const long picturesBefore = pictures.load();
    Stopwatch watch;
    const std::vector<double> beside = pollTimes(server, poll, polls);
    const double picturesPerSecond = static_cast<double>(pictures.load() - picturesBefore) / watch.seconds();
    stop = true;
    for (auto& client : clients)
        client.join();
    std::printf("signed price poll, %d polls one after the other\n", polls);
    printPollTimes("alone", alone);
    printPollTimes("while 200 clients fetch news pictures", beside);
    std::printf("  %-58s %9.0f pictures/s answered meanwhile%s\n", "", picturesPerSecond,
                failed.load() ? " (some failed!)" : "");
    std::printf("  ratio of the medians: %.1f\n", beside[beside.size() / 2] / alone[alone.size() / 2]);
}

} // namespace

int main(int argc, char** argv) {
    const auto numbers =
        benchNumbers(argc, argv,
                     "usage: bench_request_cost [SECONDS [POLLS]]\n"
                     "  SECONDS per measure of CPU time (default 2), POLLS of the price poll "
                     "timed (default 10)\n",
                     2);
    const double seconds = numbers.size() > 0 ? numbers[0] : 2.0;
    const int polls = numbers.size() > 1 ? std::max(1, static_cast<int>(numbers[1])) : 10;
    // Before any thread starts, so that the server's process is a clean copy.
    ServerProcess server = ServerProcess::start(gateway::GatewayOptions{});
    if (server.port <= 0) {
        std::fprintf(stderr, "cannot start the simulator\n");
        return 1;
    }
    const foundation::Settings settings = gateway::GatewayOptions().settings;
    std::printf("request cost: server in its own process as goldgw runs it, %u cores; load average: %s\n",
                std::thread::hardware_concurrency(), firstLine("/proc/loadavg").c_str());

    const Probe health = getProbe("GET /health", "/health", "text/plain; charset=utf-8");
    const Probe picture = getProbe("GET /img/news12.png", "/img/news12.png", "image/png");
    printCostRatio("a news picture against /health", picture, measureCost(server, picture, seconds), health,
                   measureCost(server, health, seconds));

    const Probe poll = signedProbe("customer/getCurrentGoldPrice (signed, accepted)", settings,
                                   signedForm(settings, Json::object(), Json::object()), 200);
    const std::string longForm =
        signedForm(settings, Json::object(), {{"remark", std::string(900'000, 'x')}});
    const Probe longValue =
        signedProbe("the same with a body value of 0.9 MB (signed, refused)", settings, longForm, 9003);
    const Cost refused = measureCost(server, longValue, seconds);
    printCostRatio("an envelope refused for a value of 0.9 MB against a small accepted one", longValue,
                   refused, poll, measureCost(server, poll, seconds));
    const Probe unread = notFoundProbe("the same form posted to an address of nothing (404)", longForm);
    printCostRatio("the same against receiving and decoding its form alone", longValue, refused, unread,
                   measureCost(server, unread, seconds));
    const std::string keyHeavy = keyHeavyForm(80'000);
    const Probe manyKeys =
        signedProbe("an envelope of 80,000 keys (1 MB, signed wrong, refused)", settings, keyHeavy, 9003);
    const Probe manyKeysUnread =
        notFoundProbe("the same form posted to an address of nothing (404)", keyHeavy);
    printCostRatio("an envelope of too many items against receiving and decoding its form alone", manyKeys,
                   measureCost(server, manyKeys, seconds), manyKeysUnread,
                   measureCost(server, manyKeysUnread, seconds));

    const std::string nineHundredThousandDigits(900'000, '7');
    const Probe longNumber =
        signedProbe("a body number of 900,000 digits (refused)", settings,
                    signedFormWriting(settings, "remark", nineHundredThousandDigits), 9003);
    printCostRatio("an envelope refused for a number of 900,000 digits against one refused for a 0.9 MB text",
                   longNumber, measureCost(server, longNumber, seconds), longValue,
                   measureCost(server, longValue, seconds));
    const Probe writtenOut =
        signedProbe("a body number 1e-900000 written out, 0.000...1 (refused)", settings,
                    signedFormWriting(settings, "remark", "0." + std::string(899'999, '0') + "1"), 9003);
    printCostRatio("an envelope refused for 1e-900000 written out against one refused for a 0.9 MB text",
                   writtenOut, measureCost(server, writtenOut, seconds), longValue,
                   measureCost(server, longValue, seconds));
    const Probe shortExponent = signedProbe("a body number 1e-900000 (read as 0, signed wrong)", settings,
                                            signedFormWriting(settings, "remark", "1e-900000"), 9001);
    printCostRatio("an envelope of 1e-900000 in its nine characters against a small accepted one",
                   shortExponent, measureCost(server, shortExponent, seconds), poll,
                   measureCost(server, poll, seconds));

    pollBesidePictureClients(server, poll, polls);
    server.stop();
    return 0;
}
