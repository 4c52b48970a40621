/*
 * Keeps the clock's state as one JSON object in the config table, under the key "clock".
 */
#include "gateway/store/ClockRecords.h"

#include "gateway/store/Store.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <nlohmann/json.hpp>

namespace gateway {

std::optional<ClockState> ClockRecords::load() {
    Store::Query query = m_store.query("SELECT value FROM config WHERE key = 'clock'");
    if (!query->executeStep()) return std::nullopt;
    // With exceptions turned off, unreadable text gives a discarded value, which is no object and
    // so counts as no saved clock.
    const nlohmann::json stored = nlohmann::json::parse(query->getColumn(0).getString(), nullptr, false);
    if (!stored.is_object()) return std::nullopt;
    ClockState state;
    // A missing key takes its default: {"frozen":true} loads with frozenAt 0.
    state.frozen = stored.value("frozen", false);
    state.frozenAt = stored.value("frozenAt", 0.0);
    state.offset = stored.value("offset", 0.0);
    return state;
}

void ClockRecords::save(const ClockState& state) {
    const nlohmann::json value{
        {"frozen", state.frozen}, {"frozenAt", state.frozenAt}, {"offset", state.offset}};
    // Replaces the earlier state, so there is one clock row.
    Store::Query upsert = m_store.query("INSERT INTO config (key, value) VALUES ('clock', ?) "
                                        "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    upsert->bind(1, value.dump());
    upsert->exec();
}

} // namespace gateway
