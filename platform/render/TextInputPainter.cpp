#include "platform/render/TextInputPainter.h"

#include "platform/render/ViewPainter.h"

#include <algorithm>

namespace render {

namespace {

constexpr double kBorderInset = 7;
constexpr double kCaretWidth = 2;
// A text view's text sits inside these margins (the container inset plus the line padding).
constexpr double kTextViewTop = 8;
constexpr double kTextViewSide = 5;

const ui::Color kPlaceholderColor = ui::Color::white(0.7);

ui::Color caretColor(const ui::View& view) {
    return ViewPainter::inheritedTint(view).value_or(ui::Color::systemBlue());
}

} // namespace

ui::Rect TextInputPainter::textRect(const ui::TextField& field) {
    ui::Rect rect{{0, 0}, field.bounds().size};
    double left = field.borderStyle == ui::BorderStyle::None ? 0 : kBorderInset;
    double right = left;
    if (field.leftView && !field.leftView->isHidden()) left = std::max(left, field.leftView->frame().width());
    if (field.isClearButtonShown()) right = field.clearButtonRect().width();
    return rect.insetBy({0, left, 0, right});
}

std::size_t TextInputPainter::displayedByteOffset(const ui::TextField& field, std::size_t position) {
    if (field.secureTextEntry) {
        // One bullet per character a person sees before the position.
        static const std::size_t bullet = std::string("●").size();
        return ui::TextRange::visibleCharacterCount(ui::TextRange::prefix(field.text(), position)) * bullet;
    }
    return ui::TextRange::byteOffset(field.text(), position);
}

void TextInputPainter::paintBorder(const ui::TextField& field, Canvas& canvas) {
    ui::Rect rect{{0, 0}, field.bounds().size};
    switch (field.borderStyle) {
    case ui::BorderStyle::RoundedRect:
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
    canvas.fillRect({caret.x() - kCaretWidth / 2, caret.y(), kCaretWidth, caret.height()}, caretColor(view));
}

void TextInputPainter::underline(Canvas& canvas, const std::vector<ui::Rect>& rects, ui::Point origin,
                                 const ui::Color& color) {
    for (const ui::Rect& r : rects)
        canvas.line({origin.x + r.minX(), origin.y + r.maxY() - 1},
                    {origin.x + r.maxX(), origin.y + r.maxY() - 1}, color, 1);
}

void TextInputPainter::paint(const ui::TextField& field, ViewPainter& painter) {
    Canvas& canvas = painter.canvas();
    paintBorder(field, canvas);
    if (field.leftView) {
        ui::Size own = field.leftView->frame().size;
        painter.paintAt(*field.leftView, {0, (field.bounds().height() - own.height) / 2});
    }
    if (field.isClearButtonShown()) paintClearButton(field, canvas);

    ui::Rect area = textRect(field);
    bool showsText = !field.text().empty();
    if (!showsText && !field.placeholder) {
        if (field.isFirstResponder()) {
            double line = ui::TextMeasurer::lineHeight(field.font);
            paintCaret(canvas, {area.x() + 1, area.midY() - line / 2, 0, line}, field);
        }
        return;
    }
    ui::TextLayoutSpec spec;
    spec.text = ui::AttributedString(showsText ? field.displayedText() : *field.placeholder);
    spec.font = field.font;
    spec.maxLines = 1;
    spec.lineBreak = ui::LineBreakMode::Clip;
    TextBlock block = canvas.text(spec);
    ui::Size size = block.size();

    // A text wider than its room shows its end while edited (where the caret is), else its start.
    double x = area.x();
    if (size.width <= area.width()) {
        if (field.textAlignment == ui::TextAlignment::Center) x = area.midX() - size.width / 2;
        if (field.textAlignment == ui::TextAlignment::Right) x = area.maxX() - size.width;
    } else if (field.isEditing()) {
        x = area.maxX() - size.width - kCaretWidth;
    }
    ui::Point origin{x, area.midY() - size.height / 2};
    canvas.save();
    canvas.clip(area.insetBy({0, -kCaretWidth, 0, -kCaretWidth}));
    if (showsText) {
        block.draw(canvas.cr(), origin, field.textColor);
        if (auto marked = field.markedTextRange(); marked && marked->length > 0)
            underline(canvas,
                      block.rangeRects(displayedByteOffset(field, marked->location),
                                       displayedByteOffset(field, marked->end())),
                      origin, field.textColor);
    } else {
        block.draw(canvas.cr(), origin, field.placeholderColor.value_or(kPlaceholderColor));
    }
    if (field.isFirstResponder()) {
        std::size_t caretByte = showsText ? displayedByteOffset(field, field.selectedRange().end()) : 0;
        ui::Rect caret = block.caretAt(caretByte);
        paintCaret(canvas, caret.offsetBy(origin.x, origin.y), field);
    }
    canvas.restore();
}

void TextInputPainter::paint(const ui::TextView& view, Canvas& canvas) {
    ui::Size size = view.bounds().size;
    double width = std::max(1.0, size.width - 2 * kTextViewSide);
    ui::TextLayoutSpec spec;
    spec.text = ui::AttributedString(view.text());
    spec.font = view.font;
    spec.maxWidth = width;
    spec.lineBreak = ui::LineBreakMode::WordWrap;
    spec.alignment = view.textAlignment;
    TextBlock block = canvas.text(spec);
    ui::Point offset = view.contentOffset();
    ui::Point origin{kTextViewSide - offset.x, kTextViewTop - offset.y};
    block.draw(canvas.cr(), origin, view.textColor);
    if (auto marked = view.markedTextRange(); marked && marked->length > 0)
        underline(canvas,
                  block.rangeRects(ui::TextRange::byteOffset(view.text(), marked->location),
                                   ui::TextRange::byteOffset(view.text(), marked->end())),
                  origin, view.textColor);
    if (view.isFirstResponder()) {
        ui::Rect caret = block.caretAt(ui::TextRange::byteOffset(view.text(), view.selectedRange().end()));
        if (view.text().empty()) caret = {0, 0, 0, ui::TextMeasurer::lineHeight(view.font)};
        paintCaret(canvas, caret.offsetBy(origin.x, origin.y), view);
    }
}

} // namespace render
