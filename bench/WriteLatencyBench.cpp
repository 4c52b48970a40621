// The latency of the simulator's writes with its store in a file (goldgw --db): each of 64 clients,
// logged in as a customer of its own on a keep-alive connection, places a current-gold order
// (deal/regOrderNoBySn) and pays it on the payment page, again and again. Every order's and every
// payment's time is kept; the benchmark prints the median, the 99th percentile and the slowest of each,
// with the ratio of the 99th percentile to the median, which a store that makes a few writers wait for
// the others' disk work drives up. The server runs in a process of its own on a fresh store file.
//   bench_write_latency [seconds, default 20] [clients, default 64] [folder of the store, default the
//                       temporary folder; ":memory:" for a store in memory]
#include "bench/CommandLine.h"
#include "bench/GatewayForms.h"
#include "bench/ServerProcess.h"
#include "bench/Stopwatch.h"
#include "gateway/server/GatewayServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// 1 g at 958.6 yuan: 958.60 for the gold and a fee of 0.005 g (4.80 yuan).
const Json kOrder{{"buyType", "1"},
                  {"goldPrice", "958.6"},
                  {"buyCastPriceType", "2"},
                  {"buyPrice", "1"},
                  {"couponId", ""},
                  {"netMoney", "963.40"},
                  {"userip", "127.0.0.1"},
                  {"productname", "Quorvel--活期金 "},
                  {"productdesc", "Quorvel--活期金 "}};

struct Latencies {
    std::vector<double> orders;
    std::vector<double> payments;
    long failures = 0;
};

// One client: its own customer and connection, ordering and paying until `stop`.
class Client {
public:
    Client(int port, const foundation::Settings& settings, Json session)
        : m_http("127.0.0.1", port), m_settings(settings), m_session(std::move(session)) {
        m_http.set_keep_alive(true);
        m_http.set_read_timeout(60);
    }

    void run(const std::atomic<bool>& stop, Latencies& out) {
        while (!stop.load(std::memory_order_relaxed)) {
            Stopwatch order;
            const std::string payURL = placeOrder();
            if (payURL.empty()) {
                ++out.failures;
                continue;
            }
            out.orders.push_back(order.seconds());
            Stopwatch payment;
            auto paid = m_http.Get(payURL.substr(payURL.find("/payment/")) + "/pay");
            if (!paid || paid->status != 302) {
                ++out.failures;
                continue;
            }
            out.payments.push_back(payment.seconds());
        }
    }

private:
    // The payment page's address of a new order, or "" when it was refused.
    std::string placeOrder() {
        auto result =
            m_http.Post("/PelloranGateWay/deal/regOrderNoBySn", signedForm(m_settings, m_session, kOrder),
                        "application/x-www-form-urlencoded");
        if (!result || result->status != 200) return {};
        const std::optional<Json> answer = signedAnswer(result->body, m_settings);
        if (!answer || (*answer)["header"].value("respCode", Json()) != Json(200)) return {};
        return (*answer)["body"].value("url", "");
    }

    httplib::Client m_http;
    foundation::Settings m_settings;
    Json m_session;
};

Json control(int port, const std::string& path, const Json& input) {
    httplib::Client http("127.0.0.1", port);
    auto result = http.Post(path, input.dump(), "application/json");
    return result ? Json::parse(result->body, nullptr, false) : Json();
}

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<size_t>(share * static_cast<double>(values.size() - 1));
    return values[at];
}

void printLatencies(const char* name, const std::vector<double>& seconds) {
    const double p50 = percentile(seconds, 0.5);
    const double p99 = percentile(seconds, 0.99);
    const double slowest = seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end());
    std::printf("  %-9s %7zu   p50 %8.2f ms   p99 %8.2f ms   max %8.2f ms   ratio p99 / p50 %6.2f\n", name,
                seconds.size(), p50 * 1000, p99 * 1000, slowest * 1000, p50 > 0 ? p99 / p50 : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    // The folder, the third argument, is a word; the numbers before it are read as every harness does.
    const bool folderGiven = argc == 4 && argv[3][0] != '-';
    const auto numbers =
        benchNumbers(folderGiven ? 3 : argc, argv,
                     "usage: bench_write_latency [SECONDS [CLIENTS [FOLDER]]]\n"
                     "  SECONDS of ordering and paying (default 20), CLIENTS (default 64),\n"
                     "  FOLDER of the store file (default the temporary folder; :memory: for a\n"
                     "  store in memory)\n",
                     2);
    const double seconds = numbers.size() > 0 ? numbers[0] : 20.0;
    const int clients = numbers.size() > 1 ? std::max(1, static_cast<int>(numbers[1])) : 64;
    const fs::path folder = folderGiven ? fs::path(argv[3]) : fs::temp_directory_path();
    const fs::path db = folder / ("bench-write-latency-" + std::to_string(::getpid()) + ".db");

    gateway::GatewayOptions options; // as goldgw runs, with a store file
    options.dbPath = folder == ":memory:" ? ":memory:" : db.string();
    ServerProcess server = ServerProcess::start(options);
    if (server.port <= 0) {
        std::fprintf(stderr, "cannot start the simulator on %s\n", db.c_str());
        return 1;
    }
    control(server.port, "/control/price", {{"price", "958.6"}});
    std::vector<Json> sessions;
    for (int i = 0; i < clients; ++i) {
        const std::string phone = "1370000" + std::to_string(1000 + i);
        Json session = control(server.port, "/control/customers", {{"phone", phone}, {"login", true}});
        if (!session.contains("token")) {
            std::fprintf(stderr, "cannot seed a customer: %s\n", session.dump().c_str());
            server.stop();
            return 1;
        }
        session["phone"] = phone;
        sessions.push_back(session);
    }

    std::printf("write latency with the store in %s: %d clients ordering and paying for %.0f s\n",
                options.dbPath.c_str(), clients, seconds);
    const foundation::Settings settings = options.settings;
    std::atomic<bool> stop{false};
    std::vector<Latencies> results(static_cast<size_t>(clients));
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back([&, i] {
            Client client(server.port, settings, sessions[static_cast<size_t>(i)]);
            client.run(stop, results[static_cast<size_t>(i)]);
        });
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (auto& thread : threads)
        thread.join();
    server.stop();

    Latencies all;
    for (const Latencies& one : results) {
        all.orders.insert(all.orders.end(), one.orders.begin(), one.orders.end());
        all.payments.insert(all.payments.end(), one.payments.begin(), one.payments.end());
        all.failures += one.failures;
    }
    std::printf("  %-9s %7s\n", "", "count");
    printLatencies("orders", all.orders);
    printLatencies("payments", all.payments);
    std::printf("  %.0f orders and payments a second; %ld failed\n",
                static_cast<double>(all.orders.size() + all.payments.size()) / seconds, all.failures);
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(db.string() + suffix);
    return 0;
}
