#pragma once

#include "resources/generator/Box.h"
#include "resources/generator/Colour.h"

#include <cairo.h>

#include <string>

namespace resgen {

// Sets short texts in the CJK font with Pango, shrunk to fit their box.
class TextPainter {
public:
    enum class Align { Left, Centre };

    explicit TextPainter(cairo_t* cr) : m_cr(cr) {}

    // Draws `text` in one line inside `box`, vertically centred on its ink, at `maxSize` points or
    // smaller when the box is too narrow.
    void draw(const std::string& text, const Box& box, double maxSize, const Colour& colour, bool bold,
              Align align = Align::Centre);

    static const char* fontFamily() { return "Noto Sans CJK SC"; }

private:
    cairo_t* m_cr;
};

} // namespace resgen
