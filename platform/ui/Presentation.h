#pragma once

#include "platform/ui/Point.h"

namespace ui {

class View;

// What the screen shows of views while animation blocks run. A block's changes of a view's position,
// content offset or alpha take effect in the model at once (see Animation); the presentation remembers
// how the view stood before and takes it there over the block's duration, so that a front end
// painting frame by frame shows it moving or fading. A change made outside any block shows at once.
// User-interface thread.
class Presentation {
public:
    // Where the view's top left stands in its superview at `now` (its frame's origin once still).
    static Point origin(const View& view, double now);
    // The view's content offset at `now` (its bounds' origin once still).
    static Point boundsOrigin(const View& view, double now);
    // The view's alpha at `now` (its own once still).
    static double alpha(const View& view, double now);
    static bool isMoving(const View& view, double now);
    // Whether some view is still moving at `now`: a front end paints frames only meanwhile.
    static bool isAnimating(double now);

    // Called by a view before its position, content offset or alpha changes, and when it goes away.
    static void willMove(const View& view);
    static void forget(const View* view);
};

} // namespace ui
