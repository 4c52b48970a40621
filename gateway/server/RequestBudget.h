#pragma once

#include <atomic>
#include <cstddef>

namespace gateway {

// The bytes of bodies the server holds, all connections together, for requests that have not yet
// arrived whole. A body's bytes are reserved as they arrive, before they are kept, and given back once
// the request is whole or its connection ends; a reservation beyond the bound is refused, so that slow
// bodies, however many, hold at most the bound (the front then makes room: the body begun longest ago
// gives way). A body whose stated length would not fit beside those held has room made for it before
// any of it is read.
class RequestBudget {
public:
    explicit RequestBudget(size_t maxBytes) : m_maxBytes(maxBytes) {}
    RequestBudget(const RequestBudget&) = delete;
    RequestBudget& operator=(const RequestBudget&) = delete;

    // Reserves `bytes`; false (and nothing reserved) when the bound would be passed.
    bool reserve(size_t bytes);
    void release(size_t bytes) { m_held -= bytes; }
    size_t held() const { return m_held; }
    size_t maxBytes() const { return m_maxBytes; }

private:
    const size_t m_maxBytes;
    std::atomic<size_t> m_held{0};
};

} // namespace gateway
