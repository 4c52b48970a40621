#pragma once

#include "gateway/control/FaultPlan.h"
#include "gateway/control/RequestLog.h"
#include "gateway/control/SimClock.h"
#include "gateway/pages/PictureCache.h"
#include "gateway/protocol/ActionRouter.h"
#include "gateway/server/TurnTakingMutex.h"
#include "gateway/store/SimulatorConfig.h"
#include "gateway/store/Store.h"
#include "platform/foundation/Settings.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>

namespace gateway {

// Everything the simulator keeps. `lock` guards the store and the configuration: what changes them
// (each writing gateway action, whole, in one transaction; the control API) holds it alone, in the
// order the writers asked for it, so that concurrent requests see consistent state; reading actions
// hold it shared and run side by side, each thread on a reading connection of its own (`reader`). The
// clock, the fault plan, the request log and the pictures guard themselves.
struct SimulatorState {
    TurnTakingMutex lock;
    std::unique_ptr<Store> store;
    SimulatorConfig config;
    SimClock clock;
    FaultPlan faults;
    RequestLog log;
    PictureCache pictures;
    // How many gateway envelopes have been parsed: those refused on their text never are.
    std::atomic<long long> envelopesRead{0};
    ActionRouter router;
    foundation::Settings settings;
    std::string publicBaseURL; // "http://127.0.0.1:PORT" once the server listens

    // The calling thread's reading connection to the store, opened on first use; null (with the
    // reason) when it cannot be opened.
    Store* reader(std::string* error);

private:
    std::mutex m_readersLock;
    std::map<std::thread::id, std::unique_ptr<Store>> m_readers;
};

// The fixtures a reset can load: "base" (reference data, no customers) and "demo" (base and the demo
// customer, with the fixed SMS code "123456"). Call with `lock` held.
bool loadFixture(SimulatorState& state, const std::string& name, std::string* error);

} // namespace gateway
