#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace gateway {
class Store;
}

namespace gateway {

// The simulator's own choices that tests and the demo may change through the control API: the version
// state it hands out, limits and rewards. Kept in the store so that a demo restart keeps them.
struct SimulatorConfig {
    // Version management and the version check.
    std::string routeSegment;       // "versionState" of the version-management query ("" = no segment)
    std::string isNewVersion = "1"; // "0" when a newer version exists
    std::string updateLevel = "0";  // "1" advised, "2" forced
    std::string dowUrl;             // download address of the newer version
    std::vector<std::string>
        blockedAppVersions; // app_version values answered with 700 on every signed request

    // Sessions and SMS codes.
    long long sessionTtlSeconds = 30LL * 24 * 3600;
    long long smsValiditySeconds = 300;
    long long smsResendSeconds = 60;
    std::string fixedSmsCode; // when set, every code sent is this one (the demo's "123456")

    // Trade password: wrong attempts allowed before the freeze (the freeze lasts to the next day).
    int tradePasswordAttempts = 5;

    // Rewards and yields (decimal texts).
    std::string signInReward = "0.01";      // grams credited by the daily sign-in
    std::string goldActiveProfit = "0.035"; // annual yield of current gold as a fraction

    nlohmann::json toJson() const;
    // Applies the keys present in `changes`; refuses the whole change (and says why) on a bad value.
    bool apply(const nlohmann::json& changes, std::string* error);
};

SimulatorConfig loadSimulatorConfig(Store& store);
void saveSimulatorConfig(Store& store, const SimulatorConfig& config);

} // namespace gateway
