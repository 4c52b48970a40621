/*
 * Finds a kept layout by the hash of its text, or makes and stores one. The cache holds one
 * reference for each entry and gives callers another, so a layout dropped by endFrame lives on
 * while a caller holds it. Call endFrame after the frame's last lookup, since it drops entries not
 * marked with the current frame number.
 */
#include "platform/render/TextLayoutCache.h"

#include "platform/ui/PangoTextLayout.h"

#include <functional>
#include <string>

namespace render {

TextLayoutCache::~TextLayoutCache() {
    for (auto& [hash, entry] : m_entries)
        g_object_unref(entry.layout);
}

PangoLayout* TextLayoutCache::layout(PangoContext* context, const ui::TextLayoutSpec& spec) {
    std::size_t hash = std::hash<std::string>()(spec.text.text());
    auto [first, last] = m_entries.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        Entry& entry = it->second;
        // Different texts can share a hash, and one text may be kept in several fonts or widths,
        // so the whole spec is compared.
        if (entry.context != context || !(entry.spec == spec)) continue;
        entry.usedInFrame = m_frame;
        return static_cast<PangoLayout*>(g_object_ref(entry.layout));
    }
    PangoLayout* made = ui::PangoTextLayout::create(context, spec);
    m_entries.emplace(hash, Entry{spec, context, made, m_frame});
    return static_cast<PangoLayout*>(g_object_ref(made));
}

void TextLayoutCache::endFrame() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.usedInFrame == m_frame) {
            ++it;
            continue;
        }
        g_object_unref(it->second.layout);
        it = m_entries.erase(it);
    }
    ++m_frame;
}

} // namespace render
