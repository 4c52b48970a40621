/*
 * Stores attributes as byte runs over the text and resolves them on demand. Ranges are converted
 * to bytes when an attribute is added, and each addition appends a run without merging, so order
 * alone decides which one wins.
 */
#include "platform/ui/AttributedString.h"

#include <algorithm>

namespace ui {

AttributedString::Run& AttributedString::addRun(TextRange range) {
    std::size_t from = TextRange::byteOffset(m_text, range.location);
    std::size_t to = TextRange::byteOffset(m_text, range.end());
    m_runs.push_back(Run{from, to - from, std::nullopt, std::nullopt});
    // The reference holds only until the next run is added, as the vector may reallocate; callers
    // fill in their attribute immediately.
    return m_runs.back();
}

void AttributedString::addFont(TextRange range, const Font& font) {
    addRun(range).font = font;
}

void AttributedString::addColor(TextRange range, const Color& color) {
    addRun(range).color = color;
}

Font AttributedString::fontAt(std::size_t byteOffset, const Font& fallback) const {
    Font result = fallback;
    // The scan does not stop at a match, so the last matching run wins. A run with start 2 and
    // length 3 covers bytes 2, 3 and 4.
    for (const Run& run : m_runs)
        if (run.font && byteOffset >= run.byteStart && byteOffset < run.byteStart + run.byteLength)
            result = *run.font;
    return result;
}

Color AttributedString::colorAt(std::size_t byteOffset, const Color& fallback) const {
    Color result = fallback;
    for (const Run& run : m_runs)
        if (run.color && byteOffset >= run.byteStart && byteOffset < run.byteStart + run.byteLength)
            result = *run.color;
    return result;
}

AttributedString AttributedString::slice(std::size_t byteStart, std::size_t byteEnd) const {
    // Clamping the end first, then the start to it, turns reversed or oversized bounds into an
    // empty slice and keeps substr from throwing.
    byteEnd = std::min(byteEnd, m_text.size());
    byteStart = std::min(byteStart, byteEnd);
    AttributedString part(m_text.substr(byteStart, byteEnd - byteStart));
    part.m_lineSpacing = m_lineSpacing;
    part.m_alignment = m_alignment;
    for (const Run& run : m_runs) {
        std::size_t from = std::max(run.byteStart, byteStart);
        std::size_t to = std::min(run.byteStart + run.byteLength, byteEnd);
        // Offsets are rebased to the slice: a run over bytes 2 to 7, cut by the slice from 4 to
        // 10, becomes start 0, length 3. Runs that do not overlap are dropped.
        if (from < to) part.m_runs.push_back({from - byteStart, to - from, run.font, run.color});
    }
    return part;
}

} // namespace ui
