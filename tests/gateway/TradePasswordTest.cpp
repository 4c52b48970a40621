#include "GatewayTestSupport.h"

namespace gatewaytest {
namespace {

class TradePasswordTest : public GatewayTest {
protected:
    void SetUp() override {
        GatewayTest::SetUp();
        seedCustomer("13800000001", {{"realName", {{"name", "王小明"}, {"idNumber", "11010519491231002X"}}},
                                     {"tradePassword", "147258"}});
        ASSERT_TRUE(app->login("13800000001", "abc123").ok());
    }

    GatewayAnswer check(const std::string& password) {
        return app->post("securitySettings/checkTradePassword", {{"tradePassword", md5(password)}});
    }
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
    EXPECT_EQ(app->post("securitySettings/resetTradePassword",
                        {{"originalTradePassword", md5("147258")}, {"tradePassword", md5("258369")}})
                  .code,
              6001);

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
    EXPECT_TRUE(check("147258").ok());
    EXPECT_EQ(check("000000").body["errorNumber"], "4");
}

TEST_F(TradePasswordTest, RecoveryWithCodeNameAndIdLiftsTheFreeze) {
    for (int i = 0; i < 5; ++i)
        check("000000");
    ASSERT_EQ(status().code, 6001);
    ASSERT_TRUE(app->post("customer/sendCode", {{"phone", "13800000001"}, {"status", "1"}}).ok());
    const std::string code = control("GET", "/control/sms?phone=13800000001")["code"];
    Json body{{"phone", "13800000001"},
              {"code", code},
              {"name", "王小明"},
              {"IDCard", "11010519491231002x"},
              {"tradePassword", md5("369258")}};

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
    EXPECT_EQ(wrong.body["errorNumber"], "4");
    ASSERT_TRUE(app->post("securitySettings/resetTradePassword",
                          {{"originalTradePassword", md5("147258")}, {"tradePassword", md5("258369")}})
                    .ok());
    EXPECT_EQ(check("147258").code, 6204);
    EXPECT_TRUE(check("258369").ok());
}

// A customer without real name and without trade password.
using TradePasswordSettingTest = GatewayTest;

TEST_F(TradePasswordSettingTest, NeedsTheRealNameAndIsSetOnce) {
    seedCustomer("13800000003");
    ASSERT_TRUE(app->login("13800000003", "abc123").ok());
    EXPECT_TRUE(app->post("securitySettings/checkWhetherTradePassword").ok()); // 200: none set
    EXPECT_EQ(app->post("securitySettings/checkTradePassword", {{"tradePassword", md5("1")}}).code, 1030);
    EXPECT_EQ(app->post("securitySettings/setTradePassword", {{"tradePassword", md5("147258")}}).code, 1031);
    ASSERT_TRUE(
        app->post("customer/regRealName", {{"cardname", "赵六"}, {"cardid", "440524188001010014"}}).ok());
    EXPECT_EQ(app->post("securitySettings/setTradePassword", {{"tradePassword", "147258"}}).code, 1014);
    ASSERT_TRUE(app->post("securitySettings/setTradePassword", {{"tradePassword", md5("147258")}}).ok());
    EXPECT_EQ(app->post("securitySettings/setTradePassword", {{"tradePassword", md5("147258")}}).code, 1032);
    EXPECT_EQ(app->post("securitySettings/checkWhetherTradePassword").code, 6102);
}

} // namespace
} // namespace gatewaytest
