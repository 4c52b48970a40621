/*
 * Draws one picture from its spec onto a Cairo context, in three layers: the shape with fill and
 * border, a motif clipped to that shape, and the content chosen by the kind. paint checks the kind
 * and shape names, scales the context and runs the layers in that order, so later ones cover
 * earlier ones. Coordinates are in points, and lengths are mostly fractions of the picture's size.
 * Failures travel as a text in error, which has to be empty when paint is called, because
 * paintContent judges its success by it.
 */
#include "resources/generator/ImagePainter.h"

#include "resources/generator/SymbolPainter.h"
#include "resources/generator/TextPainter.h"

#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>
#include <vector>

namespace resgen {

namespace {

const Colour kWhite{1, 1, 1, 1};
const Colour kDarkText{0.2, 0.2, 0.2, 1};
const Colour kGreyText{0.6, 0.6, 0.6, 1};

void setColour(cairo_t* cr, const Colour& c) {
    cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
}

// Empty parts between bars are kept, so "a||b" gives three parts and the positions still match; an
// empty text gives none, and a bar at the very end adds no part.
std::vector<std::string> splitBars(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, '|'))
        parts.push_back(part);
    return parts;
}

// A small deterministic generator, so that a picture comes out the same at every build.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : m_state(seed | 1) {}
    double next() {
        m_state = m_state * 1664525u + 1013904223u;
        // The state wraps at 32 bits; its upper 24 bits divided by 2 to the 24th give a value from
        // 0 up to, but not including, 1.
        return (m_state >> 8) / 16777216.0;
    }

private:
    uint32_t m_state;
};

} // namespace

bool ImagePainter::knowsKind(const std::string& kind) {
    static const std::set<std::string> kinds = {"icon",    "button", "badge",   "card",   "stamp",
                                                "photo",   "line",   "diagram", "banner", "background",
                                                "pattern", "launch", "welcome"};
    return kinds.count(kind) > 0;
}

bool ImagePainter::paint(std::string& error) {
    // Names of kinds and shapes are checked before anything is drawn. An unknown motif or symbol
    // is found later, when part of the picture is already on the surface, so on false the surface
    // should not be used.
    if (!knowsKind(m_spec.kind)) {
        error = m_spec.name + ": unknown kind \"" + m_spec.kind + "\"";
        return false;
    }
    std::string shape = shapeName();
    if (shape != "none" && shape != "rect" && shape != "rounded" && shape != "circle") {
        error = m_spec.name + ": unknown shape \"" + shape + "\"";
        return false;
    }
    cairo_save(m_cr);
    cairo_scale(m_cr, m_spec.scale, m_spec.scale);
    paintShape();
    // A failed motif stops the content from being drawn and keeps its own message in error.
    bool painted = paintMotif(error) && paintContent(error);
    cairo_restore(m_cr);
    return painted;
}

// An explicit shape wins; otherwise a fill colour implies a rectangle, and without one there is no
// shape.
std::string ImagePainter::shapeName() const {
    if (!m_spec.shape.empty()) return m_spec.shape;
    return m_spec.fill ? "rect" : "none";
}

// The area the shape covers: the inset is a share of the short side, a circle gets the centred
// square, and a border takes half its line width off each side, because a stroke lies half outside
// its path. A 100 by 40 box with a border loses 0.6 a side and becomes 98.8 by 38.8.
Box ImagePainter::shapeBox() const {
    Box box = bounds();
    double inset = m_spec.inset * box.shortSide();
    box = box.insetBy(inset, inset);
    if (shapeName() == "circle") box = box.centredSquare();
    if (m_spec.border) {
        double half = std::max(1.0, box.shortSide() * 0.03) / 2;
        box = box.insetBy(half, half);
    }
    return box;
}

