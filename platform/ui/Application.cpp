/*
 * Turns system events into state changes and delegate calls on one shared object. In the
 * life-cycle transitions the state is set before the delegate is told, so a callback reads the new
 * state; without a delegate the transitions still happen. Launching and returning to the
 * foreground both end in becomeActive(), and entering the background goes through resignActive().
 */
#include "platform/ui/Application.h"

#include "platform/ui/Window.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpClient.h"

namespace ui {

Application& Application::shared() {
    static Application application;
    return application;
}

// Assigns over the same object, so references obtained from shared() stay valid.
void Application::reset() {
    *this = Application();
}

bool Application::launch(const nlohmann::json& launchOptions) {
    // Starting from Inactive matters on a repeated launch: were the state still Active,
    // becomeActive() would return early and the delegate would not hear of it.
    m_state = State::Inactive;
    openGatewayConnections();
    // A false answer is only passed back to the caller; the application becomes active regardless.
    bool result = m_delegate ? m_delegate->didFinishLaunching(*this, launchOptions) : true;
    becomeActive();
    return result;
}

void Application::openGatewayConnections() {
    const auto& environment = foundation::Environment::current();
    // Both services are needed; if either is missing, no connection is opened.
    if (!environment.httpClient || !environment.settings) return;
    environment.httpClient->preconnect(environment.settings->versionHostURL);
    environment.httpClient->preconnect(environment.settings->gatewayBaseURL);
}

void Application::becomeActive() {
    if (m_state == State::Active) return;
    m_state = State::Active;
    if (m_delegate) m_delegate->didBecomeActive(*this);
}

void Application::resignActive() {
    if (m_state != State::Active) return;
    m_state = State::Inactive;
    if (m_delegate) m_delegate->willResignActive(*this);
}

void Application::enterBackground() {
    // An active application passes through Inactive, so the delegate hears willResignActive before
    // didEnterBackground. A repeated call stops at the next check. The flush comes after the
    // delegate call so that defaults written in that callback are included.
    resignActive();
    if (m_state == State::Background) return;
    m_state = State::Background;
    if (m_delegate) m_delegate->didEnterBackground(*this);
    // A process in the background may be ended without notice: what was saved is put on disk now.
    if (auto defaults = foundation::Environment::current().userDefaults) defaults->flush();
}

void Application::enterForeground() {
    // An application that was merely Inactive skips willEnterForeground and just becomes active.
    if (m_state == State::Background) {
        m_state = State::Inactive;
        if (m_delegate) m_delegate->willEnterForeground(*this);
    }
    becomeActive();
}

void Application::terminate() {
    if (m_delegate) m_delegate->willTerminate(*this);
}

void Application::receiveRemoteNotification(const nlohmann::json& userInfo) {
    // Cleared first, so a result from an earlier notification is not taken for this one's; it
    // stays empty until the handler is called.
    m_lastFetchResult.reset();
    if (m_delegate)
        m_delegate->didReceiveRemoteNotification(*this, userInfo,
                                                 [this](BackgroundFetchResult r) { m_lastFetchResult = r; });
}

void Application::receiveLocalNotification(const nlohmann::json& notification) {
    if (m_delegate) m_delegate->didReceiveLocalNotification(*this, notification);
}

void Application::receiveDeviceToken(const std::string& token) {
    if (m_delegate) m_delegate->didRegisterForRemoteNotifications(*this, token);
}

void Application::failRemoteRegistration(const std::string& error) {
    if (m_delegate) m_delegate->didFailToRegisterForRemoteNotifications(*this, error);
}

// True means the address was recorded, not that anything was opened.
bool Application::openURL(const std::string& address) {
    if (address.empty()) return false;
    m_openedURLs.push_back(address);
    return true;
}

} // namespace ui
