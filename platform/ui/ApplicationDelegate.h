#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>

namespace ui {

class Application;

enum class BackgroundFetchResult { NewData, NoData, Failed };

// The application's answers to the platform's life-cycle and notification events. Every method has a
// default that does nothing. When a remote notification arrives, only the callback with a completion
// handler is called; its default calls the older callback, so a delegate that implements only the
// older one still hears of it, and one that implements the newer one hears only that.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    virtual bool didFinishLaunching(Application&, const nlohmann::json& /*launchOptions*/) { return true; }
    virtual void didBecomeActive(Application&) {}
    virtual void willResignActive(Application&) {}
    virtual void didEnterBackground(Application&) {}
    virtual void willEnterForeground(Application&) {}
    virtual void willTerminate(Application&) {}

    virtual void didRegisterForRemoteNotifications(Application&, const std::string& /*deviceToken*/) {}
    virtual void didFailToRegisterForRemoteNotifications(Application&, const std::string& /*error*/) {}
    virtual void didRegisterUserNotificationSettings(Application&) {}
    // The older callback, without completion handler.
    virtual void didReceiveRemoteNotification(Application&, const nlohmann::json& /*userInfo*/) {}
    // The newer callback.
    virtual void didReceiveRemoteNotification(Application& application, const nlohmann::json& userInfo,
                                              const std::function<void(BackgroundFetchResult)>& completion);
    virtual void didReceiveLocalNotification(Application&, const nlohmann::json& /*notification*/) {}
};

} // namespace ui