// Leaves the outline as the current path for the caller to fill, stroke or clip. The name "none"
// ends in the plain rectangle, which paintMotif relies on when a motif has no shape.
void ImagePainter::shapePath(const Box& box) {
    std::string shape = shapeName();
    cairo_new_path(m_cr);
    if (shape == "circle") {
        cairo_arc(m_cr, box.centreX(), box.centreY(), box.width / 2, 0, 2 * M_PI);
    } else if (shape == "rounded") {
        // A negative radius asks for the default, a fifth of the short side: 8 for a 100 by 40
        // box. Larger values are capped at half the short side, here 20, where the ends become
        // half circles.
        double r = m_spec.radius >= 0 ? m_spec.radius : box.shortSide() * 0.2;
        r = std::min(r, box.shortSide() / 2);
        double x0 = box.x, y0 = box.y, x1 = box.x + box.width, y1 = box.y + box.height;
        // The arcs run clockwise from the top right corner, and cairo_arc joins each to the one
        // before with a straight line, which draws the sides; another order would cross them.
        cairo_arc(m_cr, x1 - r, y0 + r, r, -M_PI / 2, 0);
        cairo_arc(m_cr, x1 - r, y1 - r, r, 0, M_PI / 2);
        cairo_arc(m_cr, x0 + r, y1 - r, r, M_PI / 2, M_PI);
        cairo_arc(m_cr, x0 + r, y0 + r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(m_cr);
    } else {
        cairo_rectangle(m_cr, box.x, box.y, box.width, box.height);
    }
}

// Needs m_spec.fill to be set, which paintShape checks before the call. With a second colour the
// gradient runs from the top to the bottom of the box.
void ImagePainter::setFill(const Box& box) {
    if (!m_spec.fill2) {
        setColour(m_cr, *m_spec.fill);
        return;
    }
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, box.y, 0, box.y + box.height);
    const Colour& top = *m_spec.fill;
    const Colour& bottom = *m_spec.fill2;
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.red, top.green, top.blue, top.alpha);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.red, bottom.green, bottom.blue, bottom.alpha);
    cairo_set_source(m_cr, gradient);
    // The context holds its own reference to the pattern, so this gives up just the one made here.
    cairo_pattern_destroy(gradient);
}

void ImagePainter::paintShape() {
    if (shapeName() == "none") return;
    Box box = shapeBox();
    shapePath(box);
    if (m_spec.fill) {
        setFill(box);
        // The path is kept because the border strokes the same outline; the new path at the end
        // then clears it for the next layer.
        cairo_fill_preserve(m_cr);
    }
    if (m_spec.border) {
        setColour(m_cr, *m_spec.border);
        // The width comes from the box already reduced for the border, so it is slightly below the
        // width reserved in shapeBox: 1.164 against 1.2 for the 100 by 40 example. The stroke
        // stays inside.
        cairo_set_line_width(m_cr, std::max(1.0, box.shortSide() * 0.03));
        cairo_stroke_preserve(m_cr);
    }
    cairo_new_path(m_cr);
}

bool ImagePainter::paintMotif(std::string& error) {
    if (m_spec.motif.empty()) return true;
    Box area = shapeName() == "none" ? bounds() : shapeBox();
    // The clip lets the motifs draw past the edges of the shape, as stripes and band do; the
    // restore lifts it, so the content is not cut.
    cairo_save(m_cr);
    shapePath(area);
    cairo_clip(m_cr);
    bool known = true;
    if (m_spec.motif == "coins")
        coins(area);
    else if (m_spec.motif == "dots")
        dots(area);
    else if (m_spec.motif == "stripes")
        stripes(area);
    else if (m_spec.motif == "band")
        band(area);
    else if (m_spec.motif == "flap")
        flap(area);
    else if (m_spec.motif == "pocket")
        pocket(area);
    else
        known = false;
    cairo_restore(m_cr);
    if (!known) error = m_spec.name + ": unknown motif \"" + m_spec.motif + "\"";
    return known;
}

