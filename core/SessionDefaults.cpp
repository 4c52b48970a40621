/*
 * Refills a session object from the user defaults, leaving it untouched when there is no store or
 * the login flag is not set.
 */
#include "core/SessionDefaults.h"

#include "core/UserInfo.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/UserDefaults.h"

namespace SessionDefaults {

bool restoreSession(UserInfo& info) {
    auto defaults = foundation::Environment::current().userDefaults;
    if (!defaults || !defaults->boolForKey(kIsLogin)) return false;
    auto text = [&](const char* key) { return defaults->stringForKey(key); };
    info.m_isLogin = true;
    // A missing token, identifier or phone becomes the empty text; name and ID number get no such
    // fallback.
    info.m_token = text(kToken).value_or("");
    info.m_userid = text(kUserId).value_or("");
    info.m_phone = text(kTelephone).value_or("");
    info.m_cardname = text(kCardName);
    info.m_cardid = text(kCardNum);
    info.m_deviceToken = text(kUserId).value_or("");
    return true;
}

} // namespace SessionDefaults
