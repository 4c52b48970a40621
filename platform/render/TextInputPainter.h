#pragma once

#include "platform/render/Canvas.h"

#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace render {

class ViewPainter;

// Paints text inputs: the field's border style, its text (dots sized to its font when secure) or
// placeholder, the text being composed underlined, the clear button, its left view, and the caret
// while it is the first responder (before the placeholder's first character when the field is empty);
// a text view's wrapped text at its content offset with its caret.
class TextInputPainter {
public:
    static void paint(const ui::TextField& field, ViewPainter& painter);
    static void paint(const ui::TextView& view, Canvas& canvas);

    // The rectangle a field's text is shown in, inside its border, left view and clear button.
    static ui::Rect textRect(const ui::TextField& field);

private:
    static ui::TextLayoutSpec textSpec(const ui::TextField& field, ui::AttributedString text);
    static ui::Point lineOrigin(const ui::TextField& field, const ui::Rect& area, ui::Size size,
                                bool showEnd);
    static void paintPlaceholder(const ui::TextField& field, const ui::Rect& area, Canvas& canvas);
    // The field's text, or its bullets when secure: `line` is laid out, `offset` maps a UTF-16
    // position of the field's text to the line's own offsets (bytes, or bullets).
    template <typename Line, typename Offset>
    static void paintText(const ui::TextField& field, const ui::Rect& area, const Line& line, Offset offset,
                          Canvas& canvas);
    static void paintBorder(const ui::TextField& field, Canvas& canvas);
    static void paintClearButton(const ui::TextField& field, Canvas& canvas);
    static void paintCaret(Canvas& canvas, const ui::Rect& caret, const ui::View& view);
    static void underline(Canvas& canvas, const std::vector<ui::Rect>& rects, ui::Point origin,
                          const ui::Color& color);
};

} // namespace render
