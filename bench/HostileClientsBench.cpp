// Probes of hostile clients, repeated, with the figures they give:
//  - 256 kept-alive connections held open and idle against goldgw's server (as goldgw runs it): the time
//    a new client then waits for an answer, against the time with no connection held;
//  - kill -9 of a process in the middle of saving its user defaults: how many unfinished temporary files
//    the kills leave, how many remain once the store has been opened again, and whether the store reads.
//   bench_hostile_clients [kills, default 200]
#include "bench/CommandLine.h"
#include "bench/Stopwatch.h"
#include "gateway/server/GatewayServer.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

#include <httplib.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <netinet/in.h>
#include <random>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

int idleConnection(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
    const std::string request = "GET /news/1.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    return fd;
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
    auto defaults = std::make_shared<foundation::UserDefaults>(folder, clock, loop);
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
        auto reopened = std::make_shared<foundation::UserDefaults>(folder, clock, loop);
        unreadable += !reopened->stringForKey("token") && fs::exists(folder + "/UserDefaults.json");
        leftAfterOpen += temporaryFiles(folder);
    }
    fs::remove_all(folder);
    std::printf("kills during saves: %d kills; temporary files the kills left %d, left after the store "
                "opened again %d; stores that did not read %d\n",
                kills, leftByKills, leftAfterOpen, unreadable);
}

} // namespace

int main(int argc, char** argv) {
    const auto numbers = benchNumbers(argc, argv,
                                      "usage: bench_hostile_clients [KILLS]\n"
                                      "  KILLS of a process saving its user defaults (default 200)\n",
                                      1);
    const int kills = numbers.empty() ? 200 : static_cast<int>(numbers[0]);
    keepAliveHold();
    killsDuringSaves(kills);
    return 0;
}
