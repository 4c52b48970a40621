/*
 * Paints single-line fields and wrapped text views, with their carets and composition underlines.
 * A field is painted from the back forwards: border, left view, clear button, then the text
 * clipped to textRect. Plain and secure text share paintText, which takes a laid-out line together
 * with a function that turns UTF-16 positions into that line's offsets; the two must match, or
 * caret and underline land in the wrong place. Rectangles from a line are relative to its top
 * left, so the origin used for drawing is added to them again for the caret and underline.
 */
#include "platform/render/TextInputPainter.h"

#include "platform/render/BulletRow.h"
#include "platform/render/ViewPainter.h"

#include <algorithm>

namespace render {

namespace {

constexpr double kBorderInset = 7;
constexpr double kCaretWidth = 2;
// Room between the caret and a placeholder after it.
constexpr double kCaretGap = 1;
// A text view's text sits inside these margins (the container inset plus the line padding).
constexpr double kTextViewTop = 8;
constexpr double kTextViewSide = 5;

const ui::Color kPlaceholderColor = ui::Color::white(0.7);

// The characters a person sees before a UTF-16 position of a text.
std::size_t visibleBefore(const std::string& text, std::size_t position) {
    // A secure field's line has one bullet for each visible character, so this count is the bullet
    // offset. A character made of two UTF-16 units moves the caret by one bullet, not two.
    return ui::TextRange::visibleCharacterCount(ui::TextRange::prefix(text, position));
}

} // namespace

ui::Rect TextInputPainter::textRect(const ui::TextField& field) {
    ui::Rect rect{{0, 0}, field.bounds().size};
    double left = field.borderStyle == ui::BorderStyle::None ? 0 : kBorderInset;
    double right = left;
    // The left view's width replaces the border inset when it is larger and is not added to it: an
    // inset of 7 and a view 30 wide start the text at 30.
    if (field.leftView && !field.leftView->isHidden()) left = std::max(left, field.leftView->frame().width());
    // The clear button's width takes the place of the border inset on the right.
    if (field.isClearButtonShown()) right = field.clearButtonRect().width();
    return rect.insetBy({0, left, 0, right});
}

void TextInputPainter::paintBorder(const ui::TextField& field, Canvas& canvas) {
    ui::Rect rect{{0, 0}, field.bounds().size};
    switch (field.borderStyle) {
    case ui::BorderStyle::RoundedRect:
        // White is only a default: a field with a background colour has had it filled by
        // ViewPainter before this, and white would cover it.
        if (!field.backgroundColor()) canvas.fillRect(rect, ui::Color::whiteColor(), 5);
        canvas.strokeRect(rect, ui::Color::white(0.8), 1, 5);
        break;
    case ui::BorderStyle::Line:
        canvas.strokeRect(rect, ui::Color::black(), 1);
        break;
    case ui::BorderStyle::Bezel:
        canvas.strokeRect(rect, ui::Color::white(0.6), 1);
        break;
    case ui::BorderStyle::None:
        break;
    }
}

void TextInputPainter::paintClearButton(const ui::TextField& field, Canvas& canvas) {
    ui::Point centre = field.clearButtonRect().center();
    canvas.fillCircle(centre, 7, ui::Color::white(0.7));
    double arm = 2.8;
    canvas.line({centre.x - arm, centre.y - arm}, {centre.x + arm, centre.y + arm}, ui::Color::whiteColor(),
                1.4);
    canvas.line({centre.x - arm, centre.y + arm}, {centre.x + arm, centre.y - arm}, ui::Color::whiteColor(),
                1.4);
}

void TextInputPainter::paintCaret(Canvas& canvas, const ui::Rect& caret, const ui::View& view) {
    // The caret rectangle comes with no width, and the bar is centred on its x: a caret at 20
    // covers 19 to 21.
    canvas.fillRect({caret.x() - kCaretWidth / 2, caret.y(), kCaretWidth, caret.height()}, ViewPainter::tintOf(view));
}

void TextInputPainter::underline(Canvas& canvas, const std::vector<ui::Rect>& rects, ui::Point origin,
                                 const ui::Color& color) {
    // The line is centred 1 point above the bottom of each rectangle, which keeps it within the
    // height of the text.
    for (const ui::Rect& r : rects)
        canvas.line({origin.x + r.minX(), origin.y + r.maxY() - 1},
                    {origin.x + r.maxX(), origin.y + r.maxY() - 1}, color, 1);
}

void TextInputPainter::paint(const ui::TextField& field, ViewPainter& painter) {
    Canvas& canvas = painter.canvas();
    paintBorder(field, canvas);
    if (field.leftView) {
        // Only the left view's size is used: it is put at the field's left edge and centred
        // vertically, whatever origin its frame has.
        ui::Size own = field.leftView->frame().size;
        painter.paintAt(*field.leftView, {0, (field.bounds().height() - own.height) / 2});
    }
    if (field.isClearButtonShown()) paintClearButton(field, canvas);

    ui::Rect area = textRect(field);
    // With neither text nor placeholder there is no layout to ask for a caret, so its height comes
    // from the font and it is centred in the area. Returning here also guarantees that
    // paintPlaceholder has a placeholder to read.
    if (field.text().empty() && !field.placeholder) {
        if (field.isFirstResponder()) {
            double line = ui::TextMeasurer::lineHeight(field.font);
            paintCaret(canvas, {area.x() + 1, area.midY() - line / 2, 0, line}, field);
        }
        return;
    }
    // Empty text goes to the placeholder before the secure check, so a secure field's placeholder
    // is readable and not shown as bullets.
    if (field.text().empty())
        paintPlaceholder(field, area, canvas);
    else if (field.secureTextEntry)
        paintText(field, area,
                  BulletRow(canvas, field.font, ui::TextRange::visibleCharacterCount(field.text())),
                  visibleBefore, canvas);
    else
        paintText(field, area, canvas.text(textSpec(field, ui::AttributedString(field.text()))),
                  ui::TextRange::byteOffset, canvas);
}

// No maximum width is set here: lineOrigin needs the line's full width to tell whether it fits,
// and the callers clip what runs over.
ui::TextLayoutSpec TextInputPainter::textSpec(const ui::TextField& field, ui::AttributedString text) {
    ui::TextLayoutSpec spec;
    spec.text = std::move(text);
    spec.font = field.font;
    spec.maxLines = 1;
    spec.lineBreak = ui::LineBreakMode::Clip;
    return spec;
}

// Where a line of `size` stands in the field's text area: by the field's alignment when it fits; a
// longer one shows its start, or its end when `showEnd` (the caret is there while the text is edited).
ui::Point TextInputPainter::lineOrigin(const ui::TextField& field, const ui::Rect& area, ui::Size size,
                                       bool showEnd) {
    double x = area.x();
    if (size.width <= area.width()) {
        if (field.textAlignment == ui::TextAlignment::Center) x = area.midX() - size.width / 2;
        if (field.textAlignment == ui::TextAlignment::Right) x = area.maxX() - size.width;
    } else if (showEnd) {
        x = area.maxX() - size.width - kCaretWidth;
    }
    return {x, area.midY() - size.height / 2};
}

// The placeholder; while the field is edited the caret stands just before its first character, the
// two aligned together as one line.
void TextInputPainter::paintPlaceholder(const ui::TextField& field, const ui::Rect& area, Canvas& canvas) {
    TextBlock block = canvas.text(textSpec(field, ui::AttributedString(*field.placeholder)));
    // While the field is first responder the text moves 3 points right, 2 for the caret and 1 for
    // the gap.
    double lead = field.isFirstResponder() ? kCaretWidth + kCaretGap : 0;
    ui::Size size = block.size();
    // The lead counts as part of the width, so a centred or right-aligned placeholder is placed
    // together with its caret.
    ui::Point origin = lineOrigin(field, area, {size.width + lead, size.height}, false);
    canvas.save();
    canvas.clip(area);
    block.draw(canvas.cr(), {origin.x + lead, origin.y}, field.placeholderColor.value_or(kPlaceholderColor));
    if (field.isFirstResponder()) {
        ui::Rect line = block.caretAt(0);
        // Half the caret's width is added because paintCaret centres the bar on x; the bar then
        // covers the first 2 points of the lead.
        paintCaret(canvas, {origin.x + kCaretWidth / 2, origin.y + line.y(), 0, line.height()}, field);
    }
    canvas.restore();
}

// Line can be a TextBlock or a BulletRow: this needs only size, draw, rangeRects and caretAt from
// it.
template <typename Line, typename Offset>
void TextInputPainter::paintText(const ui::TextField& field, const ui::Rect& area, const Line& line,
                                 Offset offset, Canvas& canvas) {
    ui::Point origin = lineOrigin(field, area, line.size(), field.isEditing());
    canvas.save();
    // The negative insets widen the clip by 2 points on each side. A caret at the very start of
    // the text reaches 1 point left of the area and would otherwise lose half its width.
    canvas.clip(area.insetBy({0, -kCaretWidth, 0, -kCaretWidth}));
    line.draw(canvas.cr(), origin, field.textColor);
    if (auto marked = field.markedTextRange(); marked && marked->length > 0)
        underline(
            canvas,
            line.rangeRects(offset(field.text(), marked->location), offset(field.text(), marked->end())),
            origin, field.textColor);
    if (field.isFirstResponder()) {
        // When several characters are selected the caret stands at the end of the selection.
        ui::Rect caret = line.caretAt(offset(field.text(), field.selectedRange().end()));
        paintCaret(canvas, caret.offsetBy(origin.x, origin.y), field);
    }
    canvas.restore();
}

void TextInputPainter::paint(const ui::TextView& view, Canvas& canvas) {
    ui::Size size = view.bounds().size;
    // Keeps the wrapping width positive in a very narrow view: 8 points less two margins of 5
    // would be -2, and becomes 1.
    double width = std::max(1.0, size.width - 2 * kTextViewSide);
    ui::TextLayoutSpec spec;
    spec.text = ui::AttributedString(view.text());
    spec.font = view.font;
    spec.maxWidth = width;
    spec.lineBreak = ui::LineBreakMode::WordWrap;
    spec.alignment = view.textAlignment;
    TextBlock block = canvas.text(spec);
    ui::Point offset = view.contentOffset();
    // ViewPainter paints content before it shifts by the scroll offset, so the offset is taken off
    // here. Scrolled down by 30, the text starts at 8 - 30 = -22.
    ui::Point origin{kTextViewSide - offset.x, kTextViewTop - offset.y};
    block.draw(canvas.cr(), origin, view.textColor);
    if (auto marked = view.markedTextRange(); marked && marked->length > 0)
        underline(canvas,
                  block.rangeRects(ui::TextRange::byteOffset(view.text(), marked->location),
                                   ui::TextRange::byteOffset(view.text(), marked->end())),
                  origin, view.textColor);
    if (view.isFirstResponder()) {
        ui::Rect caret = block.caretAt(ui::TextRange::byteOffset(view.text(), view.selectedRange().end()));
        // An empty text takes its caret from the font's line height, in place of the one the
        // layout gave.
        if (view.text().empty()) caret = {0, 0, 0, ui::TextMeasurer::lineHeight(view.font)};
        paintCaret(canvas, caret.offsetBy(origin.x, origin.y), view);
    }
}

} // namespace render
