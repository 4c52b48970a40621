/*
 * Checks how stored defaults become the shared session, how the session's fields become request
 * headers, and when a route segment applies. Values go from store into the user defaults,
 * restoreSession copies them into UserInfo::shared(), and RequestHeader turns that object into
 * JSON. The session and the URL manager outlive a single test, so SetUp resets both.
 */
#include "core/ExtraURLManager.h"
#include "core/RequestHeader.h"
#include "core/SessionDefaults.h"
#include "core/UserInfo.h"
#include "tests/core/TestEnvironment.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"

#include <nlohmann/json.hpp>

namespace {

class Session : public TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        UserInfo::reset();
        ExtraURLManager::reset();
    }
    void TearDown() override {
        UserInfo::reset();
        TestEnvironment::TearDown();
    }
    // Writes key by key and leaves earlier keys in place, so a test can store the session first
    // and add the login flag later.
    void store(const nlohmann::json& values) {
        for (auto& [key, value] : values.items())
            environment().userDefaults->setObject(value, key);
    }
};

TEST_F(Session, BeforeLoginTheHeaderCarriesEmptySessionTexts) {
    nlohmann::json header = RequestHeader::build(UserInfo::shared());
    const auto& device = ui::DeviceProfile::current();
    // Compares the whole object, so a missing or additional key fails too. Before login the
    // session keys are present with empty text rather than null or absent.
    EXPECT_EQ(header, (nlohmann::json{{"pda_model", device.model},
                                      {"sys_version", device.systemVersion},
                                      {"app_version", "1.0.0"},
                                      {"pda_type", "ios"},
                                      {"userid", ""},
                                      {"token", ""},
                                      {"device_id", ""},
                                      {"phone", ""}}));
}

TEST_F(Session, ThePricePollHeaderHasTheFixedDeviceAndNoPhone) {
    UserInfo& info = UserInfo::shared();
    info.m_userid = "U1";
    info.m_token = "T1";
    info.m_deviceToken = "U1";
    info.m_phone = "13800138000";
    // The session's own device token, U1, must not show up here: this header carries a constant
    // instead. The last check builds the ordinary header from the same session to show that the
    // phone was available and was left out on purpose.
    nlohmann::json header = RequestHeader::buildForPricePoll(info);
    EXPECT_EQ(header["device_id"], "1213421432432");
    EXPECT_EQ(header["userid"], "U1");
    EXPECT_EQ(header["token"], "T1");
    EXPECT_FALSE(header.contains("phone"));
    EXPECT_EQ(RequestHeader::build(info)["phone"], "13800138000");
}

TEST_F(Session, RestoreCopiesTheStoredSessionOnlyWhenTheFlagIsSet) {
    store(
        {{"token", "T9"}, {"userid", "U9"}, {"Telephone", "13900139000"}, {"CardNum", "110101199003077777"}});
    // Four values are stored but no flag, so the call reports false and leaves the session object
    // as it was.
    EXPECT_FALSE(SessionDefaults::restoreSession(UserInfo::shared()));
    EXPECT_FALSE(UserInfo::shared().m_isLogin);
    EXPECT_EQ(UserInfo::shared().m_token, "");

    // Adds just the flag; the values stored above are picked up by the second call.
    store({{"isLogin", true}});
    ASSERT_TRUE(SessionDefaults::restoreSession(UserInfo::shared()));
    const UserInfo& info = UserInfo::shared();
    EXPECT_TRUE(info.m_isLogin);
    EXPECT_EQ(info.m_token, "T9");
    EXPECT_EQ(info.m_userid, "U9");
    EXPECT_EQ(info.m_deviceToken, "U9"); // the user identifier, not a push token
    EXPECT_EQ(info.m_phone, "13900139000");
    EXPECT_EQ(info.m_cardid, "110101199003077777");
    EXPECT_FALSE(info.m_cardname.has_value()); // never verified: stays absent
}

TEST_F(Session, WithoutAStoredPhoneTheHeaderSendsEmptyText) {
    store({{"isLogin", true}, {"token", "T9"}, {"userid", "U9"}});
    SessionDefaults::restoreSession(UserInfo::shared());
    // No Telephone key was stored. The header must still hold text here, since a JSON null would
    // not compare equal to "".
    EXPECT_EQ(RequestHeader::build(UserInfo::shared())["phone"], "");
}

TEST_F(Session, OneSessionObjectWithOneSharedLabelUntilReset) {
    UserInfo& first = UserInfo::shared();
    // Kept to compare identity: a later call to shared() has to hand back this very label, not an
    // equal one.
    auto label = first.m_nowGoldPriceLabel;
    ASSERT_TRUE(label);
    EXPECT_EQ(&UserInfo::shared(), &first);
    EXPECT_EQ(UserInfo::shared().m_nowGoldPriceLabel, label);
    EXPECT_EQ(first.m_nowGoldPrice.get(), "");
    EXPECT_EQ(first.coupon_id, "");
    // Absent is a different state from the empty text that coupon_id starts with, hence the
    // different check.
    EXPECT_FALSE(first.bank_card.has_value());
}

// Unset and empty text both give "", while "/v2" passes through unchanged, so a caller gets text
// in each of these states.
TEST_F(Session, TheRouteSegmentIsUsedOnlyWhenItIsNonEmptyText) {
    ExtraURLManager& manager = ExtraURLManager::sharedManager();
    EXPECT_FALSE(manager.requsetedState);
    EXPECT_FALSE(manager.requsetedSucceedState);
    EXPECT_EQ(manager.routeSegment(), "");
    manager.extraURLStr = "";
    EXPECT_EQ(manager.routeSegment(), "");
    manager.extraURLStr = "/v2";
    EXPECT_EQ(manager.routeSegment(), "/v2");
}

} // namespace
