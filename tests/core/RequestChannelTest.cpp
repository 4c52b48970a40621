/*
 * Tests the request channel that screens inherit from their base controller, end to end against
 * the simulated gateway. A probe screen on the home tab sends requests and records what its result
 * block gets, while the fixture watches toasts, alerts, logout notifications and the envelopes
 * sent. A test starts the application, plans a fault for a path, sends, and lets the driver run
 * until idle before it looks at the outcome. Planned faults act on requests that come after them,
 * so the order of fault and send matters.
 */
#include "core/AppNotifications.h"
#include "core/BaseViewController.h"
#include "core/MyMD5.h"
#include "tests/core/AppFixture.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/security/EnvelopeSignature.h"
#include "platform/ui/Application.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"

namespace {

using nlohmann::json;

// A screen that sends requests and keeps every result it gets.
class ProbeScreen : public BaseViewController {
public:
    struct Result {
        bool success;
        json data;
    };
    // In order of arrival and not cleared between sends, so a second request adds a second entry.
    std::vector<Result> results;

    void send(const std::string& path, const json& body, bool withOverlay) {
        // Captures the bare this pointer. That works because a pending request keeps its screen
        // alive, which the last test checks.
        auto record = [this](bool success, const json& data) { results.push_back({success, data}); };
        if (withOverlay)
            startRequestDatawithPath(path, body, record);
        else
            startRequestDatawithPathNoHUD(path, body, record);
    }
};

class RequestChannel : public AppFixture {
protected:
    // A second owner besides the navigation controller; a test that wants the screen gone has to
    // reset this one too.
    std::shared_ptr<ProbeScreen> probe;
    int logoutPosts = 0;
    std::shared_ptr<void> logoutToken;

