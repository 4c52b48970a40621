#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace foundation {

// The observers of one property, without knowing its type (see ObservableProperty). Observers are
// told in registration order; one that no longer exists is skipped and forgotten; one added while a
// change is being told hears the next change; one removed meanwhile hears nothing more.
class PropertyObserverList {
public:
    using Notify = std::function<void(const void* oldValue, const void* newValue)>;

    PropertyObserverList() = default;
    // Observers belong to one property: a copy starts without any.
    PropertyObserverList(const PropertyObserverList&) {}
    PropertyObserverList& operator=(const PropertyObserverList&) { return *this; }

    void add(const std::shared_ptr<void>& observer, Notify notify);
    void remove(const void* observer);
    void notify(const void* oldValue, const void* newValue);
    std::size_t count() const;

private:
    struct Registration {
        std::weak_ptr<void> observer;
        const void* identity;
        Notify notify;
        bool removed = false;
    };
    void prune();

    std::vector<std::shared_ptr<Registration>> m_registrations;
};

} // namespace foundation
