#pragma once

#include "platform/render/Canvas.h"

#include <cairo.h>

#include <vector>

namespace render {

// A secure field's text as a phone shows it: one round dot per character a person sees, three fifths
// as tall as the font's digits and centred on them, spaced like digits, so that the dots stand in line
// with digits of the same font. Laid out like a one-line text block: positions count characters.
class BulletRow {
public:
    BulletRow(Canvas& canvas, const ui::Font& font, std::size_t count);

    ui::Size size() const { return {m_advance * static_cast<double>(m_count), m_height}; }
    void draw(cairo_t* cr, ui::Point origin, const ui::Color& color) const;
    // The caret before the dot of a character index.
    ui::Rect caretAt(std::size_t index) const {
        return {m_advance * static_cast<double>(index), 0, 0, m_height};
    }
    // The rectangle covering the dots [start, end).
    std::vector<ui::Rect> rangeRects(std::size_t start, std::size_t end) const;

private:
    std::size_t m_count;
    double m_advance = 0;
    double m_height = 0;
    double m_radius = 0;
    double m_centreY = 0;
};

} // namespace render
