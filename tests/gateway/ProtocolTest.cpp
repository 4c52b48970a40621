#include "GatewayTestSupport.h"

#include "platform/security/EnvelopeSignature.h"

#include <atomic>
#include <thread>

namespace gatewaytest {
namespace {

using ProtocolTest = GatewayTest;

TEST_F(ProtocolTest, AcceptsARequestSignedAsTheApplicationSignsIt) {
    GatewayAnswer answer = app->post("customer/getCurrentGoldPrice");
    ASSERT_TRUE(answer.verified) << answer.raw;
    EXPECT_EQ(answer.httpStatus, 200);
    EXPECT_EQ(answer.code, 200);
    EXPECT_EQ(answer.message, "成功");
    EXPECT_EQ(answer.body, Json({{"price", "958.6"}}));
}

TEST_F(ProtocolTest, RefusesABodyValueChangedAfterSigning) {
    seedCustomer("13800000001");
    Json header = app->header();
    const Json body{{"username", "13800000001"}, {"password", md5("abc123")}};
    header["sign"] = security::requestSignature(header, body, settings.signingConstant);
    Json changed = body;
    changed["username"] = "13800000002";

    GatewayAnswer refused = app->postWithHeader("customer/login", header, changed, false);
    ASSERT_TRUE(refused.verified);
    EXPECT_EQ(refused.code, 9001);
    EXPECT_EQ(refused.message, "签名错误");
    EXPECT_TRUE(refused.body.is_object());

    GatewayAnswer accepted = app->postWithHeader("customer/login", header, body, false);
    EXPECT_TRUE(accepted.ok()) << accepted.message;
}

TEST_F(ProtocolTest, RefusesRequestsThatAreNotSignedEnvelopes) {
    struct Case {
        const char* name;
        std::string form;
        int code;
    };
    const Case cases[] = {
        {"no data field", "other=1", 9000},
        {"data not JSON", "data=%7Bnot+json", 9000},
        {"header missing", "data=%7B%22body%22%3A%7B%7D%7D", 9000},
        {"sign missing", "data=%7B%22header%22%3A%7B%7D%2C%22body%22%3A%7B%7D%7D", 9001},
    };
    for (const Case& c : cases) {
        auto [status, raw] = app->postForm("/PelloranGateWay/customer/getCurrentGoldPrice", c.form);
        GatewayAnswer answer = app->decode(status, raw);
        ASSERT_TRUE(answer.verified) << c.name;
        EXPECT_EQ(answer.code, c.code) << c.name;
        EXPECT_FALSE(answer.message.empty()) << c.name;
    }
}

TEST_F(ProtocolTest, AcceptsThePricePollsOwnHeaderWithOrWithoutASession) {
    const Json pollHeader{{"pda_model", "iPhone7,2"},
                          {"sys_version", "9.3.2"},
                          {"app_version", "1.0.0"},
                          {"userid", ""},
                          {"token", ""},
                          {"device_id", "1213421432432"},
                          {"pda_type", "ios"}};
    EXPECT_TRUE(app->postWithHeader("customer/getCurrentGoldPrice", pollHeader, Json::object()).ok());

    Json staleSession = pollHeader;
    staleSession["userid"] = "10001";
    staleSession["token"] = "no-such-token";
    GatewayAnswer answer = app->postWithHeader("customer/getCurrentGoldPrice", staleSession, Json::object());
    EXPECT_TRUE(answer.ok());
    EXPECT_EQ(answer.body["price"], "958.6");
}

TEST_F(ProtocolTest, SignsNumericBodyValuesAsDecimalText) {
    GatewayAnswer answer =
        app->post("information/goldlInformationList", {{"pageNo", 2}, {"pageSize", 3}, {"newsType", "1"}});
    ASSERT_TRUE(answer.ok()) << answer.message;
    ASSERT_EQ(answer.body["data"].size(), 3u);
    EXPECT_EQ(answer.body["data"][0]["news_title"], "实物黄金消费旺季来临");
}

// Every value of every action has a bound: beyond the limits of the customer's own texts, any other value
// is at most 200 UTF-16 units long (a value that is not a text by its JSON text).
TEST_F(ProtocolTest, EveryBodyValueHasALengthLimit) {
    seedCustomer("13800000001", {{"balances", {{"gold_active", "1"}}}});
    ASSERT_TRUE(app->login("13800000001", "abc123").ok());
    const std::string units200(200, 'a');
    std::string astral; // 100 characters outside the basic plane, two units each
    for (int i = 0; i < 100; ++i)
        astral += "\xf0\xa0\x80\x80";
    struct Case {
        const char* what;
        std::string action;
        Json body;
        int code;
    };
    const Case cases[] = {
        {"a number of 200 digits", "customer/login", {{"username", std::string(200, '1')}}, 1001},
        {"a number of 201 digits", "customer/login", {{"username", std::string(201, '1')}}, 9003},
        {"an order's fixed text",
         "deal/regOrderNoBySn",
         {{"buyType", "1"}, {"productname", units200 + "a"}},
         9003},
        {"astral characters", "customer/getGoldDetail", {{"productId", astral + "a"}}, 9003},
        {"astral characters within the limit", "customer/getGoldDetail", {{"productId", astral}}, 1110},
        {"a list", "person/couponList", {{"page", Json::array({units200})}}, 9003},
        {"a long key", "customer/getProcedureRate", {{units200 + "a", "1"}}, 9003},
        {"feedback", "customer/feedBack", {{"feedback", std::string(301, 'a')}}, 1041},
        {"a greeting", "redEnvelope/sendRedEnvelope", {{"remarks", std::string(21, 'a')}}, 1080},
    };
    for (const Case& c : cases) {
        const GatewayAnswer answer = app->post(c.action, c.body);
        EXPECT_EQ(answer.code, c.code) << c.what << ": " << answer.message;
        if (c.code == 9003) {
            EXPECT_NE(answer.message.find("输入内容过长"), std::string::npos) << c.what;
        }
    }
    EXPECT_EQ(app->post("customer/login", {{"username", std::string(201, '1')}}).message,
              "输入内容过长：username最多200个字");
}

TEST_F(ProtocolTest, RoutesWithAndWithoutTheConfiguredRouteSegment) {
    control("POST", "/control/config", {{"routeSegment", "/v2"}});
    EXPECT_TRUE(app->post("customer/getCurrentGoldPrice", Json::object(), "/v2").ok());
    EXPECT_TRUE(app->post("customer/getCurrentGoldPrice", Json::object(), "").ok());
    EXPECT_EQ(app->post("customer/getCurrentGoldPrice", Json::object(), "/v3").httpStatus, 404);

    const Json logged = control("GET", "/control/requests?path=customer/getCurrentGoldPrice")["requests"];
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0]["segment"], "/v2");
    EXPECT_EQ(logged[0]["path"], "/PelloranGateWay/v2/customer/getCurrentGoldPrice");
    EXPECT_EQ(logged[1]["segment"], "");
}

