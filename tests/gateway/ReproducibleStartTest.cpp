#include "GatewayTestSupport.h"

#include <optional>
#include <vector>

namespace gatewaytest {
namespace {

// 2021-06-15 10:00 in Beijing.
constexpr double kReproducibleStartTime = 1623722400;

// What a demo simulator started at kReproducibleStartTime shows: its clock, the demo customer's
// coupons (issued with the demo data) and the session token of a login.
struct StartedSimulator {
    Json clock;
    std::vector<std::string> couponIds;
    std::string token;
};

StartedSimulator startDemo(std::optional<std::uint64_t> seed) {
    gateway::GatewayOptions options;
    options.demo = true;
    options.threads = 4;
    options.clockAt = kReproducibleStartTime;
    options.idSeed = seed;
    std::string error;
    std::unique_ptr<gateway::GatewayServer> server = gateway::GatewayServer::start(options, &error);
    EXPECT_TRUE(server) << error;
    StartedSimulator started;
    if (!server) return started;
    started.clock = server->control("GET", "/control/clock");
    const Json coupons = server->control("GET", "/control/coupons?phone=13800138000");
    for (const Json& coupon : coupons.value("coupons", Json::array()))
        started.couponIds.push_back(coupon.value("id", ""));
    AppClient app(server->baseURL(), foundation::Settings::defaults());
    EXPECT_TRUE(app.login("13800138000", "abc123").ok());
    started.token = app.token();
    return started;
}

// Started with a time and a seed, the simulator's clock stands at the time, and its ids are those of
// every start with the same seed (other ones with another seed or none); session tokens stay random.
TEST(ReproducibleStart, AClockTimeAndASeedGiveTheSameIdsButNotTheSameTokens) {
    const StartedSimulator first = startDemo(7);
    const StartedSimulator again = startDemo(7);
    const StartedSimulator otherSeed = startDemo(8);
    const StartedSimulator unseeded = startDemo(std::nullopt);

    EXPECT_EQ(first.clock, (Json{{"now", kReproducibleStartTime}, {"frozen", true}}));
    ASSERT_FALSE(first.couponIds.empty());
    EXPECT_EQ(first.couponIds, again.couponIds);
    EXPECT_NE(first.couponIds, otherSeed.couponIds);
    EXPECT_NE(first.couponIds, unseeded.couponIds);
    ASSERT_FALSE(first.token.empty());
    EXPECT_NE(first.token, again.token);
}

} // namespace
} // namespace gatewaytest
