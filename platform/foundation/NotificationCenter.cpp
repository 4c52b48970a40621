/*
 * Keeps registrations as shared records in the order they were added. `post` walks a copy of the
 * list, but the records in it are the same ones, so a removal flagged during delivery is seen by
 * the walk in progress. Flagged and expired records leave the list in `prune`.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

namespace foundation {

void NotificationCenter::addObserver(const std::shared_ptr<void>& observer, std::string name,
                                     Callback callback) {
    // Clears out observers that died without being removed, so they do not pile up.
    prune();
    auto registration = std::make_shared<Registration>();
    registration->observer = observer;
    // The plain address is used for comparison only, never followed.
    registration->identity = observer.get();
    registration->name = std::move(name);
    registration->callback = std::move(callback);
    m_registrations.push_back(std::move(registration));
}

std::shared_ptr<void> NotificationCenter::addObserver(std::string name, Callback callback) {
    // The number means nothing; the token's lifetime is what keeps the registration going.
    auto token = std::make_shared<int>(0);
    addObserver(token, std::move(name), std::move(callback));
    return token;
}

void NotificationCenter::removeObserver(const void* observer) {
    // Flagged before being dropped from the list, because a delivery under way may still hold the
    // record.
    for (auto& registration : m_registrations)
        if (registration->identity == observer) registration->removed = true;
    prune();
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
    for (auto& registration : m_registrations)
        if (registration->identity == observer && registration->name == name) registration->removed = true;
    prune();
}

void NotificationCenter::post(const Notification& notification) {
    // A copy of the list, so that callbacks may add and remove observers while it is walked.
    auto registrations = m_registrations;
    for (const auto& registration : registrations) {
        if (registration->removed || registration->name != notification.name) continue;
        // Holds the observer alive until its callback returns, even if the callback releases the
        // last other reference.
        auto observer = registration->observer.lock();
        if (!observer) continue;
        // The callback is copied too: it may remove its own registration while running.
        Callback callback = registration->callback;
        callback(notification);
    }
    // A nested `post` may prune as well; the outer walk is unaffected, having its own copy.
    prune();
}

void NotificationCenter::post(std::string name, std::shared_ptr<void> object, nlohmann::json userInfo) {
    post(Notification{std::move(name), std::move(object), std::move(userInfo)});
}

std::size_t NotificationCenter::observerCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_registrations.begin(), m_registrations.end(),
                      [](const auto& r) { return !r->removed && !r->observer.expired(); }));
}

void NotificationCenter::prune() {
    std::erase_if(m_registrations, [](const auto& r) { return r->removed || r->observer.expired(); });
}

} // namespace foundation
