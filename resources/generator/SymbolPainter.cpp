/*
 * Draws named symbols with Cairo from shapes written mostly as fractions of a frame, with v
 * growing downwards. paint looks the name up through find, sets the box, frame and ink that the
 * drawing methods read, and calls the method found between a save and a restore. A drawing method
 * builds a path and ends it with a stroke or fill, which also clears it for the next part. It may
 * change colour, dash or fill rule without undoing that, since the restore does.
 */
#include "resources/generator/SymbolPainter.h"

#include <cmath>
#include <map>

namespace resgen {

namespace {

// Symbols that keep the box's proportions; every other one draws in the box's centred square.
bool fillsBox(const std::string& name) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It also takes in "chevron-right-circle", which then sets a square frame itself.
    return name == "pin" || name == "truck" || name == "dashed" || name.rfind("chevron-", 0) == 0;
}

} // namespace

// The table is built once, on the first call. A new symbol needs a row here, and a mention in
// fillsBox if it must keep the box's proportions.
SymbolPainter::Draw SymbolPainter::find(const std::string& name) {
    static const std::map<std::string, Draw> symbols = {
        {"chevron-left", &SymbolPainter::chevronLeft},
        {"chevron-right", &SymbolPainter::chevronRight},
        {"chevron-down", &SymbolPainter::chevronDown},
        {"chevron-right-circle", &SymbolPainter::chevronRightCircle},
        {"house", &SymbolPainter::house},
        {"news", &SymbolPainter::news},
        {"goldbar", &SymbolPainter::goldBar},
        {"person", &SymbolPainter::person},
        {"clock", &SymbolPainter::clock},
        {"calendar", &SymbolPainter::calendar},
        {"eye", &SymbolPainter::eye},
        {"eye-off", &SymbolPainter::eyeOff},
        {"check", &SymbolPainter::check},
        {"checkbox", &SymbolPainter::checkbox},
        {"checkbox-on", &SymbolPainter::checkboxOn},
        {"radio-off", &SymbolPainter::radioOff},
        {"radio-on", &SymbolPainter::radioOn},
        {"pin", &SymbolPainter::pin},
        {"arrow-up", &SymbolPainter::arrowUp},
        {"arrow-down", &SymbolPainter::arrowDown},
        {"coin", &SymbolPainter::coin},
        {"star", &SymbolPainter::star},
        {"truck", &SymbolPainter::truck},
        {"image", &SymbolPainter::picture},
        {"dashed", &SymbolPainter::dashed},
    };
    auto it = symbols.find(name);
    return it == symbols.end() ? nullptr : it->second;
}

bool SymbolPainter::knows(const std::string& name) {
    return find(name) != nullptr;
}

bool SymbolPainter::paint(const std::string& name, const Box& box, const Colour& ink) {
    Draw draw = find(name);
    if (!draw) return false;
    // Set before the call below, because the drawing methods take no arguments and read these
    // members.
    m_box = box;
    m_frame = fillsBox(name) ? box : box.centredSquare(0.88);
    m_ink = ink;
    cairo_save(m_cr);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
    setColour(ink);
    (this->*draw)();
    cairo_restore(m_cr);
    return true;
}

void SymbolPainter::setColour(const Colour& colour) {
    cairo_set_source_rgba(m_cr, colour.red, colour.green, colour.blue, colour.alpha);
}

void SymbolPainter::circle(double u, double v, double r) {
    // Without a new sub-path Cairo would join the current point to the start of the arc with a
    // line.
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, px(u), py(v), r * unit(), 0, 2 * M_PI);
}

// Runs clockwise from the top right corner. cairo_arc links each arc to the one before with a
// straight line, which gives the sides. The radius follows the frame's short side, so corners stay
// round in a frame that is not square.
void SymbolPainter::roundedRect(double u0, double v0, double u1, double v1, double r) {
    double x0 = px(u0), y0 = py(v0), x1 = px(u1), y1 = py(v1), radius = r * unit();
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, x1 - radius, y0 + radius, radius, -M_PI / 2, 0);
    cairo_arc(m_cr, x1 - radius, y1 - radius, radius, 0, M_PI / 2);
    cairo_arc(m_cr, x0 + radius, y1 - radius, radius, M_PI / 2, M_PI);
    cairo_arc(m_cr, x0 + radius, y0 + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(m_cr);
}

void SymbolPainter::stroke(double width) {
    cairo_set_line_width(m_cr, width * unit());
    cairo_stroke(m_cr);
}

void SymbolPainter::fill() {
    cairo_fill(m_cr);
}

