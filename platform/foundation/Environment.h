#pragma once

#include <memory>

namespace net {
class HttpClient;
}
namespace ui {
class DeviceProfile;
}

namespace foundation {

class Clock;
class NotificationCenter;
class RunLoop;
class Settings;
class UserDefaults;

// Everything global the application reaches: one object, replaceable as a whole in tests.
// The program's start-up fills in the parts that live above this layer (HTTP client, device).
struct Environment {
    std::shared_ptr<Clock> clock;
    std::shared_ptr<RunLoop> runLoop;
    std::shared_ptr<NotificationCenter> notificationCenter;
    std::shared_ptr<UserDefaults> userDefaults;
    std::shared_ptr<Settings> settings;
    std::shared_ptr<net::HttpClient> httpClient;
    std::shared_ptr<ui::DeviceProfile> device;

    // The environment in force (user-interface thread only). Made on first use with a real clock, a
    // run loop on it, a notification centre, the default settings and user defaults in the default
    // data folder.
    static Environment& current();
    // A fresh environment like the first one `current()` makes.
    static Environment standard();
};

// Puts an environment in force for its lifetime, then restores the previous one.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(Environment replacement);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    Environment m_previous;
};

} // namespace foundation
