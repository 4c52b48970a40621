// Cold start of the application, headless, against the simulator on loopback: from the platform's
// launch call to the tab frame as the window's root (launch screen, version-management query, session
// restore, tab frame), against the launch query's own round trip through the same HTTP client on a
// fresh connection (a new client each time, as a new process has).
//   bench_cold_start [starts, default 200]
#include "core/AppDelegate.h"
#include "core/ExtraURLManager.h"
#include "core/LaunchVersionQuery.h"
#include "core/UserInfo.h"

#include "bench/CommandLine.h"
#include "bench/Stopwatch.h"
#include "gateway/server/GatewayServer.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/testing/Driver.h"
#include "platform/ui/Application.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

harness::LaunchOptions optionsFor(gateway::GatewayServer& server) {
    harness::LaunchOptions options;
    options.settings = server.applicationSettings(foundation::Settings::defaults());
    return options;
}

// One process start: a fresh environment and data folder, then launch until the tab frame shows.
double coldStart(gateway::GatewayServer& server) {
    UserInfo::reset();
    ExtraURLManager::reset();
    harness::Driver driver(optionsFor(server));
    auto app = std::make_shared<AppDelegate>();
    ui::Application& application = ui::Application::shared();
    application.setDelegate(app);
    Stopwatch watch;
    application.launch();
    foundation::Environment::current().runLoop->runUntil(
        [&] { return app->m_TabBarCtr && app->window->rootViewController() == app->m_TabBarCtr; }, 30);
    double seconds = watch.seconds();
    driver.runUntilIdle(); // let the price poll and the version check end before the next start
    return seconds;
}

// One launch query from a fresh environment (its own HTTP client, so a new connection).
double queryRoundTrip(gateway::GatewayServer& server) {
    harness::Driver driver(optionsFor(server));
    bool ended = false;
    Stopwatch watch;
    LaunchVersionQuery::send([&] { ended = true; });
    foundation::Environment::current().runLoop->runUntil([&] { return ended; }, 30);
    return watch.seconds();
}

} // namespace

int main(int argc, char** argv) {
    const auto numbers =
        benchNumbers(argc, argv,
                     "usage: bench_cold_start [STARTS]\n"
                     "  STARTS headless cold starts against the simulator (default 200, at least 5)\n",
                     1);
    int count = numbers.empty() ? 200 : std::max(5, static_cast<int>(numbers[0]));
    std::string error;
    auto server = gateway::GatewayServer::start(gateway::GatewayOptions{}, &error);
    if (!server) {
        std::fprintf(stderr, "bench: the simulator did not start: %s\n", error.c_str());
        return 1;
    }
    std::vector<double> starts, queries;
    for (int i = 0; i < count / 10 + 1; ++i) // warm-up
        coldStart(*server);
    for (int i = 0; i < count / 10 + 1; ++i)
        queryRoundTrip(*server);
    // Side by side, so that a change in the machine's load falls on both.
    for (int i = 0; i < count; ++i) {
        starts.push_back(coldStart(*server));
        queries.push_back(queryRoundTrip(*server));
    }
    double start = median(starts), query = median(queries);
    std::printf("cold starts: %d (medians)\n", count);
    std::printf("cold start to the tab frame: %.0f us\n", start * 1e6);
    std::printf("launch query round trip on a fresh connection: %.0f us\n", query * 1e6);
    std::printf("ratio cold start / launch query round trip on a fresh connection: %.2f\n", start / query);
    return 0;
}