// Rings like faint coins, each wholly inside the area so that pattern tiles join without seams.
void ImagePainter::coins(const Box& area) {
    double unit = std::min(area.shortSide(), 120.0);
    // About 2.5 rings for each square of the unit side, kept between 3 and 40: 240 by 120 points
    // give 28800 / 14400 * 2.5 = 5, while a 60 by 60 tile gives 2.5, cut to 2 and raised to 3.
    int count = std::clamp(static_cast<int>(area.width * area.height / (unit * unit) * 2.5), 3, 40);
    // Seeded from the size alone, so two pictures of equal size get the same arrangement.
    Scatter scatter(static_cast<uint32_t>(area.width * 131 + area.height * 7));
    setColour(m_cr, m_spec.ink);
    for (int i = 0; i < count; ++i) {
        // The radius is 8 to 16 percent of the unit and is drawn first, since the range for the
        // centre depends on it. Reordering these three calls would change the pictures.
        double r = unit * (0.08 + 0.08 * scatter.next());
        double x = area.x + r + scatter.next() * (area.width - 2 * r);
        double y = area.y + r + scatter.next() * (area.height - 2 * r);
        cairo_set_line_width(m_cr, std::max(0.5, r * 0.14));
        cairo_new_sub_path(m_cr);
        cairo_arc(m_cr, x, y, r * 0.92, 0, 2 * M_PI);
        cairo_stroke(m_cr);
        cairo_arc(m_cr, x, y, r * 0.55, 0, 2 * M_PI);
        cairo_fill(m_cr);
    }
}

void ImagePainter::dots(const Box& area) {
    const double spacing = 24;
    setColour(m_cr, m_spec.ink);
    for (double y = area.y + spacing / 2; y < area.y + area.height; y += spacing)
        for (double x = area.x + spacing / 2; x < area.x + area.width; x += spacing) {
            // Without a new sub-path cairo_arc would join this dot to the last one by a line, and
            // the one fill after the loops would cover the areas between them.
            cairo_new_sub_path(m_cr);
            cairo_arc(m_cr, x, y, 1.3, 0, 2 * M_PI);
        }
    cairo_fill(m_cr);
}

// Slanted bars alternating two colours, like the edge of an air-mail envelope.
void ImagePainter::stripes(const Box& area) {
    const double period = 16, bar = 5;
    Colour second = m_spec.ink2.value_or(m_spec.ink);
    int index = 0;
    // A bar leans right by the area's height, so the first must start that far left of the area to
    // cover its top left corner. Bars come every 8 points and are 5 wide, leaving gaps of 3; with
    // two colours the pattern repeats after 16. What lies outside the area is cut by the clip in
    // paintMotif.
    for (double x = area.x - area.height; x < area.x + area.width + period; x += period / 2, ++index) {
        setColour(m_cr, index % 2 == 0 ? m_spec.ink : second);
        cairo_move_to(m_cr, x, area.y + area.height);
        cairo_line_to(m_cr, x + area.height, area.y);
        cairo_line_to(m_cr, x + area.height + bar, area.y);
        cairo_line_to(m_cr, x + bar, area.y + area.height);
        cairo_close_path(m_cr);
        cairo_fill(m_cr);
    }
}

// A tinted stub at the left, cut from the rest by two half-round notches: a voucher.
void ImagePainter::band(const Box& area) {
    // The stub takes 30 percent of the width up to 100 points: 90 of 300, but 100 of 400.
    double edge = area.x + std::min(100.0, area.width * 0.3);
    setColour(m_cr, m_spec.ink2.value_or(m_spec.ink));
    cairo_rectangle(m_cr, area.x, area.y, edge - area.x, area.height);
    cairo_fill(m_cr);
    cairo_save(m_cr);
    // Clearing removes the shape's fill as well as the stub, so the notches become transparent on
    // a surface with alpha. The clip leaves the inner half of each circle, and the restore brings
    // back normal drawing.
    cairo_set_operator(m_cr, CAIRO_OPERATOR_CLEAR);
    double notch = std::max(4.0, area.height * 0.07);
    cairo_arc(m_cr, edge, area.y, notch, 0, 2 * M_PI);
    cairo_fill(m_cr);
    cairo_arc(m_cr, edge, area.y + area.height, notch, 0, 2 * M_PI);
    cairo_fill(m_cr);
    cairo_restore(m_cr);
}

// The closed flap of a red envelope across the upper part.
void ImagePainter::flap(const Box& area) {
    setColour(m_cr, m_spec.ink2.value_or(m_spec.ink));
    double bottom = area.y + area.height * 0.42;
    cairo_move_to(m_cr, area.x, area.y);
    cairo_line_to(m_cr, area.x + area.width, area.y);
    cairo_line_to(m_cr, area.x + area.width, bottom - area.height * 0.1);
    // With a height of 100 the curve leaves the sides at 32 and its control points lie at 46, so
    // the middle comes down to 0.25 * 32 + 0.75 * 46 = 42.5.
    cairo_curve_to(m_cr, area.x + area.width * 0.7, bottom + area.height * 0.04, area.x + area.width * 0.3,
                   bottom + area.height * 0.04, area.x, bottom - area.height * 0.1);
    cairo_close_path(m_cr);
    cairo_fill(m_cr);
}

