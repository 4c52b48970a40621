#pragma once

#include "resources/generator/Box.h"
#include "resources/generator/Colour.h"

#include <cairo.h>

#include <string>

namespace resgen {

// Draws the small vector symbols of the icons (chevrons, house, clock, gold bar ...) in one colour.
class SymbolPainter {
public:
    explicit SymbolPainter(cairo_t* cr) : m_cr(cr) {}

    // Paints the named symbol into the box; false for an unknown name.
    bool paint(const std::string& name, const Box& box, const Colour& ink);
    static bool knows(const std::string& name);

private:
    using Draw = void (SymbolPainter::*)();
    static Draw find(const std::string& name);

    // Unit coordinates (0 to 1 across the symbol's frame) to points.
    double px(double u) const { return m_frame.x + u * m_frame.width; }
    double py(double v) const { return m_frame.y + v * m_frame.height; }
    double unit() const { return m_frame.shortSide(); }
    void moveTo(double u, double v) { cairo_move_to(m_cr, px(u), py(v)); }
    void lineTo(double u, double v) { cairo_line_to(m_cr, px(u), py(v)); }
    void circle(double u, double v, double r);
    void roundedRect(double u0, double v0, double u1, double v1, double r);
    void stroke(double width);
    void fill();
    void setColour(const Colour& colour);

    void chevron(double dx, double dy);
    void chevronLeft() { chevron(-1, 0); }
    void chevronRight() { chevron(1, 0); }
    void chevronDown() { chevron(0, 1); }
    void chevronRightCircle();
    void house();
    void news();
    void goldBar();
    void person();
    void clock();
    void calendar();
    void eye();
    void eyeOff();
    void check();
    void checkbox();
    void checkboxOn();
    void radioOff();
    void radioOn();
    void pin();
    void arrow(double direction);
    void arrowUp() { arrow(-1); }
    void arrowDown() { arrow(1); }
    void coin();
    void star();
    void truck();
    void picture();
    void dashed();

    cairo_t* m_cr;
    Box m_box;   // the box given
    Box m_frame; // the part of it the symbol draws in
    Colour m_ink;
};

} // namespace resgen
