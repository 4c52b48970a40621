/*
 * Hands each reading thread its own store connection, and refills the store, its configuration and
 * its saved clock from a named fixture.
 */
#include "gateway/server/SimulatorState.h"

#include "gateway/store/ClockRecords.h"
#include "gateway/store/Fixtures.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

Store* SimulatorState::reader(std::string* error) {
    std::lock_guard guard(m_readersLock);
    // A first call creates an empty slot; if opening fails the slot stays null, and the thread's
    // next call tries again.
    std::unique_ptr<Store>& reader = m_readers[std::this_thread::get_id()];
    if (!reader) reader = store->openReader(error);
    return reader.get();
}

bool loadFixture(SimulatorState& state, const std::string& name, std::string* error) {
    if (name != "base" && name != "demo") {
        if (error) *error = "unknown fixture \"" + name + "\" (known: \"base\", \"demo\")";
        return false;
    }
    // The name was checked first, so an unknown one leaves the store untouched.
    state.store->wipe();
    state.config = SimulatorConfig{};
    if (name == "demo") state.config.fixedSmsCode = "123456";
    Store& store = *state.store;
    SQLite::Transaction transaction(store.db());
    const auto now = state.clock.nowSeconds();
    if (name == "demo") {
        loadDemoFixture(store, now);
    } else {
        loadBaseFixture(store, now);
    }
    saveSimulatorConfig(store, state.config);
    // The running clock is not reset by a fixture; its present state is saved.
    ClockRecords(store).save(state.clock.state());
    transaction.commit();
    return true;
}

} // namespace gateway
