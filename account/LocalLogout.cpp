/*
 * Clears the session from the user defaults, from the shared UserInfo and from the gesture store,
 * in that order. Both public forms run the same routine and differ only in whether the account
 * data in UserInfo goes too.
 */
#include "account/LocalLogout.h"

#include "core/SessionDefaults.h"
#include "core/UserInfo.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kits/GestureLockStore.h"

void LocalLogout::perform() {
    clear(false);
}

void LocalLogout::performClearingAccount() {
    clear(true);
}

void LocalLogout::clear(bool clearAccount) {
    auto defaults = foundation::Environment::current().userDefaults;
    // Without user defaults the rest still runs, so UserInfo and the gesture patterns are cleared
    // in any case.
    if (defaults) {
        // These keys stay present with an empty text, whereas the name and ID number below lose
        // their keys altogether.
        defaults->setObject("", SessionDefaults::kToken);
        defaults->setObject("", SessionDefaults::kUserId);
        defaults->setBool(false, SessionDefaults::kIsLogin);
    }

    UserInfo& info = UserInfo::shared();
    info.m_userid.clear();
    info.m_token.clear();
    info.m_gold_solid = "";
    info.m_gold_active = "";
    info.m_isLogin = false;
    if (clearAccount) {
        info.m_cardname.reset();
        info.m_cardid.reset();
    }

    if (defaults) {
        defaults->removeObjectForKey(SessionDefaults::kCardNum);
        defaults->removeObjectForKey(SessionDefaults::kCardName);
        // Called after the last change, so one write covers both blocks.
        defaults->synchronize();
    }
    if (clearAccount) {
        info.gold_all = "";
        info.bank_card.reset();
        info.bank_name.reset();
        info.old_bank_card.reset();
    }
    kits::GestureLockStore::removeAll();
}
