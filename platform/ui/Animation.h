#pragma once

#include <functional>

namespace ui {

// Property animations of views, headless: the changes made in the animation block take effect at once
// (the model values are the final ones, so what a screen does at the start stays at the start) and the
// completion runs after the duration (and delay) on the run loop's clock. The renderer may show the
// in-between frames; nothing in the model waits for them.
class Animation {
public:
    using Completion = std::function<void(bool finished)>;

    static void animate(double duration, const std::function<void()>& animations, Completion completion = {});
    static void animate(double duration, double delay, const std::function<void()>& animations,
                        Completion completion = {});
    // Animations whose completion has not run yet.
    static int inFlight();
};

} // namespace ui
