/*
 * Checks what the two forms of local logout leave behind, first in the stored user defaults and
 * then in the UserInfo object in memory. Each round seeds the same session, runs one form and
 * compares field by field. The stored result is the same for both; they part in memory, where the
 * clearing form also empties the name, ID number, gold_all and the bank card fields.
 */
#include "account/LocalLogout.h"
#include "core/SessionDefaults.h"
#include "core/UserInfo.h"
#include "tests/core/TestEnvironment.h"

#include "platform/kits/GestureLockStore.h"

namespace {

class LocalLogoutTest : public TestEnvironment {
protected:
    // A verified customer's session, stored, with a gesture pattern and the figures of the tabs.
    void seedSession() {
        // UserInfo is shared, so fields not seeded below would otherwise keep values from earlier
        // use.
        UserInfo::reset();
        UserInfo& info = UserInfo::shared();
        info.m_isLogin = true;
        info.m_userid = "U1";
        info.m_token = "T1";
        info.m_deviceToken = "U1";
        info.m_phone = "13800138000";
        info.m_cardname = "王小明";
        info.m_cardid = "11010519491231002X";
        info.m_gold_active = "1.2";
        info.m_gold_solid = "3";
        info.gold_all = "4.2";
        info.bank_card = "6222021234567890123";
        info.bank_name = "中国工商银行";
        info.old_bank_card = "6222020000000000000";
        info.m_nowGoldPrice = std::string("958.6");
        auto& defaults = *environment().userDefaults;
        // The stored copy is seeded separately from the object, since a check that a key was
        // erased proves nothing unless the key was there.
        defaults.setBool(true, SessionDefaults::kIsLogin);
        defaults.setObject("T1", SessionDefaults::kToken);
        defaults.setObject("U1", SessionDefaults::kUserId);
        defaults.setObject("13800138000", SessionDefaults::kTelephone);
        defaults.setObject("王小明", SessionDefaults::kCardName);
        defaults.setObject("11010519491231002X", SessionDefaults::kCardNum);
        // Both entries are filled because the logout has to remove the first entry as well as the
        // final pattern.
        kits::GestureLockStore::saveFirst(std::string("1478"));
        kits::GestureLockStore::saveFinal(std::string("1478"));
    }
    void TearDown() override {
        // The shared object outlives the fixture, so the seeded customer must not reach the next
        // test.
        UserInfo::reset();
        TestEnvironment::TearDown();
    }
};

TEST_F(LocalLogoutTest, BothFormsEndTheStoredSessionAndOnlyTheSecurityCentresForgetsTheAccount) {
    for (bool securityCentre : {false, true}) {
        SCOPED_TRACE(securityCentre ? "security centre" : "common");
        // Seeding again in each round restores what the first form removed, so the second is
        // judged on its own.
        seedSession();
        if (securityCentre)
            LocalLogout::performClearingAccount();
        else
            LocalLogout::perform();

        // What the next start reads from the file.
        auto stored = reopenedDefaults();
        EXPECT_FALSE(stored->boolForKey(SessionDefaults::kIsLogin));
        // Two kinds of erasure: token and user ID stay as keys with empty strings, while the name,
        // card number and pattern keys below read as null.
        EXPECT_EQ(stored->objectForKey(SessionDefaults::kToken), "");
        EXPECT_EQ(stored->objectForKey(SessionDefaults::kUserId), "");
        EXPECT_EQ(stored->objectForKey(SessionDefaults::kTelephone), "13800138000");
        for (const char* key : {SessionDefaults::kCardName, SessionDefaults::kCardNum,
                                SessionDefaults::kGestureOneSaveKey, SessionDefaults::kGestureFinalSaveKey})
            EXPECT_TRUE(stored->objectForKey(key).is_null()) << key;

        const UserInfo& info = UserInfo::shared();
        EXPECT_FALSE(info.m_isLogin);
        EXPECT_EQ(info.m_userid, "");
        EXPECT_EQ(info.m_token, "");
        EXPECT_EQ(info.m_gold_active, "");
        EXPECT_EQ(info.m_gold_solid, "");
        // Untouched by either form.
        EXPECT_EQ(info.m_phone, "13800138000");
        EXPECT_EQ(info.m_deviceToken, "U1");
        EXPECT_EQ(info.m_nowGoldPrice.get(), "958.6");
        if (securityCentre) {
            EXPECT_FALSE(info.m_cardname.has_value());
            EXPECT_FALSE(info.m_cardid.has_value());
            // gold_all is a plain string and becomes empty, whereas the fields around it lose
            // their value altogether.
            EXPECT_EQ(info.gold_all, "");
            EXPECT_FALSE(info.bank_card.has_value());
            EXPECT_FALSE(info.bank_name.has_value());
            EXPECT_FALSE(info.old_bank_card.has_value());
        } else {
            // The name and ID number stay in the session object until the next login.
            EXPECT_EQ(info.m_cardname, "王小明");
            EXPECT_EQ(info.m_cardid, "11010519491231002X");
            EXPECT_EQ(info.gold_all, "4.2");
            EXPECT_EQ(info.bank_card, "6222021234567890123");
        }
    }
}

} // namespace
