#pragma once

#include <functional>
#include <optional>

namespace ui {

// Property animations of views, headless: the changes made in the animation block take effect at once
// (the model values are the final ones, so what a screen does at the start stays at the start) and the
// completion runs after the duration (and delay) on the run loop's clock. What views show meanwhile is
// kept by the presentation (Presentation), which a front end painting frame by frame shows moving;
// nothing in the model waits for it.
class Animation {
public:
    using Completion = std::function<void(bool finished)>;

    static void animate(double duration, const std::function<void()>& animations, Completion completion = {});
    static void animate(double duration, double delay, const std::function<void()>& animations,
                        Completion completion = {});
    // Animations whose completion has not run yet.
    static int inFlight();

    // The animation block being run: when it was started, when its change begins (after the delay),
    // how long it runs, and a number of its own.
    struct Block {
        double now = 0;
        double begin = 0;
        double duration = 0;
        unsigned long id = 0;
    };
    // The innermost block whose animations are being run, if any.
    static std::optional<Block> current();
};

} // namespace ui
