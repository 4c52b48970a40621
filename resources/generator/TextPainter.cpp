/*
 * Fits a short text into a box and draws it. draw lays the text out twice through makeLayout, once
 * to learn its width and once at the size that fits, then places the second layout by its ink.
 */
#include "resources/generator/TextPainter.h"

#include <pango/pangocairo.h>

#include <algorithm>

namespace resgen {

namespace {

// The caller owns the returned layout and must release it with g_object_unref. The layout copies
// the font description, so that is freed here.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, double size, bool bold) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, TextPainter::fontFamily());
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

} // namespace

void TextPainter::draw(const std::string& text, const Box& box, double maxSize, const Colour& colour,
                       bool bold, Align align) {
    if (text.empty() || box.width <= 0 || box.height <= 0) return;
    // Measure at a reference size, then scale: widths grow in proportion to the font size.
    const double reference = 100;
    PangoLayout* probe = makeLayout(m_cr, text, reference, bold);
    PangoRectangle ink, logical;
    pango_layout_get_extents(probe, &ink, &logical);
    g_object_unref(probe);
    // The floor of 1 keeps the division below from a zero width.
    double width = std::max(1.0, static_cast<double>(logical.width) / PANGO_SCALE);
    // A text 300 wide at size 100 gets 100 * 45 / 300 = 15 in a box 45 wide, or less if maxSize or
    // the box height is smaller.
    double size = std::min({maxSize, box.height, reference * box.width / width});

    PangoLayout* layout = makeLayout(m_cr, text, size, bold);
    pango_layout_get_extents(layout, &ink, &logical);
    double inkX = static_cast<double>(ink.x) / PANGO_SCALE;
    double inkY = static_cast<double>(ink.y) / PANGO_SCALE;
    double inkWidth = static_cast<double>(ink.width) / PANGO_SCALE;
    double inkHeight = static_cast<double>(ink.height) / PANGO_SCALE;
    // Ink offsets count from the layout's origin, so subtracting them puts the visible glyphs, not
    // their side bearings, at the wanted place.
    double x = align == Align::Centre ? box.centreX() - inkWidth / 2 - inkX : box.x - inkX;
    double y = box.centreY() - inkHeight / 2 - inkY;
    cairo_save(m_cr);
    cairo_set_source_rgba(m_cr, colour.red, colour.green, colour.blue, colour.alpha);
    cairo_move_to(m_cr, x, y);
    pango_cairo_show_layout(m_cr, layout);
    cairo_restore(m_cr);
    g_object_unref(layout);
}

} // namespace resgen
