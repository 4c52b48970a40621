/*
 * Works out how far a timed change has gone and mixes start and end values by that share.
 */
#include "platform/ui/ViewTransition.h"

#include <algorithm>

namespace ui {

double ViewTransition::progress(double now) const {
    // Without a duration the change is a jump, which also avoids dividing by zero.
    if (duration <= 0) return now < begin ? 0 : 1;
    double t = std::clamp((now - begin) / duration, 0.0, 1.0);
    // A quarter of the time gives 0.15625, half gives 0.5.
    return t * t * (3 - 2 * t);
}

Point ViewTransition::between(Point from, Point to, double now) const {
    double p = progress(now);
    return {from.x + (to.x - from.x) * p, from.y + (to.y - from.y) * p};
}

double ViewTransition::between(double from, double to, double now) const {
    return from + (to - from) * progress(now);
}

} // namespace ui
