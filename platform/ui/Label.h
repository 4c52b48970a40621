#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/View.h"

#include <optional>
#include <string>

namespace ui {

// Read-only text: plain or attributed, one line by default, measured with Pango.
class Label : public View {
public:
    explicit Label(const Rect& frame = {});

    std::string_view className() const override { return "Label"; }

    // Plain text. Setting it replaces any attributed text.
    const std::string& text() const { return m_attributed.text(); }
    void setText(std::string text);
    // Attributed text. Setting it replaces the plain text.
    const AttributedString& attributedText() const { return m_attributed; }
    void setAttributedText(AttributedString text);
    bool hasAttributedText() const { return m_isAttributed; }

    const Font& font() const { return m_font; }
    void setFont(const Font& font);
    const Color& textColor() const { return m_textColor; }
    void setTextColor(const Color& color) { m_textColor = color; }
    const Color& highlightedTextColor() const { return m_highlightedTextColor; }
    void setHighlightedTextColor(const Color& color) { m_highlightedTextColor = color; }
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment) { m_alignment = alignment; }
    // 0 means as many lines as the text needs.
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines) { m_numberOfLines = lines; }
    LineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(LineBreakMode mode) { m_lineBreakMode = mode; }
    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSize; }
    void setAdjustsFontSizeToFitWidth(bool adjusts) { m_adjustsFontSize = adjusts; }
    double minimumScaleFactor() const { return m_minimumScaleFactor; }
    void setMinimumScaleFactor(double factor) { m_minimumScaleFactor = factor; }
    // A disabled label shows its text dimmed.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }

    // The point size the text is shown at: the font's, or smaller when it shrinks to fit its width.
    double displayedPointSize() const;
    // The layout the renderer paints: text, font at the displayed size, width and lines.
    TextLayoutSpec layoutSpec() const;
    // The text's size within a width, at the label's lines and font (unlimited width for one line).
    Size sizeThatFits(Size size) const override;

private:
    AttributedString m_attributed;
    bool m_isAttributed = false;
    Font m_font = Font::systemFont(17);
    Color m_textColor = Color::black();
    Color m_highlightedTextColor = Color::whiteColor();
    TextAlignment m_alignment = TextAlignment::Left;
    int m_numberOfLines = 1;
    LineBreakMode m_lineBreakMode = LineBreakMode::TruncateTail;
    bool m_adjustsFontSize = false;
    double m_minimumScaleFactor = 0;
    bool m_enabled = true;
    bool m_highlighted = false;
};

} // namespace ui
