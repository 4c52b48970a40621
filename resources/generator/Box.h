#pragma once

#include <algorithm>

namespace resgen {

// A rectangle in points.
struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double shortSide() const { return std::min(width, height); }
    double centreX() const { return x + width / 2; }
    double centreY() const { return y + height / 2; }
    // The square of the short side, centred in this box.
    Box centredSquare(double fraction = 1) const {
        double side = shortSide() * fraction;
        return Box{centreX() - side / 2, centreY() - side / 2, side, side};
    }
    Box insetBy(double dx, double dy) const { return Box{x + dx, y + dy, width - 2 * dx, height - 2 * dy}; }
};

} // namespace resgen