// A light card opened like a red envelope: a red pocket at the right end (where a screen puts its
// round button) behind a curved edge trimmed in gold, and a thin red rule inside the light part, so
// that red, grey and black texts on the left read clearly.
void ImagePainter::pocket(const Box& area) {
    double edge = area.x + area.width * 0.68;
    double bulge = std::min(24.0, area.width * 0.07);
    // Starts a path of its own, as it is needed twice: the fill of the pocket uses up the first,
    // and the gold trim strokes the second.
    auto curve = [&] {
        cairo_move_to(m_cr, edge, area.y);
        cairo_curve_to(m_cr, edge - bulge, area.y + area.height * 0.3, edge - bulge,
                       area.y + area.height * 0.7, edge, area.y + area.height);
    };
    curve();
    cairo_line_to(m_cr, area.x + area.width, area.y + area.height);
    cairo_line_to(m_cr, area.x + area.width, area.y);
    cairo_close_path(m_cr);
    setColour(m_cr, m_spec.ink);
    cairo_fill(m_cr);
    Colour trim = m_spec.ink2.value_or(m_spec.ink);
    setColour(m_cr, trim);
    cairo_set_line_width(m_cr, 2);
    curve();
    cairo_stroke(m_cr);
    double rule = 4;
    setColour(m_cr, m_spec.ink.withAlpha(0.35));
    cairo_set_line_width(m_cr, 0.75);
    // The curve's middle lies three quarters of the bulge left of the edge. At a width of 300 the
    // edge is at 204, the bulge 21 and the middle at 188.25, so the rule ends 4 points before it,
    // at 184.25. The rule has three sides and stays open towards the pocket.
    cairo_move_to(m_cr, edge - bulge * 0.75 - rule, area.y + rule);
    cairo_line_to(m_cr, area.x + rule, area.y + rule);
    cairo_line_to(m_cr, area.x + rule, area.y + area.height - rule);
    cairo_line_to(m_cr, edge - bulge * 0.75 - rule, area.y + area.height - rule);
    cairo_stroke(m_cr);
}

// The colour of a text drawn over a symbol: the second ink, or the ink darkened.
Colour ImagePainter::markColour() const {
    return m_spec.ink2.value_or(m_spec.ink.shaded(0.42));
}

// Reports an unknown symbol through error as well as the result, since paintBanner and paintPoster
// return nothing and paintContent looks at error afterwards.
bool ImagePainter::paintSymbol(const Box& box, std::string& error) {
    SymbolPainter symbols(m_cr);
    if (!symbols.paint(m_spec.symbol, box, m_spec.ink)) {
        error = m_spec.name + ": unknown symbol \"" + m_spec.symbol + "\"";
        return false;
    }
    return true;
}

