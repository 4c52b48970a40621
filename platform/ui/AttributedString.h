#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextRange.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {

enum class TextAlignment { Left, Center, Right, Justified, Natural };

enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

// Text with fonts and colours over ranges and one paragraph style (line spacing, alignment).
// Ranges are given in UTF-16 units, as callers count characters; runs are kept in bytes.
class AttributedString {
public:
    struct Run {
        std::size_t byteStart = 0;
        std::size_t byteLength = 0;
        std::optional<Font> font;
        std::optional<Color> color;

        bool operator==(const Run&) const = default;
    };

    AttributedString() = default;
    explicit AttributedString(std::string text) : m_text(std::move(text)) {}

    const std::string& text() const { return m_text; }
    std::size_t length() const { return TextRange::utf16Length(m_text); }

    void addFont(TextRange range, const Font& font);
    void addColor(TextRange range, const Color& color);
    // Space in points added between lines (not after the last).
    void setLineSpacing(double spacing) { m_lineSpacing = spacing; }
    double lineSpacing() const { return m_lineSpacing; }
    void setAlignment(TextAlignment alignment) { m_alignment = alignment; }
    const std::optional<TextAlignment>& alignment() const { return m_alignment; }

    // The bytes [byteStart, byteEnd) with the parts of the runs over them and the same paragraph style.
    AttributedString slice(std::size_t byteStart, std::size_t byteEnd) const;

    // Runs in the order they were added; a later run overrides an earlier one where they overlap.
    const std::vector<Run>& runs() const { return m_runs; }
    // The font and colour in force at a byte offset, falling back to the given defaults.
    Font fontAt(std::size_t byteOffset, const Font& fallback) const;
    Color colorAt(std::size_t byteOffset, const Color& fallback) const;

    bool operator==(const AttributedString&) const = default;

private:
    Run& addRun(TextRange range);

    std::string m_text;
    std::vector<Run> m_runs;
    double m_lineSpacing = 0;
    std::optional<TextAlignment> m_alignment;
};

} // namespace ui
