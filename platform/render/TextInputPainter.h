#pragma once

#include "platform/render/Canvas.h"

#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace render {

class ViewPainter;

// Paints text inputs: the field's border style, its text (bullets when secure) or placeholder, the
// text being composed underlined, the clear button, its left view, and the caret while it is the
// first responder; a text view's wrapped text at its content offset with its caret.
class TextInputPainter {
public:
    static void paint(const ui::TextField& field, ViewPainter& painter);
    static void paint(const ui::TextView& view, Canvas& canvas);

    // The rectangle a field's text is shown in, inside its border, left view and clear button.
    static ui::Rect textRect(const ui::TextField& field);
    // The byte offset in the shown text of a UTF-16 position in the field's text.
    static std::size_t displayedByteOffset(const ui::TextField& field, std::size_t position);

private:
    static void paintBorder(const ui::TextField& field, Canvas& canvas);
    static void paintClearButton(const ui::TextField& field, Canvas& canvas);
    static void paintCaret(Canvas& canvas, const ui::Rect& caret, const ui::View& view);
    static void underline(Canvas& canvas, const std::vector<ui::Rect>& rects, ui::Point origin,
                          const ui::Color& color);
};

} // namespace render
