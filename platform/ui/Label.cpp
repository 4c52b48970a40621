/*
 * Stores the label's text and turns its settings into specs for the text measurer. Plain text is
 * held as an attributed string too, so measuring and painting share one path. The painted spec
 * uses the current width and any shrunken font, whereas the fitting size uses the full font.
 */
#include "platform/ui/Label.h"

#include <cmath>

namespace ui {

namespace {

// The platform rounds measured text sizes up to whole points.
double ceilPoints(double v) {
    // The small allowance absorbs floating-point noise: 20.0000000001 stays 20 instead of becoming
    // 21.
    return std::ceil(v - 1e-9);
}

} // namespace

Label::Label(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
    setBackgroundColor(std::nullopt);
}

void Label::setText(std::string text) {
    m_attributed = AttributedString(std::move(text));
    m_isAttributed = false;
    setNeedsLayout();
}

void Label::setAttributedText(AttributedString text) {
    m_attributed = std::move(text);
    m_isAttributed = true;
    setNeedsLayout();
}

void Label::setFont(const Font& font) {
    m_font = font;
    setNeedsLayout();
}

double Label::displayedPointSize() const {
    // Shrinking applies only to a single line with a positive width.
    if (!m_adjustsFontSize || m_numberOfLines != 1 || bounds().width() <= 0) return m_font.pointSize();
    // Without a minimum scale the platform stops shrinking at a small legible size.
    double minimum = m_minimumScaleFactor > 0 ? m_font.pointSize() * m_minimumScaleFactor : 6.0;
    // A 17-point font with a minimum scale of 0.5 shrinks no further than 8.5.
    return TextMeasurer::fittingPointSize(m_attributed, m_font, bounds().width(), minimum);
}

TextLayoutSpec Label::layoutSpec() const {
    TextLayoutSpec spec;
    spec.text = m_attributed;
    spec.font = m_font.withSize(displayedPointSize());
    spec.maxWidth = bounds().width();
    spec.maxLines = m_numberOfLines;
    spec.lineBreak = m_lineBreakMode;
    spec.alignment = m_alignment;
    return spec;
}

Size Label::sizeThatFits(Size size) const {
    TextLayoutSpec spec;
    spec.text = m_attributed;
    spec.font = m_font;
    spec.maxLines = m_numberOfLines;
    // A single line is measured unbounded and without truncation, so the given width has no effect
    // on it.
    spec.lineBreak = m_numberOfLines == 1 ? LineBreakMode::Clip : m_lineBreakMode;
    spec.maxWidth = m_numberOfLines == 1 ? 0 : size.width;
    Size measured = TextMeasurer::measure(spec);
    return {ceilPoints(measured.width), ceilPoints(measured.height)};
}

} // namespace ui
