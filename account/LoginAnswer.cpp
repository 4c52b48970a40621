/*
 * Turns the JSON body of a login into optional texts and hands them on in two independent steps.
 * applyTo fills the session object in memory, and writeSessionDefaults stores the session on the
 * device and drops the gesture patterns. Absence survives parsing, so each step decides for itself
 * what a missing value means.
 */
#include "account/LoginAnswer.h"

#include "core/SessionDefaults.h"
#include "core/UserInfo.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kits/GestureLockStore.h"

#include <nlohmann/json.hpp>

namespace {

std::optional<std::string> text(const nlohmann::json& body, const char* key) {
    if (!body.is_object()) return std::nullopt;
    auto it = body.find(key);
    if (it == body.end()) return std::nullopt;
    // Strings are read with get because dump would put them in JSON quotes; for a number dump
    // gives the plain digits, so 1001 becomes "1001".
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    return std::nullopt;
}

void store(foundation::UserDefaults& defaults, const std::optional<std::string>& value, const char* key) {
    // Removing the key keeps a value of the previous customer from surviving a login whose answer
    // lacks it.
    if (value)
        defaults.setObject(*value, key);
    else
        defaults.removeObjectForKey(key);
}

} // namespace

LoginAnswer LoginAnswer::fromBody(const nlohmann::json& body) {
    LoginAnswer answer;
    answer.userid = text(body, "userid");
    answer.phone = text(body, "phone");
    answer.gold_solid = text(body, "gold_solid");
    answer.gold_active = text(body, "gold_active");
    answer.token = text(body, "token");
    answer.cardname = text(body, "cardname");
    answer.cardid = text(body, "cardid");
    return answer;
}

void LoginAnswer::applyTo(UserInfo& info) const {
    // A missing identifier leaves both this field and the device identifier empty.
    info.m_userid = userid.value_or("");
    info.m_deviceToken = info.m_userid;
    info.m_phone = phone.value_or("");
    // The gold figures, the name and the ID number stay optional, so absent remains distinct from
    // empty.
    info.m_gold_solid = gold_solid;
    info.m_gold_active = gold_active;
    info.m_token = token.value_or("");
    info.m_cardname = cardname;
    info.m_cardid = cardid;
    info.m_isLogin = true;
}

void LoginAnswer::writeSessionDefaults(bool showGoldFigures) const {
    auto defaults = foundation::Environment::current().userDefaults;
    if (!defaults) return;
    store(*defaults, token, SessionDefaults::kToken);
    store(*defaults, userid, SessionDefaults::kUserId);
    store(*defaults, phone, SessionDefaults::kTelephone);
    defaults->setBool(true, SessionDefaults::kIsLogin);
    store(*defaults, cardid, SessionDefaults::kCardNum);
    store(*defaults, cardname, SessionDefaults::kCardName);
    // With false the stored choice is left as it is; it is not set to YES.
    if (showGoldFigures) defaults->setBool(false, SessionDefaults::kMyGoldHideBtnState);
    defaults->synchronize();
    kits::GestureLockStore::removeAll();
}
