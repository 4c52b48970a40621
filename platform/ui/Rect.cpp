/*
 * Edges are derived from origin and size through minX() to maxY(), combined, and turned back into
 * an origin and a size by subtraction.
 */
#include "platform/ui/Rect.h"

#include <algorithm>
#include <cstdio>

namespace ui {

bool Rect::contains(Point p) const {
    return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

bool Rect::intersects(const Rect& other) const {
    return minX() < other.maxX() && other.minX() < maxX() && minY() < other.maxY() && other.minY() < maxY();
}

Rect Rect::intersection(const Rect& other) const {
    // Strict comparisons make touching edges count as apart: (0, 0, 10, 10) and (10, 0, 5, 5) give
    // the default rectangle, not a strip of no width at x = 10.
    if (!intersects(other)) return {};
    double x0 = std::max(minX(), other.minX());
    double y0 = std::max(minY(), other.minY());
    double x1 = std::min(maxX(), other.maxX());
    double y1 = std::min(maxY(), other.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::unionWith(const Rect& other) const {
    // An empty operand is dropped together with its origin, so its position cannot stretch the
    // result.
    if (isEmpty()) return other;
    if (other.isEmpty()) return *this;
    double x0 = std::min(minX(), other.minX());
    double y0 = std::min(minY(), other.minY());
    double x1 = std::max(maxX(), other.maxX());
    double y1 = std::max(maxY(), other.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::insetBy(const EdgeInsets& insets) const {
    // The origin moves by the full left and top even when the size runs out: a width of 10 inset
    // by 8 on both sides gives 0, not -6.
    return {origin.x + insets.left, origin.y + insets.top,
            std::max(0.0, size.width - insets.left - insets.right),
            std::max(0.0, size.height - insets.top - insets.bottom)};
}

std::string Rect::toString() const {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%g, %g, %g, %g)", origin.x, origin.y, size.width, size.height);
    return buffer;
}

} // namespace ui
