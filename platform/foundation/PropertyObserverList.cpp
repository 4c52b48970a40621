/*
 * Keeps type-erased change callbacks in registration order, each tied to a weakly held observer,
 * and calls them with pointers to the old and new value. Removal marks the shared registration
 * before pruning it, so a notification already under way sees the mark. Dead observers are dropped
 * on the next add, remove or notify.
 */
#include "platform/foundation/PropertyObserverList.h"

#include <algorithm>

namespace foundation {

void PropertyObserverList::add(const std::shared_ptr<void>& observer, Notify notify) {
    prune();
    auto registration = std::make_shared<Registration>();
    registration->observer = observer;
    registration->identity = observer.get();
    registration->notify = std::move(notify);
    m_registrations.push_back(std::move(registration));
}

void PropertyObserverList::remove(const void* observer) {
    for (auto& registration : m_registrations)
        if (registration->identity == observer) registration->removed = true;
    prune();
}

void PropertyObserverList::notify(const void* oldValue, const void* newValue) {
    if (m_registrations.empty()) return;
    // A callback may add or remove observers and so change m_registrations; walking copied
    // pointers keeps the iteration valid.
    auto registrations = m_registrations;
    for (const auto& registration : registrations) {
        if (registration->removed) continue;
        auto observer = registration->observer.lock();
        if (!observer) continue;
        Notify notify = registration->notify;
        notify(oldValue, newValue);
    }
    prune();
}

std::size_t PropertyObserverList::count() const {
    return static_cast<std::size_t>(
        std::count_if(m_registrations.begin(), m_registrations.end(),
                      [](const auto& r) { return !r->removed && !r->observer.expired(); }));
}

void PropertyObserverList::prune() {
    std::erase_if(m_registrations, [](const auto& r) { return r->removed || r->observer.expired(); });
}

} // namespace foundation
