// The request channel's cost per request — build the header, sign, serialise, post over loopback
// through the HTTP client's worker, verify the answer's signature, parse it and call the screen's
// result on the run loop — against a bare libcurl POST of the same bytes to the same simulator on one
// reused handle (and, for context, on a new handle per request). All send "customer/getCurrentGoldPrice"
// one request at a time. It also times the channel's own work without the network: building and
// signing the envelope, and verifying and parsing the answer.
//   bench_request_channel [requests, default 2000]
#include "core/BaseViewController.h"
#include "core/ExtraURLManager.h"
#include "core/GatewayAnswer.h"
#include "core/RequestEnvelope.h"
#include "core/RequestHeader.h"
#include "core/UserInfo.h"

#include "bench/CommandLine.h"
#include "bench/Stopwatch.h"
#include "gateway/server/GatewayServer.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/FormEncoding.h"
#include "platform/testing/Driver.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kPath = "customer/getCurrentGoldPrice";

// Sends `count` requests through the channel, each after the previous one's result; seconds per request.
double channelPerRequest(BaseViewController& screen, int count) {
    auto& loop = *foundation::Environment::current().runLoop;
    int failures = 0;
    Stopwatch watch;
    for (int i = 0; i < count; ++i) {
        bool done = false;
        screen.startRequestDatawithPathNoHUD(kPath, nlohmann::json::object(),
                                             [&](bool success, const nlohmann::json&) {
                                                 failures += success ? 0 : 1;
                                                 done = true;
                                             });
        loop.runUntil([&] { return done; }, 30);
    }
    double seconds = watch.seconds() / count;
    if (failures > 0) std::printf("channel: %d of %d requests failed\n", failures, count);
    return seconds;
}

constexpr int kRounds = 10;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

size_t keep(char* bytes, size_t size, size_t count, void* answer) {
    static_cast<std::string*>(answer)->append(bytes, size * count);
    return size * count;
}

CURL* bareHandle(const std::string& url, const std::string& form, std::string* answer) {
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keep);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, answer);
    return curl;
}

bool perform(CURL* curl) {
    long status = 0;
    bool ok = curl_easy_perform(curl) == CURLE_OK;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    return ok && status == 200;
}

// The same form bytes posted with libcurl alone: one handle kept alive, or a new handle each time;
// seconds per request. `answer` receives the last answer's bytes.
double barePerRequest(const std::string& url, const std::string& form, int count, bool newHandleEach,
                      std::string* answer) {
    int failures = 0;
    CURL* curl = newHandleEach ? nullptr : bareHandle(url, form, answer);
    Stopwatch watch;
    for (int i = 0; i < count; ++i) {
        answer->clear();
        if (newHandleEach) curl = bareHandle(url, form, answer);
        failures += perform(curl) ? 0 : 1;
        if (newHandleEach) curl_easy_cleanup(curl);
    }
    double seconds = watch.seconds() / count;
    if (!newHandleEach) curl_easy_cleanup(curl);
    if (failures > 0) std::printf("bare libcurl: %d of %d requests failed\n", failures, count);
    return seconds;
}

// The channel's work on the user-interface thread without the network: header, signature and JSON
// text of the envelope, then the answer's signature check and parse; seconds per request.
double ownWorkPerRequest(const std::string& answer, int count) {
    const auto& settings = *foundation::Environment::current().settings;
    std::size_t sink = 0;
    Stopwatch watch;
    for (int i = 0; i < count; ++i) {
        auto envelope = RequestEnvelope::make(RequestHeader::build(UserInfo::shared()),
                                              nlohmann::json::object(), settings.signingConstant);
        sink += RequestEnvelope::serialise(envelope).size();
        auto verified = GatewayAnswer::verify(answer, settings.signingConstant, settings.answerSeparator);
        sink += verified ? static_cast<std::size_t>(verified->respCode()) : 0;
    }
    double seconds = watch.seconds() / count;
    if (sink == 0) std::printf("(nothing verified)\n");
    return seconds;
}

} // namespace

int main(int argc, char** argv) {
    const auto numbers =
        benchNumbers(argc, argv,
                     "usage: bench_request_channel [REQUESTS]\n"
                     "  REQUESTS through the channel and through bare libcurl (default 2000)\n",
                     1);
    int count = numbers.empty() ? 2000 : std::max(10 * kRounds, static_cast<int>(numbers[0]));
    curl_global_init(CURL_GLOBAL_DEFAULT);
    std::string error;
    auto server = gateway::GatewayServer::start(gateway::GatewayOptions{}, &error);
    if (!server) {
        std::fprintf(stderr, "bench: the simulator did not start: %s\n", error.c_str());
        return 1;
    }
    harness::LaunchOptions options;
    options.settings = server->applicationSettings(foundation::Settings::defaults());
    harness::Driver driver(options);
    UserInfo::reset();
    ExtraURLManager::reset();
    auto screen = ui::make<BaseViewController>();

    channelPerRequest(*screen, count / 10); // warm-up: connections, caches

    // The exact bytes the channel sent last.
    auto log = driver.requestLog();
    std::string url = log.back().url;
    std::string form = net::formEncode(log.back().form);
    std::string answer;
    barePerRequest(url, form, count / 10, false, &answer);

    // Side by side: rounds that each time the channel and then the bare POST, so that a change in the
    // machine's load falls on both; the ratio is the median of the rounds' ratios.
    std::vector<double> ratios, channels, bares;
    for (int round = 0; round < kRounds; ++round) {
        channels.push_back(channelPerRequest(*screen, count / kRounds));
        bares.push_back(barePerRequest(url, form, count / kRounds, false, &answer));
        ratios.push_back(channels.back() / bares.back());
    }
    double channel = median(channels), bare = median(bares);
    double bareFresh = barePerRequest(url, form, count, true, &answer);
    double own = ownWorkPerRequest(answer, count);

    std::printf("requests: %d of %zu form bytes to %s\n", count, form.size(), kPath);
    std::printf("request channel: %.1f us per request\n", channel * 1e6);
    std::printf("bare libcurl POST, one handle: %.1f us per request\n", bare * 1e6);
    std::printf("bare libcurl POST, new handle each: %.1f us per request\n", bareFresh * 1e6);
    std::printf("channel's own work (sign, serialise, verify, parse): %.1f us per request\n", own * 1e6);
    std::sort(ratios.begin(), ratios.end());
    std::printf("ratio request channel / bare libcurl POST: %.2f (rounds from %.2f to %.2f)\n",
                median(ratios), ratios.front(), ratios.back());
    std::printf("ratio request channel / bare libcurl POST on a new handle: %.2f\n", channel / bareFresh);
    curl_global_cleanup();
    return 0;
}
