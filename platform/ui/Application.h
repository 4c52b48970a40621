#pragma once

#include "platform/ui/ApplicationDelegate.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace ui {

class Window;

// The running application: its delegate, its state, its key window, and the system services the
// application reaches through it (opening addresses, the icon badge, remote-notification registration,
// the network-activity indicator), which headlessly are recorded for tests to read.
class Application {
public:
    enum class State { Inactive, Active, Background };

    // The one application of the process.
    static Application& shared();
    // Forgets the delegate, the window, the state and every record (between tests).
    void reset();

    std::shared_ptr<ApplicationDelegate> delegate() const { return m_delegate; }
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { m_delegate = std::move(delegate); }
    State applicationState() const { return m_state; }
    std::shared_ptr<Window> keyWindow() const { return m_keyWindow; }
    void setKeyWindow(std::shared_ptr<Window> window) { m_keyWindow = std::move(window); }

    // Life-cycle events as the system sends them. Launching first opens the connections to the
    // settings' version host and gateway, so that they are being made while the launch screen shows.
    bool launch(const nlohmann::json& launchOptions = nlohmann::json::object());
    void becomeActive();
    void resignActive();
    // Resign active, then enter the background.
    void enterBackground();
    // Enter the foreground, then become active.
    void enterForeground();
    void terminate();
    void receiveRemoteNotification(const nlohmann::json& userInfo);
    void receiveLocalNotification(const nlohmann::json& notification);
    void receiveDeviceToken(const std::string& token);
    void failRemoteRegistration(const std::string& error);
    // The result the last remote notification's completion handler reported, if it was called.
    std::optional<BackgroundFetchResult> lastFetchResult() const { return m_lastFetchResult; }

    // System services.
    int applicationIconBadgeNumber() const { return m_badge; }
    void setApplicationIconBadgeNumber(int number) { m_badge = number; }
    bool openURL(const std::string& address);
    const std::vector<std::string>& openedURLs() const { return m_openedURLs; }
    void registerForRemoteNotifications() { m_remoteRegistrationRequested = true; }
    bool remoteRegistrationRequested() const { return m_remoteRegistrationRequested; }
    // Whether the system lets the application receive remote notifications (set by tests).
    bool isRegisteredForRemoteNotifications() const { return m_registeredForRemote; }
    void setRegisteredForRemoteNotifications(bool registered) { m_registeredForRemote = registered; }
    // The remote-notification types the user allows (badge 1, sound 2, alert 4), as older systems tell.
    unsigned enabledRemoteNotificationTypes() const { return m_remoteTypes; }
    void setEnabledRemoteNotificationTypes(unsigned types) { m_remoteTypes = types; }
    bool isNetworkActivityIndicatorVisible() const { return m_networkActivity; }
    void setNetworkActivityIndicatorVisible(bool visible) { m_networkActivity = visible; }

private:
    static void openGatewayConnections();

    std::shared_ptr<ApplicationDelegate> m_delegate;
    std::shared_ptr<Window> m_keyWindow;
    State m_state = State::Inactive;
    std::optional<BackgroundFetchResult> m_lastFetchResult;
    int m_badge = 0;
    std::vector<std::string> m_openedURLs;
    bool m_remoteRegistrationRequested = false;
    bool m_registeredForRemote = true;
    unsigned m_remoteTypes = 7;
    bool m_networkActivity = false;
};

} // namespace ui
