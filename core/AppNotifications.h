#pragma once

// The application's own notifications (default centre, no object, no details).
namespace AppNotifications {

// Ends the session: posted by the request channel when the gateway reports a login elsewhere or an
// ended session while logged in; the application delegate's logout observer answers it.
inline constexpr const char* kLoginOut = "loginOutNotification";
// The gesture pattern was saved or verified.
inline constexpr const char* kUpdateGesture = "UpdateGesture";
// The payment page started loading a page.
inline constexpr const char* kGetHomeData = "getHomeData";

} // namespace AppNotifications
