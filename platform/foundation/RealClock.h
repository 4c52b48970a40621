#pragma once

#include "platform/foundation/Clock.h"

namespace foundation {

// The system's wall-clock time.
class RealClock : public Clock {
public:
    double now() const override;
};

} // namespace foundation