// Chooses the drawing by kind. Kinds without a branch, and a line that has a symbol, share the
// last one, where symbol and text are centred.
bool ImagePainter::paintContent(std::string& error) {
    const std::string& kind = m_spec.kind;
    if (kind == "banner") {
        paintBanner(error);
    } else if (kind == "launch") {
        paintPoster(0.34, 0.34, 0.5, error);
    } else if (kind == "welcome") {
        paintPoster(0.32, 0.42, 0.56, error);
    } else if (kind == "stamp") {
        paintStamp();
    } else if (kind == "diagram") {
        paintTimeline();
    } else if (kind == "badge") {
        Box top{0, m_spec.height * 0.06, m_spec.width, m_spec.height * 0.24};
        TextPainter(m_cr).draw(m_spec.text, top.insetBy(m_spec.width * 0.1, 0), 13, m_spec.ink, false);
    } else if (kind == "card") {
        TextPainter text(m_cr);
        text.draw(m_spec.text, Box{0, m_spec.height * 0.1, m_spec.width, m_spec.height * 0.12}, 30,
                  m_spec.ink, true);
        text.draw(m_spec.subtitle, Box{0, m_spec.height * 0.26, m_spec.width, m_spec.height * 0.06}, 15,
                  m_spec.ink, false);
    } else if (kind == "line" && m_spec.symbol.empty()) {
        setColour(m_cr, m_spec.ink);
        // Covers the whole picture with the ink, not just the shape's box.
        cairo_paint(m_cr);
    } else {
        // Icons, buttons, photo placeholders: symbol and text centred in the shape.
        bool filled = shapeName() != "none";
        Box content = filled ? shapeBox() : bounds();
        // In a shape the symbol takes two thirds of the short side, or half for a photo: with a
        // 100 by 60 box, a square of 39.6 or of 30. Without a shape it gets the whole picture.
        Box symbolBox = filled ? content.centredSquare(kind == "photo" ? 0.5 : 0.66) : content;
        if (!m_spec.symbol.empty() && !paintSymbol(symbolBox, error)) return false;
        paintIconTexts(content, !m_spec.symbol.empty(), symbolBox);
    }
    return error.empty();
}

void ImagePainter::paintIconTexts(const Box& content, bool hasSymbol, const Box& symbolBox) {
    TextPainter text(m_cr);
    if (hasSymbol) {
        // The text is a mark over the middle of the symbol, in markColour so that it stands out
        // from the ink beneath; a subtitle is not drawn in this case.
        text.draw(m_spec.text, symbolBox.centredSquare(0.5), symbolBox.height * 0.5, markColour(), true);
        return;
    }
    if (!m_spec.subtitle.empty()) {
        Box top{content.x, content.y, content.width, content.height * 0.62};
        Box bottom{content.x, content.y + content.height * 0.64, content.width, content.height * 0.3};
        text.draw(m_spec.text, top, top.height * 0.8, m_spec.ink, true);
        text.draw(m_spec.subtitle, bottom, bottom.height * 0.7, m_spec.ink, false);
        return;
    }
    // A text alone is sized by height, smaller on a wide button: 200 by 40 asks for 18 points in a
    // box 160 wide. A circle gets a narrower share because its sides curve in.
    bool wide = content.width > content.height * 1.5;
    double share = shapeName() == "circle" ? 0.72 : 0.8;
    Box area = content.insetBy(content.width * (1 - share) / 2, 0);
    text.draw(m_spec.text, area, content.height * (wide ? 0.45 : 0.6), m_spec.ink, true);
}

void ImagePainter::paintBanner(std::string& error) {
    double w = m_spec.width, h = m_spec.height;
    if (!m_spec.symbol.empty()) {
        Box mark{w - h * 0.8 - w * 0.06, h * 0.1, h * 0.8, h * 0.8};
        // Symbol and mark are drawn opaque into a group and faded together; fading them one by one
        // would let the symbol show through the mark. The group is popped even when the symbol is
        // unknown, as pushes and pops must balance.
        cairo_push_group(m_cr);
        if (paintSymbol(mark, error) && m_spec.symbol == "coin")
            TextPainter(m_cr).draw("金", mark.centredSquare(0.5), mark.height * 0.5, markColour(), true);
        cairo_pop_group_to_source(m_cr);
        cairo_paint_with_alpha(m_cr, 0.35);
    }
    TextPainter text(m_cr);
    text.draw(m_spec.text, Box{w * 0.07, h * 0.2, w * 0.8, h * 0.3}, h * 0.22, m_spec.ink, true,
              TextPainter::Align::Left);
    // Beside a symbol the subtitle's box ends at 71 percent of the width instead of 93.
    double subtitleWidth = m_spec.symbol.empty() ? w * 0.86 : w * 0.64;
    text.draw(m_spec.subtitle, Box{w * 0.07, h * 0.56, subtitleWidth, h * 0.16}, h * 0.1,
              m_spec.ink.withAlpha(0.85), false, TextPainter::Align::Left);
}

