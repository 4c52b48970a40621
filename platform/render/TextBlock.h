#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextMeasurer.h"

#include <pango/pango.h>

#include <cairo.h>

#include <vector>

namespace render {

// A laid-out text, made through the same Pango layout the UI layer measures with, so that what is
// painted has the size that was measured. Positions are in points from the layout's top left.
class TextBlock {
public:
    TextBlock(PangoContext* context, const ui::TextLayoutSpec& spec);
    // A block over a layout already made; takes over the reference given.
    explicit TextBlock(PangoLayout* layout) : m_layout(layout) {}
    ~TextBlock();
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

    // The logical size, as TextMeasurer reports it for the same spec.
    ui::Size size() const;
    int lineCount() const;
    // The rectangle the drawn glyphs cover, from the layout's top left.
    ui::Rect inkRect() const;
    // The height of the first `lines` lines (all lines when `lines` is 0 or more than there are).
    double heightOfLines(int lines) const;
    // Draws with `color` for every byte no run colours, the layout's top left at `origin`.
    void draw(cairo_t* cr, ui::Point origin, const ui::Color& color) const;
    // The caret at a byte offset: its top and height in x, y, height (width 0).
    ui::Rect caretAt(std::size_t byteOffset) const;
    // The rectangles (one per line) covering the bytes [start, end).
    std::vector<ui::Rect> rangeRects(std::size_t start, std::size_t end) const;
    // The byte offset of the character at a point, or -1 when the point is outside the text.
    long byteAt(ui::Point point) const;

    PangoLayout* layout() const { return m_layout; }

private:
    PangoLayout* m_layout;
};

} // namespace render
