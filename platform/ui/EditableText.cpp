/*
 * Keeps text, selection and composition consistent: callers ask for a range to insert over or
 * delete, then pass it to apply, which sets all three together.
 */
#include "platform/ui/EditableText.h"

#include <algorithm>

namespace ui {

void EditableText::setText(std::string text) {
    m_text = std::move(text);
    // Must follow the assignment, as length() measures the new text.
    m_selected = {length(), 0};
    m_marked.reset();
}

TextRange EditableText::clamp(TextRange range) const {
    std::size_t n = length();
    std::size_t location = std::min(range.location, n);
    // Subtracting from n avoids the overflow that location + length could cause.
    return {location, std::min(range.length, n - location)};
}

void EditableText::setSelectedRange(TextRange range) {
    m_selected = clamp(range);
}

TextRange EditableText::rangeForInsertion() const {
    return m_marked ? clamp(*m_marked) : m_selected;
}

TextRange EditableText::rangeForDeletion() const {
    if (m_marked) return clamp(*m_marked);
    if (m_selected.length > 0 || m_selected.location == 0) return m_selected;
    // The character before the caret may be one or two UTF-16 units.
    std::string before = TextRange::prefix(m_text, m_selected.location);
    std::size_t end = TextRange::utf16Length(before);
    // Steps back one unit, then measures the prefix that really results, so the range starts where
    // that prefix ends.
    std::size_t start = end - 1;
    std::string shorter = TextRange::prefix(m_text, start);
    start = TextRange::utf16Length(shorter);
    return {start, end - start};
}

void EditableText::apply(TextRange range, const std::string& replacement, bool marking) {
    range = clamp(range);
    m_text = range.replace(m_text, replacement);
    std::size_t inserted = TextRange::utf16Length(replacement);
    m_selected = {range.location + inserted, 0};
    // An empty replacement leaves nothing to compose, so it ends the composition even when
    // marking.
    if (marking && inserted > 0)
        m_marked = TextRange{range.location, inserted};
    else
        m_marked.reset();
}

} // namespace ui
