/*
 * Measures the digit "0" once in the constructor and derives the pitch, radius and centre line of
 * every dot from it; drawing and the range rectangles then use only these numbers.
 */
#include "platform/render/BulletRow.h"

#include <cmath>

namespace render {

BulletRow::BulletRow(Canvas& canvas, const ui::Font& font, std::size_t count) : m_count(count) {
    TextBlock digit = canvas.text("0", font);
    ui::Rect ink = digit.inkRect();
    m_height = digit.size().height;
    m_advance = digit.size().width * 1.1;
    m_radius = ink.height() * 0.3;
    m_centreY = ink.midY();
}

void BulletRow::draw(cairo_t* cr, ui::Point origin, const ui::Color& color) const {
    cairo_save(cr);
    cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), color.alpha());
    for (std::size_t i = 0; i < m_count; ++i) {
        // Starts each dot apart, else Cairo would join it to the previous one with a line.
        cairo_new_sub_path(cr);
        // The half centres a dot in its cell: with an advance of 10, dot 2 lies at x 25.
        cairo_arc(cr, origin.x + m_advance * (static_cast<double>(i) + 0.5), origin.y + m_centreY, m_radius,
                  0, 2 * M_PI);
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

std::vector<ui::Rect> BulletRow::rangeRects(std::size_t start, std::size_t end) const {
    return {
        {m_advance * static_cast<double>(start), 0, m_advance * static_cast<double>(end - start), m_height}};
}

} // namespace render
