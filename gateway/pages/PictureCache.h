#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <initializer_list>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace gateway {

// The pictures the simulator draws (banners, news and product pictures), each drawn once and kept, so
// that a request for one costs a copy of its bytes instead of a drawing. A picture is kept under a key
// made of everything its drawing depends on (what it is, its number, the texts on it), so that a
// changed headline draws a new picture and no request is ever answered with a stale one. What is kept
// is bounded in bytes (keys included): beyond the bound the pictures used longest ago are let go, and
// drawn again when asked for. Safe to use from many threads at once.
class PictureCache {
public:
    using Picture = std::shared_ptr<const std::string>;
    // Far more than every picture the fixtures have (about 50 KB each).
    static constexpr size_t kDefaultMostBytes = 16 << 20;

    explicit PictureCache(size_t mostBytes = kDefaultMostBytes) : m_mostBytes(mostBytes) {}

    // A key of these parts: each written with its length, so that no two lists of parts share one.
    static std::string keyOf(std::initializer_list<std::string_view> parts);

    // The picture kept under `key`, or the one `draw` gives when none is kept. However many threads ask
    // for a picture not kept yet, it is drawn once: the others wait for that drawing (and get its
    // failure, when it throws).
    Picture picture(const std::string& key, const std::function<std::string()>& draw);

    // How many pictures have been drawn so far.
    long long draws() const;
    // What the kept pictures and their keys hold, in bytes.
    size_t bytes() const;

private:
    struct Kept {
        std::string key;
        std::shared_future<Picture> picture;
        size_t bytes = 0; // 0 while it is being drawn
    };
    using KeptList = std::list<Kept>;

    // Counts a drawn picture's bytes and lets go of the pictures used longest ago beyond the bound.
    void keep(const std::string& key, size_t bytes);
    void forget(const std::string& key);

    const size_t m_mostBytes;
    mutable std::mutex m_mutex;
    KeptList m_kept; // the most recently used first
    std::unordered_map<std::string_view, KeptList::iterator> m_byKey;
    size_t m_bytes = 0;
    long long m_draws = 0;
};

} // namespace gateway
