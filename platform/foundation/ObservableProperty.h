#pragma once

#include "platform/foundation/PropertyObserverList.h"

#include <utility>

namespace foundation {

// A property whose observers are told the old and the new value, synchronously, on every set (also
// when the value does not change). Declared as a public member it reads like a plain one:
//     foundation::ObservableProperty<std::string> m_nowGoldPrice;
//     info.m_nowGoldPrice = "386.50";                  // tells the observers
//     info.m_nowGoldPrice.addObserver(self, [](const std::string& old, const std::string& now) {...});
// Observers are held weakly (see PropertyObserverList). Copying copies the value, not the observers.
template <class T> class ObservableProperty {
public:
    using Callback = std::function<void(const T& oldValue, const T& newValue)>;

    ObservableProperty() = default;
    ObservableProperty(T value) : m_value(std::move(value)) {} // NOLINT(google-explicit-constructor)
    ObservableProperty(const ObservableProperty& other) : m_value(other.m_value) {}
    ObservableProperty& operator=(const ObservableProperty& other) {
        set(other.m_value);
        return *this;
    }
    ObservableProperty& operator=(T value) {
        set(std::move(value));
        return *this;
    }

    const T& get() const { return m_value; }
    operator const T&() const { return m_value; } // NOLINT(google-explicit-constructor)
    const T* operator->() const { return &m_value; }

    void set(T value) {
        T old = std::exchange(m_value, std::move(value));
        m_observers.notify(&old, &m_value);
    }

    void addObserver(const std::shared_ptr<void>& observer, Callback callback) {
        m_observers.add(observer,
                        [callback = std::move(callback)](const void* oldValue, const void* newValue) {
                            callback(*static_cast<const T*>(oldValue), *static_cast<const T*>(newValue));
                        });
    }
    void removeObserver(const void* observer) { m_observers.remove(observer); }
    std::size_t observerCount() const { return m_observers.count(); }

private:
    T m_value{};
    PropertyObserverList m_observers;
};

} // namespace foundation