// An open arrow head pointing along (dx, dy), as tall as the box allows and at most 0.55 of that deep.
void SymbolPainter::chevron(double dx, double dy) {
    // Works on the whole box, not the frame. The line never gets thinner than 1.2, and the inset
    // leaves room for its round ends and joint.
    double line = std::max(1.2, m_box.shortSide() * 0.12);
    Box b = m_box.insetBy(line, line);
    bool across = dx != 0;
    double span = across ? b.height : b.width;
    // With `b` 8 wide and 20 high, a sideways head spans 20 and would be 11 deep, but the width
    // holds it to 8.
    double depth = std::min(across ? b.width : b.height, span * 0.55);
    double cx = b.centreX(), cy = b.centreY();
    cairo_set_line_width(m_cr, line);
    if (across) {
        cairo_move_to(m_cr, cx - dx * depth / 2, cy - span / 2);
        cairo_line_to(m_cr, cx + dx * depth / 2, cy);
        cairo_line_to(m_cr, cx - dx * depth / 2, cy + span / 2);
    } else {
        cairo_move_to(m_cr, cx - span / 2, cy - dy * depth / 2);
        cairo_line_to(m_cr, cx, cy + dy * depth / 2);
        cairo_line_to(m_cr, cx + span / 2, cy - dy * depth / 2);
    }
    cairo_stroke(m_cr);
}

void SymbolPainter::chevronRightCircle() {
    // Replaces the frame paint chose, which is the full box for this name, so that the ring and
    // the head share one square.
    m_frame = m_box.centredSquare(0.92);
    circle(0.5, 0.5, 0.45);
    stroke(0.07);
    moveTo(0.43, 0.3);
    lineTo(0.62, 0.5);
    lineTo(0.43, 0.7);
    stroke(0.08);
}

void SymbolPainter::house() {
    moveTo(0.08, 0.5);
    lineTo(0.5, 0.12);
    lineTo(0.92, 0.5);
    moveTo(0.2, 0.42);
    lineTo(0.2, 0.9);
    lineTo(0.8, 0.9);
    lineTo(0.8, 0.42);
    moveTo(0.42, 0.9);
    lineTo(0.42, 0.66);
    lineTo(0.58, 0.66);
    lineTo(0.58, 0.9);
    stroke(0.08);
}

void SymbolPainter::news() {
    roundedRect(0.16, 0.1, 0.84, 0.9, 0.08);
    stroke(0.08);
    moveTo(0.32, 0.32);
    lineTo(0.68, 0.32);
    moveTo(0.32, 0.5);
    lineTo(0.68, 0.5);
    moveTo(0.32, 0.68);
    lineTo(0.56, 0.68);
    stroke(0.07);
}

void SymbolPainter::goldBar() {
    moveTo(0.08, 0.8);
    lineTo(0.27, 0.34);
    lineTo(0.73, 0.34);
    lineTo(0.92, 0.8);
    cairo_close_path(m_cr);
    fill();
    // The second shape lies inside the first and would vanish in the same colour.
    setColour(m_ink.shaded(-0.45));
    moveTo(0.3, 0.4);
    lineTo(0.7, 0.4);
    lineTo(0.65, 0.5);
    lineTo(0.35, 0.5);
    cairo_close_path(m_cr);
    fill();
}

void SymbolPainter::person() {
    circle(0.5, 0.32, 0.19);
    fill();
    cairo_new_sub_path(m_cr);
    // With y growing downwards, pi to 2 pi passes over the top, so the shoulders are a half disc.
    // Its top is at 0.95 - 0.37 = 0.58, clear of the head, which ends at 0.32 + 0.19 = 0.51.
    cairo_arc(m_cr, px(0.5), py(0.95), 0.37 * unit(), M_PI, 2 * M_PI);
    cairo_close_path(m_cr);
    fill();
}

void SymbolPainter::clock() {
    circle(0.5, 0.5, 0.42);
    stroke(0.09);
    moveTo(0.5, 0.26);
    lineTo(0.5, 0.5);
    lineTo(0.68, 0.6);
    stroke(0.09);
}

void SymbolPainter::calendar() {
    roundedRect(0.12, 0.2, 0.88, 0.88, 0.08);
    stroke(0.07);
    cairo_rectangle(m_cr, px(0.12), py(0.2), 0.76 * unit(), 0.18 * unit());
    fill();
    moveTo(0.32, 0.1);
    lineTo(0.32, 0.28);
    moveTo(0.68, 0.1);
    lineTo(0.68, 0.28);
    stroke(0.08);
}

void SymbolPainter::eye() {
    moveTo(0.06, 0.5);
    cairo_curve_to(m_cr, px(0.3), py(0.16), px(0.7), py(0.16), px(0.94), py(0.5));
    cairo_curve_to(m_cr, px(0.7), py(0.84), px(0.3), py(0.84), px(0.06), py(0.5));
    cairo_close_path(m_cr);
    stroke(0.07);
    circle(0.5, 0.5, 0.13);
    fill();
}

void SymbolPainter::eyeOff() {
    // eye() ends with a fill and leaves no path behind, so the stroke below draws the slash alone.
    eye();
    moveTo(0.16, 0.84);
    lineTo(0.84, 0.16);
    stroke(0.07);
}

void SymbolPainter::check() {
    moveTo(0.24, 0.52);
    lineTo(0.43, 0.7);
    lineTo(0.77, 0.32);
    stroke(0.11);
}

void SymbolPainter::checkbox() {
    roundedRect(0.1, 0.1, 0.9, 0.9, 0.12);
    stroke(0.08);
}

