#pragma once

#include "platform/ui/Point.h"

#include <string>

namespace ui {

// An explicit animation of one layer property between two values (e.g. "position" from one point to
// another). It changes only what is shown: the model value stays as it was set.
class BasicAnimation {
public:
    explicit BasicAnimation(std::string keyPath) : keyPath(std::move(keyPath)) {}

    std::string keyPath;
    Point fromValue;
    Point toValue;
    double duration = 0.25;
    bool autoreverses = false;
    double repeatCount = 1;
    bool removedOnCompletion = true;
    // When it was added, on the run loop's clock (set by the layer).
    double beginTime = 0;

    // How long it runs in all: duration, doubled when it autoreverses, times the repeat count.
    double totalDuration() const {
        return duration * (autoreverses ? 2 : 1) * (repeatCount > 0 ? repeatCount : 1);
    }
};

} // namespace ui
