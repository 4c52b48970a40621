// Requests per second that the gateway simulator serves to a loopback client holding 8 keep-alive
// connections: a signed session action that reads the store (customer/getMainPageData), the signed
// price poll, and a trivial unsigned endpoint (/health) as the floor. The ratios show what signing,
// the session check and the store cost. getMainPageData is also served to one connection, to show
// how far the simulator's throughput grows with the connections.
//   bench_gateway [seconds per endpoint, default 3]
#include "bench/Stopwatch.h"
#include "gateway/server/GatewayServer.h"
#include "platform/security/EnvelopeSignature.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Json = nlohmann::json;

constexpr int kConnections = 8;

struct Endpoint {
    const char* name;
    std::string path;
    std::string form; // empty: GET
};

struct Measure {
    double requestsPerSecond = 0;
    long failures = 0;
};

Measure measure(const std::string& baseURL, const Endpoint& endpoint, double seconds,
                int connections = kConnections) {
    std::atomic<long> done{0};
    std::atomic<long> failures{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> clients;
    clients.reserve(connections);
    for (int i = 0; i < connections; ++i) {
        clients.emplace_back([&] {
            httplib::Client client(baseURL);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            while (!stop.load(std::memory_order_relaxed)) {
                auto result = endpoint.form.empty() ? client.Get(endpoint.path)
                                                    : client.Post(endpoint.path, endpoint.form,
                                                                  "application/x-www-form-urlencoded");
                if (result && result->status == 200) {
                    done.fetch_add(1, std::memory_order_relaxed);
                } else {
                    failures.fetch_add(1, std::memory_order_relaxed);
                }
            }
        });
    }
    // Warm-up, then count over the measured span.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const long before = done.load();
    Stopwatch watch;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const long after = done.load();
    const double elapsed = watch.seconds();
    stop = true;
    for (auto& client : clients)
        client.join();
    return {static_cast<double>(after - before) / elapsed, failures.load()};
}

std::string signedForm(const foundation::Settings& settings, const Json& session, const Json& body) {
    Json header{{"pda_model", "bench"},        {"sys_version", "1"},        {"app_version", "1.0.0"},
                {"userid", session["userid"]}, {"token", session["token"]}, {"device_id", session["userid"]},
                {"phone", session["phone"]},   {"pda_type", "ios"}};
    header["sign"] = security::requestSignature(header, body, settings.signingConstant);
    return httplib::detail::params_to_query_str({{"data", Json{{"header", header}, {"body", body}}.dump()}});
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    gateway::GatewayOptions options;
    options.threads = 32;
    std::string error;
    auto server = gateway::GatewayServer::start(options, &error);
    if (!server) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const Json session = server->control(
        "POST", "/control/customers",
        {{"phone", "13800000001"}, {"balances", {{"gold_active", "12.3456"}}}, {"login", true}});
    Json withPhone = session;
    withPhone["phone"] = "13800000001";
    const Json noSession{{"userid", ""}, {"token", ""}, {"phone", ""}};

    const Endpoint endpoints[] = {
        {"GET /health (trivial, unsigned)", "/health", ""},
        {"customer/getCurrentGoldPrice (signed)", "/PelloranGateWay/customer/getCurrentGoldPrice",
         signedForm(options.settings, noSession, Json::object())},
        {"customer/getMainPageData (signed, session, store)", "/PelloranGateWay/customer/getMainPageData",
         signedForm(options.settings, withPhone, Json::object())},
    };
    std::printf("gateway simulator throughput, %d loopback keep-alive connections, %.1f s per endpoint\n",
                kConnections, seconds);
    double rates[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Measure m = measure(server->baseURL(), endpoints[i], seconds);
        rates[i] = m.requestsPerSecond;
        std::printf("  %-52s %10.0f req/s%s\n", endpoints[i].name, m.requestsPerSecond,
                    m.failures ? "  (with failures!)" : "");
    }
    const Measure single = measure(server->baseURL(), endpoints[2], seconds, 1);
    std::printf("  %-52s %10.0f req/s%s\n", "customer/getMainPageData, one connection",
                single.requestsPerSecond, single.failures ? "  (with failures!)" : "");
    std::printf("ratio getMainPageData / health:          %.3f\n", rates[2] / rates[0]);
    std::printf("ratio getMainPageData, 8 connections / one connection: %.2f\n",
                rates[2] / single.requestsPerSecond);
    std::printf("ratio getCurrentGoldPrice / health:      %.3f\n", rates[1] / rates[0]);
    std::printf("ratio getMainPageData / getCurrentGoldPrice: %.3f\n", rates[2] / rates[1]);
    return 0;
}
