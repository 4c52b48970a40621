#pragma once

#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Point.h"
#include "platform/ui/Size.h"

#include <string>

namespace ui {

// An origin and a size in points. Widths and heights are expected to be non-negative.
struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(Point o, Size s) : origin(o), size(s) {}
    Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    Point center() const { return {midX(), midY()}; }
    bool isEmpty() const { return size.isEmpty(); }

    // Half-open containment: the right and bottom edges lie outside.
    bool contains(Point p) const;
    // True when the two rectangles share an area of non-zero size.
    bool intersects(const Rect& other) const;
    Rect intersection(const Rect& other) const;
    Rect unionWith(const Rect& other) const;
    Rect offsetBy(double dx, double dy) const {
        return {origin.x + dx, origin.y + dy, size.width, size.height};
    }
    Rect insetBy(const EdgeInsets& insets) const;
    std::string toString() const;

    bool operator==(const Rect&) const = default;
};

} // namespace ui