TEST_F(ProtocolTest, AnswersUnknownActionsAndBlockedVersionsSigned) {
    GatewayAnswer unknown = app->post("customer/noSuchAction");
    ASSERT_TRUE(unknown.verified);
    EXPECT_EQ(unknown.code, 9002);

    control("POST", "/control/config", {{"blockedAppVersions", {"1.0.0"}}, {"dowUrl", "/download"}});
    GatewayAnswer blocked = app->post("customer/getCurrentGoldPrice");
    ASSERT_TRUE(blocked.verified);
    EXPECT_EQ(blocked.code, 700);
    EXPECT_EQ(blocked.body["dowUrl"], server->baseURL() + "/download");
}

TEST_F(ProtocolTest, AnswersTheVersionCheckFromItsConfiguration) {
    EXPECT_EQ(app->post("version/queryVersion").body,
              Json({{"isNewVersion", "1"}, {"updateLevel", "0"}, {"dowUrl", ""}}));
    control("POST", "/control/config",
            {{"isNewVersion", "0"}, {"updateLevel", "2"}, {"dowUrl", "http://x/y"}});
    EXPECT_EQ(app->post("version/queryVersion").body,
              Json({{"isNewVersion", "0"}, {"updateLevel", "2"}, {"dowUrl", "http://x/y"}}));
}

TEST_F(ProtocolTest, ServesConcurrentClientsConsistently) {
    const std::string userid = seedCustomer("13800000001", {{"login", true}});
    ASSERT_TRUE(app->login("13800000001", "abc123").ok());
    std::vector<std::thread> threads;
    threads.reserve(8);
    std::atomic<int> failures{0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            AppClient client(server->baseURL(), settings);
            client.setToken(app->token());
            for (int i = 0; i < 10; ++i) {
                GatewayAnswer answer = client.postWithHeader("customer/getMainPageData",
                                                             Json{{"pda_model", "m"},
                                                                  {"sys_version", "s"},
                                                                  {"app_version", "1"},
                                                                  {"userid", userid},
                                                                  {"token", app->token()},
                                                                  {"device_id", userid},
                                                                  {"phone", "13800000001"},
                                                                  {"pda_type", "ios"}},
                                                             Json::object());
                if (!answer.ok()) ++failures;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
}

} // namespace
} // namespace gatewaytest