    // Starts the application (logged in or not) and puts the probe on top of the home tab.
    void start(bool loggedIn) {
        logoutPosts = 0;
        // The order matters: the reset must not wipe what follows, and the customer has to be
        // stored before the launch for the application to start logged in.
        control("POST", "/control/reset", {{"fixture", "base"}});
        if (loggedIn) storeLoggedInCustomer();
        launch();
        probe = ui::make<ProbeScreen>();
        app->mainVC->navigationController()->pushViewController(probe, false);
        // Lets the traffic of the launch finish, so that its toasts and requests are not taken for
        // the probe's.
        driver->runUntilIdle();
        // Subscribed after the launch has settled, so the counter shows logouts caused by the
        // test's own requests.
        logoutToken = foundation::Environment::current().notificationCenter->addObserver(
            AppNotifications::kLoginOut, [this](const foundation::Notification&) { ++logoutPosts; });
    }
    // Sends from the probe and waits for the outcome; gives the toasts it caused.
    std::vector<std::string> sendAndSettle(const std::string& path, const json& body, bool withOverlay) {
        // The toast list keeps growing, so the size before the send marks where the new ones
        // begin.
        std::size_t before = toastTexts().size();
        probe->send(path, body, withOverlay);
        driver->runUntilIdle();
        auto texts = toastTexts();
        return {texts.begin() + static_cast<long>(before), texts.end()};
    }
    // The envelope of the last request the application sent to an action.
    json lastEnvelope(const std::string& path) {
        // Each matching record overwrites the one before, which leaves the latest. With no match
        // it stays null.
        json envelope;
        for (const auto& record : driver->requestLog())
            if (record.url.ends_with("/" + path))
                for (const auto& [name, value] : record.form)
                    if (name == "data") envelope = json::parse(value);
        return envelope;
    }
};

// Every answer the channel can meet, by the simulator's fault injection.
TEST_F(RequestChannel, AnswersAndFailuresReachTheScreenAndTheUserAsDesigned) {
    struct Case {
        const char* name;
        bool loggedIn;
        const char* path;
        json plan; // the fault for the request (empty: the real answer)
        bool withOverlay;
        // Zero means that the block is not called at all and the user learns the outcome in
        // another way, as with the codes 304 and 306 or an unreadable answer.
        int results;  // calls of the result block
        bool success; // ... and the success flag of the last one
        json data;    // what the last call carried ("whole answer": the answer's header code)
        std::vector<std::string> toasts;
        int logoutPosts;
        bool forcedUpdateAlert;
    };
    // A marker, not expected data: for these cases the block should get the complete answer, and
    // comparing its respCode with the planned one is enough.
    const json whole = "whole answer";
    // With code 200 a body that is no object reaches the block as an empty object, so screens can
    // look up keys without checking. Code 304 shows a fixed text even when the answer has its own
    // message, while 306 shows the message of the answer. The logout is posted just for a customer
    // who is logged in, and not when the login request itself gets 306. An HTTP error counts as a
    // failed connection even though its body is good.
    const Case cases[] = {
        {"code 200 as text",
         false,
         "customer/getMainPageData",
         {{"respCode", "200"}, {"body", {{"x", "1"}}}},
         true,
         1,
         true,
         {{"x", "1"}},
         {},
         0,
         false},
        {"code 200, body a list",
         false,
         "customer/getMainPageData",
         {{"respCode", 200}, {"body", json::array({1, 2})}},
         true,
         1,
         true,
         json::object(),
         {},
         0,
         false},
        {"code 200, body a text",
         false,
         "customer/getMainPageData",
         {{"respCode", 200}, {"body", "text"}},
         true,
         1,
         true,
         json::object(),
         {},
         0,
         false},
        {"code 200, body a number",
         false,
         "customer/getMainPageData",
         {{"respCode", 200}, {"body", 5}},
         true,
         1,
         true,
         json::object(),
         {},
         0,
         false},
        {"code 200, body null",
         false,
         "customer/getMainPageData",
         {{"respCode", 200}, {"body", nullptr}},
         true,
         1,
         true,
         json::object(),
         {},
         0,
         false},
        {"304 while logged in",
         true,
         "customer/getMainPageData",
         {{"respCode", 304}, {"respMsg", "其他设备"}},
         true,
         0,
         false,
         nullptr,
         {"账号已在其他设备登录!"},
         1,
         false},
        {"304 while logged out",
         false,
         "customer/getMainPageData",
         {{"respCode", 304}},
         true,
         0,
         false,
         nullptr,
         {"账号已在其他设备登录!"},
         0,
         false},
        {"306 while logged in",
         true,
         "customer/getMainPageData",
         {{"respCode", 306}, {"respMsg", "会话已结束"}},
         false,
         0,
         false,
         nullptr,
         {"会话已结束"},
         1,
         false},
        {"306 on the login itself",
         true,
         "customer/login",
         {{"respCode", 306}, {"respMsg", "会话已结束"}},
         true,
         0,
         false,
         nullptr,
         {"会话已结束"},
         0,
         false},
        {"6102 is silent",
         true,
         "securitySettings/checkWhetherTradePassword",
         {{"respCode", 6102}, {"respMsg", "已设置"}},
         true,
         1,
         false,
         whole,
         {},
         0,
         false},
        {"another code shows its message",
         false,
         "customer/getMainPageData",
         {{"respCode", 5001}, {"respMsg", "系统繁忙"}},
         true,
         1,
         false,
         whole,
         {"系统繁忙"},
         0,
         false},
        {"upper-case signature",
         false,
         "customer/getCurrentGoldPrice",
         {{"signature", "upper"}},
         true,
         0,
         false,
         nullptr,
         {"数据不合法"},
         0,
         false},
        {"bad signature without overlay",
         false,
         "customer/getCurrentGoldPrice",
         {{"signature", "bad"}},
         false,
         0,
         false,
         nullptr,
         {"数据不合法"},
         0,
         true},
        {"missing separator",
         false,
         "customer/getCurrentGoldPrice",
         {{"encoding", "noSeparator"}},
         true,
         0,
         false,
         nullptr,
         {"数据不合法"},
         0,
         false},
        {"payload not Base64",
         false,
         "customer/getCurrentGoldPrice",
         {{"encoding", "badBase64"}},
         true,
         0,
         false,
         nullptr,
         {"数据不合法"},
         0,
         false},
        {"HTTP 500 with a good body",
         false,
         "customer/getCurrentGoldPrice",
         {{"httpStatus", 500}},
         true,
         1,
         false,
         "网络异常，加载失败",
         {"网络链接失败"},
         0,
         false},
        {"dropped connection",
         false,
         "customer/getCurrentGoldPrice",
         {{"drop", true}},
         false,
         1,
         false,
         "网络异常，加载失败",
         {"网络链接失败"},
         0,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a fresh application, since a logout or an alert from one would change
        // the start of the next.
        restart();
        start(c.loggedIn);
        // The table is constant, so the path is added to a copy.
        json plan = c.plan;
        plan["path"] = c.path;
        fault(plan);
        // Taken after the start, so that an alert is put down to this request alone.
        std::size_t alertsBefore = driver->alerts().size();

        EXPECT_EQ(sendAndSettle(c.path, json::object(), c.withOverlay), c.toasts);
        // Stops here on a mismatch, because the checks below read the last result.
        ASSERT_EQ(static_cast<int>(probe->results.size()), c.results);
        if (c.results > 0) {
            EXPECT_EQ(probe->results.back().success, c.success);
            if (c.data == whole)
                EXPECT_EQ(probe->results.back().data["header"]["respCode"], c.plan["respCode"]);
            else
                EXPECT_EQ(probe->results.back().data, c.data);
        }
        EXPECT_EQ(logoutPosts, c.logoutPosts);
        // A logout has to show in memory and in the stored defaults alike; were they to differ,
        // the next launch would restore another state than the user left.
        if (c.logoutPosts > 0) {
            EXPECT_FALSE(UserInfo::shared().m_isLogin);
            EXPECT_FALSE(driver->userDefaults().boolForKey("isLogin"));
            EXPECT_EQ(driver->userDefaults().stringForKey("token"), UserInfo::shared().m_token);
        }
        bool raised = driver->alerts().size() > alertsBefore;
        EXPECT_EQ(raised, c.forcedUpdateAlert);
        // The last alert may be read only if there is one; back() on an empty list is undefined.
        if (raised) {
            EXPECT_EQ(driver->alerts().back().tag, 10001);
        }
        // Holds for each outcome, with or without an overlay asked for: one left behind would keep
        // covering the screen.
        EXPECT_TRUE(kits::ProgressHUD::allHUDsForView(probe->view()).empty());
    }
}

TEST_F(RequestChannel, AnAnswerNestedTooDeepIsUnreadableAndNothingCrashes) {
    start(false);
    const auto& settings = *foundation::Environment::current().settings;
    // 100000 nested lists would exhaust the stack of a reader that recurses without a limit.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string text =
        R"({"header": {"respCode": 200, "respMsg": "成功"}, "body": {"list": )" + deep + "}}";
    // The answer carries a valid signature, so it passes that check and fails on its depth, which
    // is the point of the test.
    fault({{"path", "customer/getMainPageData"},
           {"rawBody", security::signAnswer(text, settings.signingConstant, settings.answerSeparator)}});
    sendAndSettle("customer/getMainPageData", json::object(), true);
    ASSERT_EQ(probe->results.size(), 1u);
    // The block is still called once, with failure and null data, so a waiting screen is not left
    // without an outcome.
    EXPECT_FALSE(probe->results[0].success);
    EXPECT_TRUE(probe->results[0].data.is_null());

    // A nesting as deep as the reader allows is still read.
    const std::string deepest = std::string(250, '[') + std::string(250, ']');
    // The 250 lists lie inside the body and the answer object, which makes 252 levels in all.
    fault({{"path", "customer/getMainPageData"},
           {"rawBody",
            security::signAnswer(R"({"header": {"respCode": 200}, "body": {"list": )" + deepest + "}}",
                                 settings.signingConstant, settings.answerSeparator)}});
    sendAndSettle("customer/getMainPageData", json::object(), true);
    // The first, failed result is still in the list, so the new one is at index 1.
    ASSERT_EQ(probe->results.size(), 2u);
    EXPECT_TRUE(probe->results[1].success);
}

TEST_F(RequestChannel, TwoForcedUpdatesLeaveTheSecondAlertAndAddress) {
    start(false);
    // Two plans for one path are used up one per request, in the order given: the first send gets
    // address 1, the second address 2.
    fault({{"path", "customer/getMainPageData"},
           {"respCode", 700},
           {"body", {{"dowUrl", "https://dl.example/1"}}}});
    fault({{"path", "customer/getMainPageData"},
           {"respCode", 700},
           {"body", {{"dowUrl", "https://dl.example/2"}}}});
    EXPECT_EQ(sendAndSettle("customer/getMainPageData", {}, true), std::vector<std::string>{});
    auto first = probe->_alertView;
    EXPECT_EQ(sendAndSettle("customer/getMainPageData", {}, true), std::vector<std::string>{});
    // Code 700 does not call the result block; the alert takes its place.
    EXPECT_TRUE(probe->results.empty());
    ASSERT_TRUE(probe->_alertView);
    EXPECT_NE(probe->_alertView, first);
    EXPECT_EQ(probe->_updateURLStr, "https://dl.example/2");
    EXPECT_EQ(probe->_alertView->title(), "更新");
    EXPECT_EQ(probe->_alertView->message(), "当前版本不可用,请下载最新版本!");
    EXPECT_EQ(probe->_alertView->buttonTitleAtIndex(0), "到APP Store更新");

    // The button opens the address stored last, so the second answer has replaced the first one's.
    probe->_alertView->tapButton(0);
    EXPECT_EQ(driver->openedURLs().back(), "https://dl.example/2");

    // Without a download address the store page opens.
    fault({{"path", "customer/getMainPageData"}, {"respCode", 700}, {"body", {{"dowUrl", nullptr}}}});
    // Sent without an overlay this time: the alert comes up on that way too.
    sendAndSettle("customer/getMainPageData", {}, false);
    probe->_alertView->tapButton(0);
    EXPECT_EQ(driver->openedURLs().back(), foundation::Environment::current().settings->storePageURL);
}

TEST_F(RequestChannel, TheEnvelopeIsSignedOverSortedValuesAndKeepsNumbers) {
    start(false);
    // The values go in unsorted on purpose. Sorted by key they are IDCard, buyType, page, size,
    // with the capital first as in byte order, so the signed text ends in X, 1, 1, 10 and the
    // signing constant.
    sendAndSettle("customer/getCurrentGoldPrice",
                  {{"size", 10}, {"page", 1}, {"IDCard", "X"}, {"buyType", "1"}}, true);
    json envelope = lastEnvelope("customer/getCurrentGoldPrice");
    const json& header = envelope["header"];
    // The numbers stay numbers in the body, although they are joined into the signed text as plain
    // digits.
    EXPECT_EQ(envelope["body"], (json{{"size", 10}, {"page", 1}, {"IDCard", "X"}, {"buyType", "1"}}));
    const auto& device = ui::DeviceProfile::current();
    // Before login the session values are empty texts that still take their places.
    std::string signedText = std::string("1.0.0") + "" + device.model + "ios" + "" + device.systemVersion +
                             "" + "" + "X" + "1" + "1" + "10" +
                             foundation::Environment::current().settings->signingConstant;
    // Rebuilding the text by hand pins the order of the values; a changed order or a left-out
    // value gives another digest.
    EXPECT_EQ(header["sign"], MyMD5::md5(signedText));
    for (const char* key : {"userid", "token", "device_id", "phone"})
        EXPECT_EQ(header[key], "") << key;
    // The gateway accepted the signature.
    EXPECT_EQ(probe->results.size(), 1u);
    EXPECT_TRUE(probe->results.back().success);

    // No body: an empty object, and nothing of it in the signed text.
    sendAndSettle("customer/getCurrentGoldPrice", nullptr, false);
    envelope = lastEnvelope("customer/getCurrentGoldPrice");
    EXPECT_EQ(envelope["body"], json::object());
    // Success again shows that both sides leave an empty body out of the signed text in the same
    // way.
    EXPECT_TRUE(probe->results.back().success);
}

TEST_F(RequestChannel, OverlaysStackPerRequestAndATransportFailureClearsThemAll) {
    start(false);
    // The delay keeps a request under way, so that there is time to send a second one and count
    // the overlays.
    fault({{"path", "customer/getCurrentGoldPrice"}, {"delayMs", 200}});
    probe->send("customer/getCurrentGoldPrice", {}, true);
    probe->send("customer/getCurrentGoldPrice", {}, true);
    // Counted before the driver runs, while neither answer has been handled: each request has put
    // up its own overlay.
    EXPECT_EQ(kits::ProgressHUD::allHUDsForView(probe->view()).size(), 2u);
    driver->runUntilIdle();
    EXPECT_TRUE(kits::ProgressHUD::allHUDsForView(probe->view()).empty());
    // Sharing a path does not merge the requests; each one brings its own result.
    EXPECT_EQ(probe->results.size(), 2u);

    fault({{"path", "customer/getCurrentGoldPrice"}, {"drop", true}, {"delayMs", 200}});
    // Both overlays are up before the connection fails, so the failure meets more than the one of
    // its own request.
    probe->send("customer/getCurrentGoldPrice", {}, true);
    probe->send("customer/getCurrentGoldPrice", {}, true);
    driver->runUntilIdle();
    EXPECT_TRUE(kits::ProgressHUD::allHUDsForView(probe->view()).empty());
}

TEST_F(RequestChannel, APoppedScreenStillGetsItsResult) {
    start(false);
    // Without the delay the answer could arrive before the screen has been popped.
    fault({{"path", "customer/getCurrentGoldPrice"}, {"delayMs", 100}});
    probe->send("customer/getCurrentGoldPrice", {}, true);
    app->mainVC->navigationController()->popViewController(false);
    // Watches the screen without owning it, so that it can tell whether someone else still does.
    std::weak_ptr<ProbeScreen> weak = probe;
    auto* raw = probe.get();
    // With the navigation controller's reference gone by the pop and the fixture's by this reset,
    // the pending request is what keeps the screen.
    probe.reset();
    EXPECT_FALSE(weak.expired()); // the request holds it
    driver->runUntilIdle();
    EXPECT_EQ(raw->results.size(), 1u); // NOLINT: still alive until the result has run
}

} // namespace
