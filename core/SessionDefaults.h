#pragma once

class UserInfo;

// The keys the application keeps in the user defaults.
namespace SessionDefaults {

// The stored session, written by the login and the real-name screens.
inline constexpr const char* kIsLogin = "isLogin";
inline constexpr const char* kToken = "token";
inline constexpr const char* kUserId = "userid";
inline constexpr const char* kTelephone = "Telephone";
inline constexpr const char* kCardName = "CardName";
inline constexpr const char* kCardNum = "CardNum";
// The home tab shows "****" in place of the gold figures.
inline constexpr const char* kMyGoldHideBtnState = "myGoldHideBtnState";
// When the application last went to the background (a date).
inline constexpr const char* kPreTime = "preTime";
// The first-run welcome pages have been shown.
inline constexpr const char* kIsFirstOpen = "isFirstOpen";
// The gesture patterns: the first drawing while a new one is set, and the saved one.
inline constexpr const char* kGestureOneSaveKey = "gestureOneSaveKey";
inline constexpr const char* kGestureFinalSaveKey = "gestureFinalSaveKey";

// Copies a stored session into the session object when "isLogin" is set: the login flag, token,
// user identifier (also as the header's device identifier), phone, legal name and ID number.
// Returns whether a session was restored.
bool restoreSession(UserInfo& info);

} // namespace SessionDefaults
