/*
 * Follows the trade password through the app's actions: checking, changing and recovering it, the
 * freeze after wrong entries, and the first setting of it. Passwords travel as MD5 text, and a
 * right check gives the session a proof that sales and red packets ask for. The wrong-entry count
 * and the freeze belong to one shared state that check, reset and recovery all touch, so the order
 * of calls within a test matters. TradePasswordTest starts logged in with a password set, while
 * TradePasswordSettingTest starts from a customer without one.
 */
#include "GatewayTestSupport.h"

#include <functional>

namespace gatewaytest {
namespace {

class TradePasswordTest : public GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        // The real name serves recovery, and the gold and bank card serve the sales further down.
        // The password 147258 is the one each test of this fixture starts from.
        seedCustomer("13800000001",
                     {{"realName", {{"name", "王小明"}, {"idNumber", "11010519491231002X"}}},
                      {"tradePassword", "147258"},
                      {"balances", {{"gold_active", "10"}}},
                      {"bankCard", {{"number", "6222021234567890123"}, {"bankName", "中国工商银行"}}}});
        ASSERT_TRUE(app->login("13800000001", "abc123").ok());
    }

    // Posts one entry of the password. A wrong one adds to the count, and a right one clears it
    // and gives the proof that selling needs, so even a call whose answer is ignored changes later
    // results.
    GatewayAnswer check(const std::string& password) {
        return app->post("securitySettings/checkTradePassword", {{"tradePassword", md5(password)}});
    }
    // Asks for the state without entering a password, so it leaves the count alone. In these tests
    // 6102 means a password is set and usable, and 6001 that it is frozen.
    GatewayAnswer status() { return app->post("securitySettings/checkWhetherTradePassword"); }
};

TEST_F(TradePasswordTest, WrongAttemptsCountDownThenFreezeUntilTheNextDay) {
    EXPECT_EQ(status().code, 6102);
    for (const char* left : {"4", "3", "2", "1"}) {
        GatewayAnswer wrong = check("000000");
        ASSERT_TRUE(wrong.verified);
        EXPECT_EQ(wrong.code, 6204);
        EXPECT_EQ(wrong.body["errorNumber"], left);
        EXPECT_EQ(wrong.message, std::string("交易密码错误，还可输入") + left + "次");
    }
    EXPECT_EQ(check("000000").code, 6001); // the fifth wrong attempt freezes
    EXPECT_EQ(check("147258").code, 6001); // even the right password while frozen
    EXPECT_EQ(status().code, 6001);
    // The original password given here is right, so it is the freeze alone that refuses the
    // change; resetting is no way round it.
    EXPECT_EQ(app->post("securitySettings/resetTradePassword",
                        {{"originalTradePassword", md5("147258")}, {"tradePassword", md5("258369")}})
                  .code,
              6001);

    // The freeze ends at midnight in Beijing and not after a fixed span. From the fixture's
    // starting time that is 14 hours, or 50,400 seconds: one second less is still frozen, and the
    // next second lifts it.
    advanceClock(14 * 3600 - 1); // 23:59:59 in Beijing
    EXPECT_EQ(status().code, 6001);
    advanceClock(1);
    EXPECT_EQ(status().code, 6102);
    EXPECT_TRUE(check("147258").ok());
    EXPECT_EQ(check("000000").body["errorNumber"], "4"); // the count starts again
}

TEST_F(TradePasswordTest, ARightPasswordResetsTheCount) {
    EXPECT_EQ(check("000000").body["errorNumber"], "4");
    EXPECT_EQ(check("000000").body["errorNumber"], "3");
    // Without the reset by this right entry, the third wrong one below would leave 2 attempts
    // instead of 4.
    EXPECT_TRUE(check("147258").ok());
    EXPECT_EQ(check("000000").body["errorNumber"], "4");
}

TEST_F(TradePasswordTest, RecoveryWithCodeNameAndIdLiftsTheFreeze) {
    for (int i = 0; i < 5; ++i)
        check("000000");
    ASSERT_EQ(status().code, 6001);
    ASSERT_TRUE(app->post("customer/sendCode", {{"phone", "13800000001"}, {"status", "1"}}).ok());
    // The code is read back through the control API, which stands in for the customer's phone.
    const std::string code = control("GET", "/control/sms?phone=13800000001")["code"];
    // The ID number ends in a lower-case x although the customer was seeded with a capital one, so
    // recovery has to accept either.
    Json body{{"phone", "13800000001"},
              {"code", code},
              {"name", "王小明"},
              {"IDCard", "11010519491231002x"},
              {"tradePassword", md5("369258")}};

    // Two bodies that each differ from the right one in a single field. Their refusals must not
    // use up the code, since the complete body succeeds with the same code afterwards.
    Json wrongName = body;
    wrongName["name"] = "王小";
    EXPECT_EQ(app->post("securitySettings/findTradePassword", wrongName).code, 1035);
    Json otherPhone = body;
    otherPhone["phone"] = "13800000002";
    EXPECT_EQ(app->post("securitySettings/findTradePassword", otherPhone).code, 1034);

    ASSERT_TRUE(app->post("securitySettings/findTradePassword", body).ok());
    EXPECT_EQ(status().code, 6102);
    EXPECT_TRUE(check("369258").ok());
    EXPECT_EQ(app->post("securitySettings/findTradePassword", body).code, 1013); // the code is used up
}

