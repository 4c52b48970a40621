// A store file keeps every order and payment the simulator answered when its process is killed with
// SIGKILL in the middle of them: this test program runs itself as a child serving a store file, places
// and pays orders from several clients against it, kills it at a random moment and opens the file again.
#include "tests/gateway/GatewayTestSupport.h"
#include "tests/platform/foundation/TemporaryFolder.h"

#include <httplib.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

// POSIX leaves it to the program to declare this variable; startServer copies it into the child's
// environment.
extern char** environ;

namespace gatewaytest {
namespace {

constexpr const char* kStoreVariable = "GOLD_KILLED_STORE";
constexpr int kReportFd = 3;
constexpr int kClients = 4;

// The child: serves the store file named by the environment and reports its port, until killed.
TEST(StoreServeLoop, ChildServesUntilKilled) {
    // Without the variable this is an ordinary run of the test program, where serving for ever
    // would hang it, so the test skips itself.
    const char* store = std::getenv(kStoreVariable);
    if (!store) GTEST_SKIP() << "run by StoreKill as its child";
    gateway::GatewayOptions options;
    options.dbPath = store;
    std::string error;
    auto server = gateway::GatewayServer::start(options, &error);
    // _Exit ends the process without running destructors or exit handlers. The pipe closes with
    // it, so the parent reads no port and need not wait out its timeout.
    if (!server) std::_Exit(2);
    const int port = server->port();
    if (::write(kReportFd, &port, sizeof port) != sizeof port) std::_Exit(3);
    // pause returns after a handled signal, hence the loop. SIGKILL cannot be handled, so the
    // server gets no chance to close its store.
    for (;;)
        ::pause();
}

// The child serving `store`, started with this program; its port, or -1.
pid_t startServer(const std::string& store, int& port) {
    int fds[2];
    port = -1;
    // With close-on-exec, the child keeps neither of the original pipe ends; the copy that dup2
    // makes on kReportFd lacks the flag and survives the exec.
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], kReportFd);
    std::string filter = "--gtest_filter=StoreServeLoop.ChildServesUntilKilled";
    std::string variable = std::string(kStoreVariable) + "=" + store;
    // argv and envp hold bare pointers into filter and variable, so both strings have to live
    // until posix_spawn returns.
    std::vector<char*> argv{const_cast<char*>("/proc/self/exe"), filter.data(), nullptr};
    std::vector<char*> envp{variable.data()};
    for (char** e = environ; *e; ++e)
        envp.push_back(*e);
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // The parent's own write end is closed by now, so a child that dies early ends the stream:
    // poll returns, read gets 0 bytes and the port becomes -1. If nothing happens within 60
    // seconds the port stays at its initial -1.
    pollfd ready{fds[0], POLLIN, 0};
    if (pid > 0 && ::poll(&ready, 1, 60000) > 0 && ::read(fds[0], &port, sizeof port) != sizeof port)
        port = -1;
    ::close(fds[0]);
    return pid;
}

// 1 g at the base fixture's price of 958.6 yuan, paid in money.
const Json kOrder{{"buyType", "1"},
                  {"goldPrice", "958.6"},
                  {"buyCastPriceType", "2"},
                  {"buyPrice", "1"},
                  {"couponId", ""},
                  {"netMoney", "963.40"},
                  {"userip", "127.0.0.1"},
                  {"productname", "Quorvel--活期金 "},
                  {"productdesc", "Quorvel--活期金 "}};

// What the clients were told: each order's payment token, and whether its payment was answered.
struct Answered {
    // Guards orders, which the client threads write together. The count is atomic so that the main
    // thread can poll it without the lock.
    std::mutex lock;
    std::map<std::string, bool> orders;
    std::atomic<int> count{0};
};

// One client's loop. It returns at the first request that fails, which is how the kill normally
// ends it; stop covers a client that is between requests.
void orderAndPay(int port, const std::string& phone, const std::atomic<bool>& stop, Answered& answered) {
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    AppClient app(base, foundation::Settings::defaults());
    if (!app.login(phone, "abc123").ok()) return;
    httplib::Client pages("127.0.0.1", port);
    while (!stop) {
        GatewayAnswer order = app.post("deal/regOrderNoBySn", kOrder);
        if (!order.ok()) return;
        const std::string url = order.body.value("url", "");
        // The token is what follows the last slash of the payment address: an address ending in
        // /payment/abc gives abc.
        const std::string token = url.substr(url.rfind('/') + 1);
        {
            std::lock_guard guard(answered.lock);
            // Recorded as soon as the order is answered and before paying, so a kill between the
            // two steps still leaves an order that the store must hold.
            answered.orders[token] = false;
        }
        auto paid = pages.Get("/payment/" + token + "/pay");
        // Without the redirect the payment counts as unanswered and its entry stays false. The
        // store may or may not hold such a payment, and either outcome is accepted.
        if (!paid || paid->status != 302) return;
        std::lock_guard guard(answered.lock);
        answered.orders[token] = true;
        ++answered.count;
    }
}

TEST(StoreKill, EveryAnsweredOrderAndPaymentOutlivesAKill) {
    // The fixed seed repeats the random delays from run to run, although the point each client has
    // reached at the kill still depends on scheduling.
    std::mt19937 random(24);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TemporaryFolder folder;
        const std::string store = folder.path() + "/gateway.db";
        int port = -1;
        const pid_t child = startServer(store, port);
        ASSERT_GT(child, 0);
        ASSERT_GT(port, 0) << "the child reported its port";
        httplib::Client control("127.0.0.1", port);
        for (int i = 0; i < kClients; ++i) {
            auto seeded =
                control.Post("/control/customers", Json{{"phone", "1380000000" + std::to_string(i)}}.dump(),
                             "application/json");
            ASSERT_TRUE(seeded && seeded->status == 200);
        }

        Answered answered;
        std::atomic<bool> stop{false};
        std::vector<std::thread> clients;
        for (int i = 0; i < kClients; ++i)
            clients.emplace_back(orderAndPay, port, "1380000000" + std::to_string(i), std::cref(stop),
                                 std::ref(answered));
        // Waits for 20 answered payments so that the kill has something to endanger; the deadline
        // stops the wait if the clients fail early.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (answered.count < 20 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The clients go on ordering during this delay of 0 to 300 ms, so the kill lands at
        // varying points of a write.
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 300)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Set only after the kill, so that the clients are still working when it strikes. Once
        // they are joined, answered can be read without its lock.
        stop = true;
        for (auto& client : clients)
            client.join();
        ASSERT_GE(answered.count, 20) << "the clients ordered and paid before the kill";

        gateway::GatewayOptions options;
        options.dbPath = store;
        std::string error;
        auto reopened = gateway::GatewayServer::start(options, &error);
        ASSERT_TRUE(reopened) << error;
        std::map<std::string, std::string> stored; // payment token → state
        const Json orders = reopened->control("GET", "/control/orders");
        for (const Json& order : orders["orders"]) {
            const std::string url = order.value("payUrl", "");
            stored[url.substr(url.rfind('/') + 1)] = order.value("state", "");
        }
        // The comparison goes one way: what was answered must be stored, while the store may also
        // hold orders whose answer never reached a client. An order whose payment went unanswered
        // is checked for presence only.
        for (const auto& [token, paid] : answered.orders) {
            ASSERT_TRUE(stored.count(token)) << "answered order " << token << " is in the store";
            if (paid) {
                EXPECT_EQ(stored[token], "PAID") << token;
            }
        }
    }
}

} // namespace
} // namespace gatewaytest
