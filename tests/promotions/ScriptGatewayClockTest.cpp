/*
 * Runs one-line scripts and checks that `gateway-wait` moves the simulator's clock and leaves the
 * application's alone, or fails with a useful message. The tests read the gateway's clock, run a
 * script and read it again. The clock must be held first, or the time passing between the two
 * readings would spoil the exact comparisons.
 */
#include "tests/promotions/PromotionsFixture.h"

#include "platform/foundation/Environment.h"
#include "platform/shell/ScriptRunner.h"

#include <sstream>

namespace {

class ScriptGatewayClockTest : public PromotionsFixture {
protected:
    // Each call builds a new runner on the same driver, so scripts share the application but no
    // runner state.
    shell::ScriptResult run(const std::string& script) {
        shell::ScriptRunner runner(*driver);
        std::istringstream in(script);
        return runner.run(in);
    }
    double gatewayNow() { return control("GET", "/control/clock")["now"].get<double>(); }
    // Stops the simulator's clock where it stands, so that its moves are exact.
    void holdGatewayClock() { control("POST", "/control/clock", {{"now", gatewayNow()}}); }
};

// A script moves the simulator's clock, not the application's: a day later the sender's unclaimed
// packet has been refunded.
TEST_F(ScriptGatewayClockTest, MovesTheSimulatorsClockOnByTheSeconds) {
    launchWithGold("2");
    sendAs(kPhone, "1", "0.5", 1);
    ASSERT_EQ(balance(kPhone), "1.5");
    holdGatewayClock();
    const double gatewayBefore = gatewayNow();
    const double appBefore = driver->now();
    const shell::ScriptResult result = run("gateway-wait 86400\n");
    ASSERT_TRUE(result.passed) << result.summary("inline");
    EXPECT_EQ(gatewayNow(), gatewayBefore + 86400);
    EXPECT_EQ(driver->now(), appBefore);
    // A friend tries to claim after the expiry. The answer is not checked, only that the 0.5 is
    // back: 1.5 + 0.5 = 2.
    control("POST", "/control/redPackets/claims", {{"from", kPhone}, {"phone", kFriend}});
    EXPECT_EQ(balance(kPhone), "2") << "the expired packet went back to the sender";
}

TEST_F(ScriptGatewayClockTest, SaysWhatIsWrongAndLeavesTheClock) {
    launchWithGold("0");
    holdGatewayClock();
    const double before = gatewayNow();
    struct Case {
        const char* script;
        const char* message;
    };
    // Missing, non-numeric, negative and zero seconds are all refused alike.
    for (Case c : {Case{"gateway-wait\n", "gateway-wait takes seconds"},
                   Case{"gateway-wait soon\n", "gateway-wait takes seconds"},
                   Case{"gateway-wait -60\n", "gateway-wait takes seconds"},
                   Case{"gateway-wait 0\n", "gateway-wait takes seconds"}}) {
        const shell::ScriptResult result = run(c.script);
        EXPECT_FALSE(result.passed) << c.script;
        EXPECT_NE(result.message.find(c.message), std::string::npos)
            << c.script << " gave: " << result.message;
    }
    EXPECT_EQ(gatewayNow(), before);

    // Nothing answers at the gateway's address.
    auto& settings = *foundation::Environment::current().settings;
    // The settings are shared by the whole process, so the address is put back right after the
    // run, before the checks.
    const std::string gateway = settings.gatewayBaseURL;
    settings.gatewayBaseURL = "http://127.0.0.1:9/PelloranGateWay";
    const shell::ScriptResult unreachable = run("gateway-wait 60\n");
    settings.gatewayBaseURL = gateway;
    EXPECT_FALSE(unreachable.passed);
    // The message names the scheme, host and port without the gateway's path.
    EXPECT_NE(unreachable.message.find("the simulator's clock at http://127.0.0.1:9 did not move"),
              std::string::npos)
        << unreachable.message;
}

} // namespace
