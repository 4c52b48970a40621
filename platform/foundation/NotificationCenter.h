#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace foundation {

// A named message with an optional sender object and a dictionary of details.
struct Notification {
    std::string name;
    std::shared_ptr<void> object;
    nlohmann::json userInfo;
};

// Delivers named notifications synchronously, on the posting thread (the user-interface thread),
// to their observers in registration order. Observers are held weakly: one that no longer exists
// is skipped and forgotten. An observer added while a notification is being delivered first hears
// the next one; an observer removed meanwhile hears nothing more.
class NotificationCenter {
public:
    using Callback = std::function<void(const Notification&)>;

    // `observer` identifies the registration for removal and bounds its life; the callback must not
    // own it strongly.
    void addObserver(const std::shared_ptr<void>& observer, std::string name, Callback callback);
    // A registration without an observer object: it lasts while the returned token is kept.
    [[nodiscard]] std::shared_ptr<void> addObserver(std::string name, Callback callback);

    // Removes every registration of `observer`, or those for one name.
    void removeObserver(const void* observer);
    void removeObserver(const void* observer, const std::string& name);

    void post(const Notification& notification);
    void post(std::string name, std::shared_ptr<void> object = nullptr, nlohmann::json userInfo = nullptr);

    // Registrations whose observer still exists.
    std::size_t observerCount() const;

private:
    struct Registration {
        std::weak_ptr<void> observer;
        const void* identity;
        std::string name;
        Callback callback;
        bool removed = false;
    };

    void prune();

    std::vector<std::shared_ptr<Registration>> m_registrations;
};

} // namespace foundation
