#pragma once

#include "gateway/control/FaultPlan.h"
#include "gateway/control/RequestLog.h"
#include "gateway/control/SimClock.h"
#include "gateway/protocol/ActionRouter.h"
#include "gateway/store/SimulatorConfig.h"
#include "gateway/store/Store.h"
#include "platform/foundation/Settings.h"

#include <memory>
#include <mutex>
#include <string>

namespace gateway {

// Everything the simulator keeps. `lock` serialises the store and the configuration: each gateway
// action runs whole (one transaction) under it, so concurrent requests see consistent state. The
// clock, the fault plan and the request log guard themselves.
struct SimulatorState {
    std::mutex lock;
    std::unique_ptr<Store> store;
    SimulatorConfig config;
    SimClock clock;
    FaultPlan faults;
    RequestLog log;
    ActionRouter router;
    foundation::Settings settings;
    std::string publicBaseURL; // "http://127.0.0.1:PORT" once the server listens
};

// The fixtures a reset can load: "base" (reference data, no customers) and "demo" (base and the demo
// customer, with the fixed SMS code "123456"). Call with `lock` held.
bool loadFixture(SimulatorState& state, const std::string& name, std::string* error);

} // namespace gateway
