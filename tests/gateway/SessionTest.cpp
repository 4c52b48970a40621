/*
 * Drives the simulator's login sessions from the app's side and pins which answer code a request
 * gets as its token goes from live to superseded, expired, ended or foreign. A token stands for
 * one customer's latest login, so tests that need two devices use a second AppClient against the
 * same server while app keeps sending its older token. Code 304 is kept for a token that a newer
 * login replaced; the other refusals of a session answer 306. Expiry is tested by moving the
 * simulated clock, so nothing here waits.
 */
#include "GatewayTestSupport.h"

namespace gatewaytest {
namespace {

class SessionTest : public GatewayTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, since seedCustomer and app are inherited from that
        // fixture.
        GatewayTest::SetUp();
        seedCustomer("13800000001");
    }
};

TEST_F(SessionTest, LoginAnswersTheSessionAndTheBalances) {
    seedCustomer("13800000002", {{"balances", {{"gold_active", "1.5"}, {"gold_solid", "2"}}},
                                 {"realName", {{"name", "李四"}, {"idNumber", "11010519491231002X"}}}});
    GatewayAnswer unverified = app->login("13800000001", "abc123");
    ASSERT_TRUE(unverified.ok());
    EXPECT_EQ(unverified.body["phone"], "13800000001");
    EXPECT_EQ(unverified.body["token"].get<std::string>().size(), 32u);
    // This customer was seeded without a real name, so the two card fields must be absent, not
    // present and empty.
    EXPECT_FALSE(unverified.body.contains("cardid"));
    EXPECT_FALSE(unverified.body.contains("cardname"));

    GatewayAnswer verified = app->login("13800000002", "abc123");
    ASSERT_TRUE(verified.ok());
    EXPECT_EQ(verified.body["gold_active"], "1.5");
    EXPECT_EQ(verified.body["gold_solid"], "2");
    EXPECT_EQ(verified.body["cardname"], "李四");
    EXPECT_EQ(verified.body["cardid"], "11010519491231002X");

    // A wrong password for a known phone answers 1002, while a phone nobody registered answers
    // 1001, so the two cases stay distinguishable.
    EXPECT_EQ(app->login("13800000001", "wrong1").code, 1002);
    EXPECT_EQ(app->login("13900000009", "abc123").code, 1001);
}

TEST_F(SessionTest, ASecondLoginMakesTheOlderTokenAnswer304) {
    ASSERT_TRUE(app->login("13800000001", "abc123").ok());
    const std::string firstToken = app->token();
    EXPECT_TRUE(app->post("customer/getMainPageData").ok());

    AppClient otherDevice(server->baseURL(), settings);
    ASSERT_TRUE(otherDevice.login("13800000001", "abc123").ok());
    EXPECT_NE(otherDevice.token(), firstToken);

    GatewayAnswer superseded = app->post("customer/getMainPageData");
    ASSERT_TRUE(superseded.verified);
    EXPECT_EQ(superseded.code, 304);
    EXPECT_TRUE(otherDevice.post("customer/getMainPageData").ok());
}

TEST_F(SessionTest, ASupersededTokenWithAnotherCustomersIdAnswers306) {
    const std::string other = seedCustomer("13800000002");
    ASSERT_TRUE(app->login("13800000001", "abc123").ok());
    AppClient otherDevice(server->baseURL(), settings);
    ASSERT_TRUE(otherDevice.login("13800000001", "abc123").ok());

    // Two reasons to refuse meet here: the token is superseded and the userid belongs to someone
    // else. The mismatch is expected to win with 306. The changed header is passed for one call,
    // so the last request goes out with app's own id and gets 304.
    Json header = app->header();
    header["userid"] = other;
    GatewayAnswer answer = app->postWithHeader("customer/getMainPageData", header, Json::object());
    ASSERT_TRUE(answer.verified);
    EXPECT_EQ(answer.code, 306);
    EXPECT_EQ(app->post("customer/getMainPageData").code, 304);
}

TEST_F(SessionTest, LogoutMakesTheTokenAnswer306) {
    ASSERT_TRUE(app->login("13800000001", "abc123").ok());
    ASSERT_TRUE(app->post("person/logout").ok());
    GatewayAnswer ended = app->post("customer/getMainPageData");
    ASSERT_TRUE(ended.verified);
    EXPECT_EQ(ended.code, 306);
    EXPECT_EQ(ended.message, "登录已失效，请重新登录");
    // The price poll still answers with the stale token.
    EXPECT_TRUE(app->post("customer/getCurrentGoldPrice").ok());
}

TEST_F(SessionTest, ATokenExpiresOnTheSimulatedClock) {
    control("POST", "/control/config", {{"sessionTtlSeconds", 3600}});
    ASSERT_TRUE(app->login("13800000001", "abc123").ok());
    // With a lifetime of 3600 seconds the token still works at 3599 and is refused at 3600. The
    // successful request in between does not prolong it, so the time counts from the login and not
    // from the last use.
    advanceClock(3599);
    EXPECT_TRUE(app->post("customer/getMainPageData").ok());
    advanceClock(1);
    EXPECT_EQ(app->post("customer/getMainPageData").code, 306);
}

TEST_F(SessionTest, SessionActionsRefuseMissingForeignAndUnknownTokens) {
    const std::string other = seedCustomer("13800000002", {{"login", true}});
    EXPECT_EQ(app->post("customer/getMainPageData").code, 306); // before login: empty token

    ASSERT_TRUE(app->login("13800000001", "abc123").ok());
    Json header = app->header();
    header["userid"] = other; // a live token of another customer's session does not match
    EXPECT_EQ(app->postWithHeader("customer/getMainPageData", header, Json::object()).code, 306);

    // This token has the 32 characters of an issued one, so it is refused for being unknown and
    // not for its length.
    app->setToken("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(app->post("customer/getMainPageData").code, 306);
}

TEST_F(SessionTest, OptionalSessionActionsAnswerWithoutATokenButRefuseAStaleOne) {
    GatewayAnswer anonymous = app->post("customer/getWarningGoldPrice");
    ASSERT_TRUE(anonymous.ok());
    EXPECT_EQ(anonymous.body,
              Json({{"maxpriceon", "1"}, {"maxprice", ""}, {"minpriceon", "1"}, {"minprice", ""}}));
    // Logging out leaves app still sending the ended token. The action that just answered an
    // anonymous caller must now refuse, so a stale token is not treated like a missing one.
    ASSERT_TRUE(app->login("13800000001", "abc123").ok());
    ASSERT_TRUE(app->post("person/logout").ok());
    EXPECT_EQ(app->post("customer/getWarningGoldPrice").code, 306);
}

} // namespace
} // namespace gatewaytest
