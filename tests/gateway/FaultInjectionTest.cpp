/*
 * Arms faults on the simulator through /control/faults and checks from the client's side how the
 * next answers of the named path change. The fixture gives each test a newly started server, and
 * app sends the requests and reports whether the signed answer still verifies. A fault is spent by
 * the requests it hits, so arming and posting must alternate in the right order: one left over
 * would spoil a later request to its path. The closing tests cover the request log and the refusal
 * of malformed faults.
 */
#include "GatewayTestSupport.h"

#include "platform/security/Base64.h"
#include "platform/security/EnvelopeSignature.h"

#include <httplib.h>

#include <chrono>

namespace gatewaytest {
namespace {

using FaultInjectionTest = GatewayTest;

TEST_F(FaultInjectionTest, AFaultHitsOnlyTheNextRequestOfItsPath) {
    control("POST", "/control/faults",
            {{"path", "customer/getCurrentGoldPrice"}, {"respCode", 306}, {"respMsg", "会话已结束"}});
    // Another path passes untouched and leaves the fault in place.
    EXPECT_TRUE(app->post("version/queryVersion").ok());
    // The faulted answer is still properly signed, so it verifies; only the code, the message and
    // the emptied body differ from a normal one.
    GatewayAnswer hit = app->post("customer/getCurrentGoldPrice");
    ASSERT_TRUE(hit.verified);
    EXPECT_EQ(hit.code, 306);
    EXPECT_EQ(hit.message, "会话已结束");
    EXPECT_EQ(hit.body, Json::object());
    EXPECT_TRUE(app->post("customer/getCurrentGoldPrice").ok());
    // Without a count the fault serves one request, and once spent it leaves the list.
    EXPECT_EQ(control("GET", "/control/faults")["faults"], Json::array());
}

TEST_F(FaultInjectionTest, ACountedFaultHitsThatManyRequests) {
    control("POST", "/control/faults",
            {{"path", "version/queryVersion"},
             {"count", 2},
             {"respCode", 700},
             {"body", {{"dowUrl", "http://store/app"}}}});
    // With a count of 2, posts one and two get code 700 and the fault's own body; the third, after
    // the loop, is answered normally.
    for (int i = 0; i < 2; ++i) {
        GatewayAnswer answer = app->post("version/queryVersion");
        EXPECT_EQ(answer.code, 700);
        EXPECT_EQ(answer.body["dowUrl"], "http://store/app");
    }
    EXPECT_TRUE(app->post("version/queryVersion").ok());
}

TEST_F(FaultInjectionTest, SpoilsTheAnswerInEachWayTheApplicationMustRefuse) {
    struct Case {
        Json fault;
        // Whether decode accepts the signature. This is independent of the HTTP status: the 500
        // case still verifies.
        bool verifies;
        int httpStatus;
    };
    const Case cases[] = {
        {{{"signature", "bad"}}, false, 200},
        {{{"signature", "upper"}}, false, 200},
        {{{"encoding", "noSeparator"}}, false, 200},
        {{{"encoding", "notUtf8"}}, false, 200},
        {{{"encoding", "badBase64"}}, false, 200},
        {{{"rawBody", "<html>gateway error</html>"}}, false, 200},
        {{{"httpStatus", 500}}, true, 500}, // a well-formed signed answer with a failing status
        {{{"respCode", "200"}}, true, 200}, // the code as text
    };
    for (const Case& c : cases) {
        // The table is const, so the path is added to a copy. The single post below spends the
        // fault before the next case arms its own.
        Json fault = c.fault;
        fault["path"] = "customer/getCurrentGoldPrice";
        control("POST", "/control/faults", fault);
        GatewayAnswer answer = app->post("customer/getCurrentGoldPrice");
        EXPECT_EQ(answer.verified, c.verifies) << fault.dump() << ": " << answer.raw;
        EXPECT_EQ(answer.httpStatus, c.httpStatus) << fault.dump();
    }
    // The upper-case signature is otherwise right: only its case differs.
    control("POST", "/control/faults", {{"path", "customer/getCurrentGoldPrice"}, {"signature", "upper"}});
    const std::string raw = app->post("customer/getCurrentGoldPrice").raw;
    // The raw answer is 32 characters of signature, the separator, then the Base64 of the JSON.
    // The dereference relies on this fault leaving the Base64 intact.
    const std::string json = *security::base64Decode(raw.substr(32 + settings.answerSeparator.size()));
    std::string lower = raw.substr(0, 32);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Shows that the signature really held upper-case letters; without this the digest check below
    // would also pass on an unspoiled answer.
    EXPECT_NE(raw.substr(0, 32), lower);
    EXPECT_EQ(lower, security::signatureDigest(json + settings.signingConstant));
}

TEST_F(FaultInjectionTest, DropsTheConnectionOrDelaysTheAnswer) {
    control("POST", "/control/faults", {{"path", "customer/getCurrentGoldPrice"}, {"drop", true}});
    // A dropped connection gives no HTTP result at all, which the client reports as status 0.
    EXPECT_EQ(app->post("customer/getCurrentGoldPrice").httpStatus, 0);

    control("POST", "/control/faults", {{"path", "customer/getCurrentGoldPrice"}, {"delayMs", 300}});
    // Taken before the post, so the span covers the whole exchange. Only a lower bound is checked,
    // as a slow machine may add to the 300 ms.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(app->post("customer/getCurrentGoldPrice").ok());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

TEST_F(FaultInjectionTest, AppliesToTheVersionQueryAndPagesByTheirHttpPath) {
    const std::string path = "/versionManage/versionManage/getProductVersion";
    // Three faults on one path queue up and are spent in the order they were armed, one per
    // request; the fourth request gets the normal answer. These addresses are named by their full
    // path with the leading slash, not by an action.
    control("POST", "/control/faults", {{"path", path}, {"respCode", 500}});
    control("POST", "/control/faults", {{"path", path}, {"rawBody", "not json"}});
    control("POST", "/control/faults", {{"path", path}, {"httpStatus", 503}});
    // This 500 is the respCode inside the JSON, read from the body (second); the 503 two lines on
    // is the HTTP status (first).
    EXPECT_EQ(Json::parse(app->postForm(path, "app_version=1.0.0").second)["header"]["respCode"], 500);
    EXPECT_EQ(app->postForm(path, "app_version=1.0.0").second, "not json");
    EXPECT_EQ(app->postForm(path, "app_version=1.0.0").first, 503);
    EXPECT_EQ(Json::parse(app->postForm(path, "app_version=1.0.0").second)["header"]["respCode"], 200);

    control("POST", "/control/faults", {{"path", "/goldval/api/mobileGoldPrice"}, {"httpStatus", 404}});
    EXPECT_EQ(app->get("/goldval/api/mobileGoldPrice").first, 404);
    EXPECT_EQ(app->get("/goldval/api/mobileGoldPrice").first, 200);
}

TEST_F(FaultInjectionTest, TheRequestLogKeepsPathHeaderBodyAndCodeWithoutPasswords) {
    seedCustomer("13800000001");
    // Empties the log after seeding, so that the count of 2 below covers just the login and the
    // poll. It also shows that the control calls in between are not logged.
    control("DELETE", "/control/requests");
    // The customer was seeded with the default password abc123, so this login fails and is logged
    // with code 1002.
    app->login("13800000001", "wrong1");
    control("POST", "/control/faults", {{"path", "customer/getCurrentGoldPrice"}, {"respCode", 304}});
    app->post("customer/getCurrentGoldPrice");

    const Json all = control("GET", "/control/requests")["requests"];
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]["path"], "/PelloranGateWay/customer/login");
    EXPECT_EQ(all[0]["action"], "customer/login");
    EXPECT_EQ(all[0]["header"]["pda_type"], "ios");
    EXPECT_EQ(all[0]["body"], Json({{"username", "13800000001"}, {"password", "***"}}));
    EXPECT_EQ(all[0]["respCode"], 1002);
    EXPECT_EQ(all[1]["respCode"], 304);
    EXPECT_GT(all[1]["faultId"], 0);

    const long long first = all[0]["seq"];
    // since excludes the given number: of the two entries only the one after the login is left.
    EXPECT_EQ(control("GET", "/control/requests?since=" + std::to_string(first))["requests"].size(), 1u);
    EXPECT_EQ(control("GET", "/control/requests?path=customer/login")["requests"].size(), 1u);
}

TEST_F(FaultInjectionTest, RefusesMalformedFaults) {
    // Uses a plain client because control() expects status 200 and would fail the test on these
    // refusals.
    httplib::Client client(server->baseURL());
    // In turn: no path, an unknown signature mode, an HTTP status out of range, and a count that
    // would hit nothing.
    for (const Json& fault :
         {Json{{"count", 1}}, Json{{"path", "a/b"}, {"signature", "odd"}},
          Json{{"path", "a/b"}, {"httpStatus", 42}}, Json{{"path", "a/b"}, {"count", 0}}}) {
        auto result = client.Post("/control/faults", fault.dump(), "application/json");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 400) << fault.dump();
        EXPECT_TRUE(Json::parse(result->body).contains("error"));
    }
}

} // namespace
} // namespace gatewaytest