void SymbolPainter::checkboxOn() {
    roundedRect(0.06, 0.06, 0.94, 0.94, 0.14);
    fill();
    // White whatever the ink is, and set before check(), which strokes in the current colour.
    setColour(Colour{1, 1, 1, 1});
    check();
}

void SymbolPainter::radioOff() {
    circle(0.5, 0.5, 0.42);
    stroke(0.08);
}

void SymbolPainter::radioOn() {
    circle(0.5, 0.5, 0.46);
    fill();
    setColour(Colour{1, 1, 1, 1});
    check();
}

void SymbolPainter::pin() {
    // The arc runs from the lower left over the top to the lower right and stays open at the
    // bottom. The line from the tip to its start and the closing line back form the point.
    double cx = px(0.5), cy = py(0.38), r = 0.4 * m_frame.width;
    cairo_move_to(m_cr, cx, py(0.97));
    cairo_arc(m_cr, cx, cy, r, 0.78 * M_PI, 2.22 * M_PI);
    cairo_close_path(m_cr);
    cairo_new_sub_path(m_cr);
    cairo_arc(m_cr, cx, cy, r * 0.42, 0, 2 * M_PI);
    // Even-odd turns the inner circle into a hole. Both arcs run the same way, so Cairo's default
    // winding rule would fill it.
    cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
    fill();
}

void SymbolPainter::arrow(double direction) {
    // For -1 the tip is at 0.2, the tail at 0.8 and the barbs end at 0.2 + 0.25 = 0.45, below the
    // tip. For 1 the values mirror to 0.8, 0.2 and 0.55.
    double tip = direction < 0 ? 0.2 : 0.8, tail = 1 - tip, head = tip - direction * 0.25;
    moveTo(0.5, tail);
    lineTo(0.5, tip);
    moveTo(0.26, head);
    lineTo(0.5, tip);
    lineTo(0.74, head);
    stroke(0.11);
}

void SymbolPainter::coin() {
    circle(0.5, 0.5, 0.47);
    fill();
    setColour(m_ink.shaded(0.22));
    circle(0.5, 0.5, 0.38);
    stroke(0.045);
}

void SymbolPainter::star() {
    // The centre sits below the middle because the lower points reach only 0.48 * cos 36° = 0.39
    // down. The star then spans about 0.06 to 0.93.
    double cx = px(0.5), cy = py(0.54);
    for (int i = 0; i < 10; ++i) {
        // Even steps are the points and odd ones the notches, 36 degrees apart, starting straight
        // up.
        double r = (i % 2 == 0 ? 0.48 : 0.2) * unit();
        double angle = -M_PI / 2 + i * M_PI / 5;
        double x = cx + r * std::cos(angle), y = cy + r * std::sin(angle);
        if (i == 0)
            cairo_move_to(m_cr, x, y);
        else
            cairo_line_to(m_cr, x, y);
    }
    cairo_close_path(m_cr);
    fill();
}

void SymbolPainter::truck() {
    cairo_rectangle(m_cr, px(0.02), py(0.1), 0.6 * m_frame.width, 0.62 * m_frame.height);
    fill();
    moveTo(0.66, 0.3);
    lineTo(0.86, 0.3);
    lineTo(0.98, 0.5);
    lineTo(0.98, 0.72);
    lineTo(0.66, 0.72);
    cairo_close_path(m_cr);
    fill();
    // Taken from the height alone, so the wheels stay round when the frame is wider than high and
    // px and py stretch differently.
    double wheel = 0.14 * m_frame.height;
    for (double u : {0.22, 0.8}) {
        cairo_new_sub_path(m_cr);
        cairo_arc(m_cr, px(u), py(0.84), wheel, 0, 2 * M_PI);
    }
    fill();
}

void SymbolPainter::picture() {
    roundedRect(0.06, 0.14, 0.94, 0.86, 0.06);
    stroke(0.06);
    circle(0.7, 0.36, 0.08);
    fill();
    moveTo(0.14, 0.78);
    lineTo(0.4, 0.44);
    lineTo(0.6, 0.7);
    lineTo(0.7, 0.58);
    lineTo(0.86, 0.78);
    cairo_close_path(m_cr);
    fill();
}

void SymbolPainter::dashed() {
    // A square box counts as upright. The line fills the box's short side.
    bool upright = m_box.height >= m_box.width;
    double thickness = upright ? m_box.width : m_box.height;
    double dashes[] = {4, 3};
    cairo_set_dash(m_cr, dashes, 2, 0);
    // The round ends set by paint would lengthen each dash by half the thickness at both ends;
    // from a thickness of 3 on, they would close the gaps of 3.
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_width(m_cr, thickness);
    if (upright) {
        cairo_move_to(m_cr, m_box.centreX(), m_box.y);
        cairo_line_to(m_cr, m_box.centreX(), m_box.y + m_box.height);
    } else {
        cairo_move_to(m_cr, m_box.x, m_box.centreY());
        cairo_line_to(m_cr, m_box.x + m_box.width, m_box.centreY());
    }
    cairo_stroke(m_cr);
}

} // namespace resgen
