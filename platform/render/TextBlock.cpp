/*
 * Wraps one Pango layout and answers questions of size, lines, caret, ranges and hits from it,
 * besides drawing it. The block owns one reference to the layout, released in the destructor,
 * which is why it cannot be copied. Pango measures in integers of 1/PANGO_SCALE point, so
 * distances pass through points() on the way out and byteAt scales the other way. Text positions
 * are byte indexes into the UTF-8 text, not character counts.
 */
#include "platform/render/TextBlock.h"

#include "platform/ui/PangoTextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>

namespace render {

namespace {

double points(int pangoUnits) {
    return static_cast<double>(pangoUnits) / PANGO_SCALE;
}

ui::Rect rectOf(const PangoRectangle& r) {
    return {points(r.x), points(r.y), points(r.width), points(r.height)};
}

} // namespace

TextBlock::TextBlock(PangoContext* context, const ui::TextLayoutSpec& spec)
    : m_layout(ui::PangoTextLayout::create(context, spec)) {}

TextBlock::~TextBlock() {
    g_object_unref(m_layout);
}

ui::Size TextBlock::size() const {
    // Pango gives an empty layout the height of one line, so no text has to be turned into a zero
    // size here.
    if (pango_layout_get_character_count(m_layout) == 0) return {0, 0};
    PangoRectangle logical;
    pango_layout_get_extents(m_layout, nullptr, &logical);
    double width = points(logical.width);
    int maxWidth = pango_layout_get_width(m_layout);
    // Pango reports -1 when no width is set. With a width set, a word that cannot be broken may
    // still run past it, and the size is capped to that width.
    if (maxWidth > 0) width = std::min(width, points(maxWidth));
    return {width, points(logical.height)};
}

ui::Rect TextBlock::inkRect() const {
    PangoRectangle ink;
    pango_layout_get_extents(m_layout, &ink, nullptr);
    return rectOf(ink);
}

int TextBlock::lineCount() const {
    return pango_layout_get_line_count(m_layout);
}

double TextBlock::heightOfLines(int lines) const {
    int count = lineCount();
    if (lines <= 0 || lines >= count) return size().height;
    PangoLayoutIter* iter = pango_layout_get_iter(m_layout);
    double bottom = 0;
    for (int i = 0; i < lines; ++i) {
        int y0 = 0, y1 = 0;
        pango_layout_iter_get_line_yrange(iter, &y0, &y1);
        // The range is measured from the layout's top, so the last line's bottom is already the
        // total: lines at 0 to 20 and 20 to 40 give 40 for two lines.
        bottom = points(y1);
        if (!pango_layout_iter_next_line(iter)) break;
    }
    pango_layout_iter_free(iter);
    return bottom;
}

void TextBlock::draw(cairo_t* cr, ui::Point origin, const ui::Color& color) const {
    cairo_save(cr);
    cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), color.alpha());
    cairo_move_to(cr, origin.x, origin.y);
    pango_cairo_show_layout(cr, m_layout);
    cairo_restore(cr);
}

ui::Rect TextBlock::caretAt(std::size_t byteOffset) const {
    PangoRectangle strong;
    pango_layout_get_cursor_pos(m_layout, static_cast<int>(byteOffset), &strong, nullptr);
    return rectOf(strong);
}

std::vector<ui::Rect> TextBlock::rangeRects(std::size_t start, std::size_t end) const {
    std::vector<ui::Rect> rects;
    PangoLayoutIter* iter = pango_layout_get_iter(m_layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        int lineStart = line->start_index;
        int lineEnd = line->start_index + line->length;
        int from = std::max(lineStart, static_cast<int>(start));
        int to = std::min(lineEnd, static_cast<int>(end));
        // In a do-while loop, continue goes on to the condition, so the iterator still moves to
        // the next line.
        if (from >= to) continue;
        PangoRectangle lineRect;
        pango_layout_iter_get_line_extents(iter, nullptr, &lineRect);
        int* ranges = nullptr;
        int count = 0;
        pango_layout_line_get_x_ranges(line, from, to, &ranges, &count);
        // The count is of start and end pairs, so the array holds twice as many numbers. Text of
        // mixed direction can give more than one pair on a line.
        for (int i = 0; i + 1 < 2 * count; i += 2)
            rects.push_back({points(ranges[i]), points(lineRect.y), points(ranges[i + 1] - ranges[i]),
                             points(lineRect.height)});
        g_free(ranges);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return rects;
}

long TextBlock::byteAt(ui::Point point) const {
    int index = 0, trailing = 0;
    bool inside = pango_layout_xy_to_index(m_layout, static_cast<int>(point.x * PANGO_SCALE),
                                           static_cast<int>(point.y * PANGO_SCALE), &index, &trailing);
    // Outside the text Pango still fills in the nearest index, so its answer has to be checked
    // before the index is used.
    return inside ? index : -1;
}

} // namespace render
