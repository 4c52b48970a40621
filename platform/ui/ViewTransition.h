#pragma once

#include "platform/ui/Point.h"

namespace ui {

// What an animation block changed on one view, for the renderer to show in between: where the view
// stood, its content offset and its alpha before the block, and when the change runs. The view's model values
// are already the final ones; the presentation mixes the two while the change runs.
struct ViewTransition {
    Point fromOrigin;
    Point fromBoundsOrigin;
    double fromAlpha = 1;
    double begin = 0;
    double duration = 0;
    // The animation block that recorded it (one block may change a view several times).
    unsigned long block = 0;

    bool isRunning(double now) const { return now < begin + duration; }
    // How far the change has gone at `now`, eased in and out: 0 before it begins, 1 once it ends.
    double progress(double now) const;
    // `from` moved towards `to` as far as the change has gone at `now`.
    Point between(Point from, Point to, double now) const;
    double between(double from, double to, double now) const;
};

} // namespace ui
