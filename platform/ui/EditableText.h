#pragma once

#include "platform/ui/TextRange.h"

#include <optional>
#include <string>

namespace ui {

// The text of an input with its selection (a caret is an empty selection) and the range of text
// still being composed by an input method, if any. Ranges count UTF-16 units.
class EditableText {
public:
    const std::string& text() const { return m_text; }
    // Replaces the whole text, as code does: the caret goes to the end, any composition ends.
    void setText(std::string text);
    std::size_t length() const { return TextRange::utf16Length(m_text); }

    TextRange selectedRange() const { return m_selected; }
    void setSelectedRange(TextRange range);
    const std::optional<TextRange>& markedRange() const { return m_marked; }
    void unmark() { m_marked.reset(); }

    // Where typed text goes: over the composition, else over the selection.
    TextRange rangeForInsertion() const;
    // What a backspace removes: the selection, else the character before the caret.
    TextRange rangeForDeletion() const;
    // Applies an accepted edit; a marking edit leaves the replacement composing.
    void apply(TextRange range, const std::string& replacement, bool marking);

private:
    TextRange clamp(TextRange range) const;

    std::string m_text;
    TextRange m_selected;
    std::optional<TextRange> m_marked;
};

} // namespace ui
