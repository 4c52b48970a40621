/*
 * Keeps drawn pictures in a list ordered by last use, with a map from key to list entry, both
 * guarded by m_mutex. The first thread to ask for a key enters a future and draws outside the
 * lock, while later ones find that future and wait. keep then counts the bytes and evicts, and
 * forget removes an entry whose drawing failed.
 */
#include "gateway/pages/PictureCache.h"

namespace gateway {

// For example, "a", "bc" becomes "1:a2:bc" and "ab", "c" becomes "2:ab1:c", though the joined
// texts are equal.
std::string PictureCache::keyOf(std::initializer_list<std::string_view> parts) {
    std::string key;
    for (std::string_view part : parts) {
        key += std::to_string(part.size());
        key += ':';
        key += part;
    }
    return key;
}

PictureCache::Picture PictureCache::picture(const std::string& key,
                                            const std::function<std::string()>& draw) {
    std::promise<Picture> drawing;
    std::shared_future<Picture> kept;
    {
        std::lock_guard guard(m_mutex);
        if (auto found = m_byKey.find(key); found != m_byKey.end()) {
            // Splicing moves the node itself, so the map's iterator and its view of the key stay
            // valid.
            m_kept.splice(m_kept.begin(), m_kept, found->second);
            kept = found->second->picture;
        } else {
            m_kept.push_front({key, drawing.get_future().share(), 0});
            // The map's key is a view of the string in the list node, so a map entry must be
            // erased before its node.
            m_byKey.emplace(m_kept.front().key, m_kept.begin());
            ++m_draws;
        }
    }
    if (kept.valid()) return kept.get(); // waits while another thread draws it
    try {
        auto picture = std::make_shared<const std::string>(draw());
        // Waiting threads are released before the bytes are counted. Even if keep evicts this very
        // picture, the shared pointers keep it alive for its readers.
        drawing.set_value(picture);
        keep(key, picture->size());
        return picture;
    } catch (...) {
        drawing.set_exception(std::current_exception());
        forget(key);
        throw;
    }
}

void PictureCache::keep(const std::string& key, size_t bytes) {
    std::lock_guard guard(m_mutex);
    auto found = m_byKey.find(key);
    if (found == m_byKey.end()) return;
    found->second->bytes = key.size() + bytes;
    m_bytes += found->second->bytes;
    // The pictures used longest ago go first; one being drawn is not counted yet and stays.
    for (auto at = m_kept.end(); m_bytes > m_mostBytes && at != m_kept.begin();) {
        --at;
        if (at->bytes == 0) continue;
        m_bytes -= at->bytes;
        m_byKey.erase(at->key);
        // erase returns the entry after the removed one, so the next step back reaches the next
        // more recently used picture.
        at = m_kept.erase(at);
    }
}

void PictureCache::forget(const std::string& key) {
    std::lock_guard guard(m_mutex);
    auto found = m_byKey.find(key);
    if (found == m_byKey.end()) return;
    m_bytes -= found->second->bytes;
    KeptList::iterator at = found->second;
    m_byKey.erase(found);
    m_kept.erase(at);
}

long long PictureCache::draws() const {
    std::lock_guard guard(m_mutex);
    return m_draws;
}

size_t PictureCache::bytes() const {
    std::lock_guard guard(m_mutex);
    return m_bytes;
}

} // namespace gateway
