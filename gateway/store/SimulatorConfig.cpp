/*
 * Turns the simulator's settings into JSON and back, so that one format serves both a requested
 * change and the row kept in the config table. A change goes through typed readers into a copy,
 * which replaces the current settings once the checks have passed. Loading starts from the
 * defaults and runs the stored JSON through the same apply.
 */
#include "gateway/store/SimulatorConfig.h"

#include "platform/decimal/Decimal.h"

#include "gateway/store/Store.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace gateway {

namespace {

using Json = nlohmann::json;

// An absent key is a success that leaves target as it was, so a change may name just a few
// settings. A null error means the caller doesn't want the reason.
bool readText(const Json& changes, const char* key, std::string& target, std::string* error) {
    auto it = changes.find(key);
    if (it == changes.end()) return true;
    if (!it->is_string()) {
        if (error) *error = std::string("\"") + key + "\" must be text";
        return false;
    }
    target = it->get<std::string>();
    return true;
}

bool readCount(const Json& changes, const char* key, long long minimum, long long& target,
               std::string* error) {
    auto it = changes.find(key);
    if (it == changes.end()) return true;
    // A number written as 60.0 is a float in JSON and is refused, although it is whole.
    if (!it->is_number_integer() || it->get<long long>() < minimum) {
        if (error)
            *error =
                std::string("\"") + key + "\" must be a whole number of at least " + std::to_string(minimum);
        return false;
    }
    target = it->get<long long>();
    return true;
}

bool readDecimal(const Json& changes, const char* key, std::string& target, std::string* error) {
    // Starting from the current value sends an absent key through the same parse, and target is
    // then rewritten in Decimal's own text form. Zero is accepted.
    std::string text = target;
    if (!readText(changes, key, text, error)) return false;
    const decimal::Decimal value = decimal::Decimal::parse(text);
    if (value.isNaN() || value.sign() < 0) {
        if (error) *error = std::string("\"") + key + "\" must be a non-negative decimal text";
        return false;
    }
    target = value.toString();
    return true;
}

} // namespace

Json SimulatorConfig::toJson() const {
    // The key names must match those apply reads, because a setting missing from either side would
    // fall back to its default after a save and load.
    return Json{
        {"routeSegment", routeSegment},
        {"isNewVersion", isNewVersion},
        {"updateLevel", updateLevel},
        {"dowUrl", dowUrl},
        {"blockedAppVersions", blockedAppVersions},
        {"sessionTtlSeconds", sessionTtlSeconds},
        {"smsValiditySeconds", smsValiditySeconds},
        {"smsResendSeconds", smsResendSeconds},
        {"fixedSmsCode", fixedSmsCode},
        {"tradePasswordAttempts", tradePasswordAttempts},
        {"signInReward", signInReward},
        {"goldActiveProfit", goldActiveProfit},
    };
}

bool SimulatorConfig::apply(const Json& changes, std::string* error) {
    if (!changes.is_object()) {
        if (error) *error = "the configuration change must be a JSON object";
        return false;
    }
    SimulatorConfig next = *this;
    // readCount needs a long long while the field is an int, so the value waits here until the
    // upper limit is checked: 100 passes, 101 is refused, and the later cast can't overflow.
    long long attempts = next.tradePasswordAttempts;
    // The chain stops at the first bad value, so error describes that one. Keys that aren't looked
    // up are ignored.
    bool ok = readText(changes, "routeSegment", next.routeSegment, error) &&
              readText(changes, "isNewVersion", next.isNewVersion, error) &&
              readText(changes, "updateLevel", next.updateLevel, error) &&
              readText(changes, "dowUrl", next.dowUrl, error) &&
              readCount(changes, "sessionTtlSeconds", 1, next.sessionTtlSeconds, error) &&
              readCount(changes, "smsValiditySeconds", 1, next.smsValiditySeconds, error) &&
              readCount(changes, "smsResendSeconds", 0, next.smsResendSeconds, error) &&
              readText(changes, "fixedSmsCode", next.fixedSmsCode, error) &&
              readCount(changes, "tradePasswordAttempts", 1, attempts, error) &&
              readDecimal(changes, "signInReward", next.signInReward, error) &&
              readDecimal(changes, "goldActiveProfit", next.goldActiveProfit, error);
    if (!ok) return false;
    if (auto it = changes.find("blockedAppVersions"); it != changes.end()) {
        if (!it->is_array() ||
            !std::all_of(it->begin(), it->end(), [](const Json& v) { return v.is_string(); })) {
            if (error) *error = "\"blockedAppVersions\" must be a list of texts";
            return false;
        }
        next.blockedAppVersions = it->get<std::vector<std::string>>();
    }
    if (attempts > 100) {
        if (error) *error = "\"tradePasswordAttempts\" must be at most 100";
        return false;
    }
    next.tradePasswordAttempts = static_cast<int>(attempts);
    *this = std::move(next);
    return true;
}

SimulatorConfig loadSimulatorConfig(Store& store) {
    SimulatorConfig config;
    Store::Query query = store.query("SELECT value FROM config WHERE key = 'simulator'");
    if (query->executeStep()) {
        // Parsing without exceptions gives a discarded value for malformed text, and the defaults
        // then stay. They also stay as a whole when apply refuses one stored value.
        Json stored = Json::parse(query->getColumn(0).getString(), nullptr, false);
        if (!stored.is_discarded()) config.apply(stored, nullptr);
    }
    return config;
}

void saveSimulatorConfig(Store& store, const SimulatorConfig& config) {
    Store::Query upsert = store.query("INSERT INTO config (key, value) VALUES ('simulator', ?) "
                                      "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    upsert->bind(1, config.toJson().dump());
    upsert->exec();
}

} // namespace gateway