TEST_F(TradePasswordTest, ResetNeedsTheOldPasswordAndCountsWrongOnes) {
    const Json wrongOld{{"originalTradePassword", md5("000000")}, {"tradePassword", md5("258369")}};
    GatewayAnswer wrong = app->post("securitySettings/resetTradePassword", wrongOld);
    EXPECT_EQ(wrong.code, 6204);
    // A wrong original password takes from the same five attempts as a wrong check, so guessing
    // through the reset action gains nothing.
    EXPECT_EQ(wrong.body["errorNumber"], "4");
    ASSERT_TRUE(app->post("securitySettings/resetTradePassword",
                          {{"originalTradePassword", md5("147258")}, {"tradePassword", md5("258369")}})
                    .ok());
    EXPECT_EQ(check("147258").code, 6204);
    EXPECT_TRUE(check("258369").ok());
}

// Current gold leaves the account only on a proof of the trade password as it stands: changing,
// recovering or freezing the password ends the proof an earlier check gave, for sales and red packets
// alike (delivery orders ask the same proof).
TEST_F(TradePasswordTest, AProofEndsWhenThePasswordChangesOrFreezes) {
    // The amounts fit together: 0.1 g at 958.6 is 95.86, and less the fee of 2 that leaves 93.86.
    // A mistake here could make the sale fail for a reason other than the missing proof.
    auto sell = [&] {
        return app->post("deal/withdrawDeposit", {{"Goldprice", "958.6"},
                                                  {"Gram", "0.1"},
                                                  {"price", "93.86"},
                                                  {"rateMoney", "2"},
                                                  {"rate", "0.005"}});
    };
    auto sendPacket = [&] {
        return app->post("redEnvelope/sendRedEnvelope", {{"userId", app->userid()},
                                                         {"redEnvelopeType", "1"},
                                                         {"redEnvelopeWeight", "0.1"},
                                                         {"redEnvelopeNum", "1"},
                                                         {"remarks", ""},
                                                         {"userPhone", "13800000001"}});
    };
    auto recover = [&](const std::string& password) {
        // EXPECT is used because an ASSERT cannot stand in a lambda that returns a value. The code
        // must be sent before the next call, whose body reads it back.
        EXPECT_TRUE(app->post("customer/sendCode", {{"phone", "13800000001"}, {"status", "1"}}).ok());
        return app->post("securitySettings/findTradePassword",
                         {{"phone", "13800000001"},
                          {"code", control("GET", "/control/sms?phone=13800000001")["code"]},
                          {"name", "王小明"},
                          {"IDCard", "11010519491231002X"},
                          {"tradePassword", md5(password)}});
    };
    struct Event {
        const char* what;
        std::function<GatewayAnswer()> act; // its last answer
        int code;                           // of that answer
        const char* password;               // the password afterwards (nullptr: frozen)
    };
    // The order matters: each event starts from the password that the one before it left. The
    // freeze comes last because no password can be checked after it.
    const Event events[] = {
        {"changed",
         [&] {
             return app->post("securitySettings/resetTradePassword",
                              {{"originalTradePassword", md5("147258")}, {"tradePassword", md5("258369")}});
         },
         200, "258369"},
        {"recovered by SMS code", [&] { return recover("369258"); }, 200, "369258"},
        {"frozen by five wrong entries",
         [&] {
             // The right check at the top of the loop has cleared the count, so these four and the
             // one returned are the five wrong entries that freeze.
             for (int i = 0; i < 4; ++i)
                 check("000000");
             return check("000000");
         },
         6001, nullptr},
    };
    std::string password = "147258";
    for (const Event& e : events) {
        // Gives a fresh proof before the event. Without it the refusals below would show only that
        // no proof had ever been given.
        ASSERT_TRUE(check(password).ok()) << e.what;
        EXPECT_EQ(e.act().code, e.code) << e.what;
        EXPECT_EQ(sell().code, 1083) << e.what;
        EXPECT_EQ(sendPacket().code, 1082) << e.what;
        if (!e.password) continue;
        password = e.password;
        // Checking the new password earns a new proof, and the sale that then succeeds shows that
        // the earlier refusal was about the proof and not about the order's figures.
        ASSERT_TRUE(check(password).ok()) << e.what;
        EXPECT_TRUE(sell().ok()) << e.what << " then checked again";
    }
    // Only the sales after the change and after the recovery went through: 10 - 0.1 - 0.1 = 9.8.
    // The refused sales and red packets took no gold.
    EXPECT_EQ(control("GET", "/control/customers?phone=13800000001")["balances"]["gold_active"], "9.8");
}

// A customer without real name and without trade password.
using TradePasswordSettingTest = GatewayTest;

TEST_F(TradePasswordSettingTest, NeedsTheRealNameAndIsSetOnce) {
    seedCustomer("13800000003");
    ASSERT_TRUE(app->login("13800000003", "abc123").ok());
    EXPECT_TRUE(app->post("securitySettings/checkWhetherTradePassword").ok()); // 200: none set
    EXPECT_EQ(app->post("securitySettings/checkTradePassword", {{"tradePassword", md5("1")}}).code, 1030);
    // The password cannot be set before the real name is registered; the same request succeeds
    // further down once that is done.
    EXPECT_EQ(app->post("securitySettings/setTradePassword", {{"tradePassword", md5("147258")}}).code, 1031);
    ASSERT_TRUE(
        app->post("customer/regRealName", {{"cardname", "赵六"}, {"cardid", "440524188001010014"}}).ok());
    // The plain digits are refused where their MD5 text is accepted. The refusal leaves the
    // password unset, otherwise the next call would answer 1032.
    EXPECT_EQ(app->post("securitySettings/setTradePassword", {{"tradePassword", "147258"}}).code, 1014);
    ASSERT_TRUE(app->post("securitySettings/setTradePassword", {{"tradePassword", md5("147258")}}).ok());
    EXPECT_EQ(app->post("securitySettings/setTradePassword", {{"tradePassword", md5("147258")}}).code, 1032);
    EXPECT_EQ(app->post("securitySettings/checkWhetherTradePassword").code, 6102);
}

} // namespace
} // namespace gatewaytest