// A full-screen picture: a large symbol above a title and a line under it.
void ImagePainter::paintPoster(double symbolCentre, double symbolSide, double textTop, std::string& error) {
    double w = m_spec.width, h = m_spec.height;
    double side = w * symbolSide;
    Box mark{(w - side) / 2, h * symbolCentre - side / 2, side, side};
    if (paintSymbol(mark, error) && m_spec.symbol == "coin")
        TextPainter(m_cr).draw("金", mark.centredSquare(0.5), side * 0.5, markColour(), true);
    // A launch picture has white texts whatever its ink; a welcome picture uses the ink, darkened
    // for the subtitle.
    bool onColour = m_spec.kind == "launch";
    TextPainter text(m_cr);
    text.draw(m_spec.text, Box{w * 0.08, h * textTop, w * 0.84, h * 0.08}, w * 0.1,
              onColour ? kWhite : m_spec.ink, true);
    text.draw(m_spec.subtitle, Box{w * 0.08, h * (textTop + 0.09), w * 0.84, h * 0.05}, w * 0.05,
              onColour ? kWhite.withAlpha(0.9) : m_spec.ink.shaded(0.3), false);
}

// A round rubber stamp, tilted; at the right end of a wide picture, else in the middle.
void ImagePainter::paintStamp() {
    double w = m_spec.width, h = m_spec.height;
    bool wide = w > h * 1.5;
    double diameter = wide ? h * 0.8 : std::min(w, h) * 0.86;
    // For 300 by 100 the diameter is 80 and the centre 240, 60 points from the right end; for 100
    // by 100 they are 86 and 50.
    double cx = wide ? w - h * 0.5 - 10 : w / 2, cy = h / 2;
    cairo_save(m_cr);
    // Moving the origin to the centre before turning makes the stamp tilt about itself, by 0.3
    // radians or some 17 degrees anticlockwise.
    cairo_translate(m_cr, cx, cy);
    cairo_rotate(m_cr, -0.3);
    setColour(m_cr, m_spec.ink);
    cairo_set_line_width(m_cr, diameter * 0.05);
    cairo_arc(m_cr, 0, 0, diameter * 0.46, 0, 2 * M_PI);
    cairo_stroke(m_cr);
    cairo_set_line_width(m_cr, diameter * 0.025);
    cairo_arc(m_cr, 0, 0, diameter * 0.37, 0, 2 * M_PI);
    cairo_stroke(m_cr);
    // The corners of this box lie 0.349 diameters from the centre, just inside the inner ring,
    // whose line begins at 0.3575.
    TextPainter(m_cr).draw(m_spec.text,
                           Box{-diameter * 0.31, -diameter * 0.16, diameter * 0.62, diameter * 0.32},
                           diameter * 0.24, m_spec.ink, true);
    cairo_restore(m_cr);
}

// Steps on a line: a dot per step, its name under it and a time under the name.
void ImagePainter::paintTimeline() {
    double w = m_spec.width, h = m_spec.height;
    auto names = splitBars(m_spec.text);
    auto times = splitBars(m_spec.subtitle);
    if (names.empty()) return;
    // Three names on 300 points give steps of 100, dots at 50, 150 and 250, and a line from the
    // first to the last. The line is drawn first so that the dots cover it.
    double step = w / static_cast<double>(names.size());
    double lineY = h * 0.3;
    setColour(m_cr, m_spec.ink2.value_or(m_spec.ink));
    cairo_set_line_width(m_cr, 2);
    cairo_move_to(m_cr, step / 2, lineY);
    cairo_line_to(m_cr, w - step / 2, lineY);
    cairo_stroke(m_cr);
    TextPainter text(m_cr);
    for (size_t i = 0; i < names.size(); ++i) {
        double cx = step * (static_cast<double>(i) + 0.5);
        setColour(m_cr, m_spec.ink);
        cairo_arc(m_cr, cx, lineY, h * 0.06, 0, 2 * M_PI);
        cairo_fill(m_cr);
        text.draw(names[i], Box{cx - step / 2 + 4, h * 0.44, step - 8, h * 0.16}, 15, kDarkText, false);
        // Times are matched to names by position; steps without a time stay bare and surplus times
        // are ignored.
        if (i < times.size())
            text.draw(times[i], Box{cx - step / 2 + 4, h * 0.66, step - 8, h * 0.13}, 12, kGreyText, false);
    }
}

} // namespace resgen
