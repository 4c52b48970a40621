/*
 * Reserves body bytes against the shared bound without a lock, by compare-and-swap.
 */
#include "gateway/server/RequestBudget.h"

namespace gateway {

bool RequestBudget::reserve(size_t bytes) {
    size_t held = m_held.load();
    do {
        // Runs again after a failed exchange, which reloads `held`; subtracting avoids overflow in
        // `held + bytes`.
        if (bytes > m_maxBytes - held) return false;
    } while (!m_held.compare_exchange_weak(held, held + bytes));
    return true;
}

} // namespace gateway
