#pragma once

#include "platform/ui/View.h"

// Frame accessors for layout arithmetic: each reads or sets one component of a view's frame (or
// centre) and leaves the others as they are.
class ViewExtension {
public:
    static double x(const ui::View& view) { return view.frame().x(); }
    static void setX(ui::View& view, double x);
    static double y(const ui::View& view) { return view.frame().y(); }
    static void setY(ui::View& view, double y);
    static double centerX(const ui::View& view) { return view.center().x; }
    static void setCenterX(ui::View& view, double centerX);
    static double centerY(const ui::View& view) { return view.center().y; }
    static void setCenterY(ui::View& view, double centerY);
    static double width(const ui::View& view) { return view.frame().width(); }
    static void setWidth(ui::View& view, double width);
    static double height(const ui::View& view) { return view.frame().height(); }
    static void setHeight(ui::View& view, double height);
    static ui::Size size(const ui::View& view) { return view.frame().size; }
    static void setSize(ui::View& view, ui::Size size);
    static ui::Point origin(const ui::View& view) { return view.frame().origin; }
    static void setOrigin(ui::View& view, ui::Point origin);
};
