/*
 * Holds parsed pages in order of last use, found by comparing the whole HTML text.
 */
#include "platform/render/HtmlDocumentCache.h"

#include <algorithm>

namespace render {

std::shared_ptr<const HtmlDocument> HtmlDocumentCache::document(const std::string& html) {
    auto it =
        std::find_if(m_entries.begin(), m_entries.end(), [&html](const auto& e) { return e.first == html; });
    if (it != m_entries.end()) {
        // Moved out before the erase, which invalidates the iterator; back at the front, it is the
        // last to be dropped.
        auto entry = std::move(*it);
        m_entries.erase(it);
        m_entries.push_front(std::move(entry));
        return m_entries.front().second;
    }
    m_entries.emplace_front(html, HtmlDocument::parse(html));
    if (m_entries.size() > kCapacity) m_entries.pop_back();
    return m_entries.front().second;
}

} // namespace render
