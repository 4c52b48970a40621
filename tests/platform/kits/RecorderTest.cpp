/*
 * Checks that the push, sharing and analytics clients keep a record of the calls made to them, and
 * that tag answers and share outcomes come on a later turn of the run loop. The clients are shared
 * instances that outlive a test, so each is reset before it is used. A test makes its calls, sees
 * what has been reported so far, runs the pending work and then reads the records back.
 */
#include "KitFixtures.h"

#include "platform/kits/Analytics.h"
#include "platform/kits/PushClient.h"
#include "platform/kits/ShareKit.h"

#include <gtest/gtest.h>

using namespace kits;

TEST(Recorders, PushClientKeepsEveryCallAndAnswersTagsOnTheRunLoop) {
    kittest::Stage s;
    PushClient& push = PushClient::shared();
    push.reset();
    push.setup(nlohmann::json::object(), "key", "Publish channel", true, "");
    push.registerDeviceToken("abcd");
    push.resetBadge();
    // Starts at a value other than the expected 0, so a callback that has not run can be told from
    // one that has.
    int code = -1;
    push.setTags({"1001"}, "1001",
                 [&](int c, const std::set<std::string>&, const std::string&) { code = c; });
    EXPECT_EQ(code, -1) << "not before the run loop turns";
    s.runPending();
    EXPECT_EQ(code, 0);
    // One record for each call since the reset: setup, registerDeviceToken, resetBadge and
    // setTags.
    EXPECT_EQ(push.records().size(), 4u);
    EXPECT_EQ(push.recordsOf("setTags").at(0).details["alias"], "1001");
    EXPECT_EQ(push.recordsOf("setup").at(0).details["channel"], "Publish channel");
}

TEST(Recorders, ShareKitReportsBeginThenTheChosenOutcome) {
    kittest::Stage s;
    ShareKit& kit = ShareKit::shared();
    kit.reset();
    kit.registerApp("1234567890abc", {ShareChannel::SinaWeibo, ShareChannel::WeChatSession},
                    {{"wechat", {{"appId", "wx"}}}});
    EXPECT_EQ(kit.registration()->at("channels"), (nlohmann::json{"sinaWeibo", "wechatSession"}));
    struct Case {
        ShareState outcome;
        std::string error;
        std::vector<std::string> states;
    };
    // States are written as their number, with the error after a colon if there is one: 0 for the
    // beginning, then 1, 2 or 3 for the outcome. The failing case therefore ends in 2 followed by
    // its text.
    for (const Case& c : {Case{ShareState::Success, "", {"0", "1"}},
                          Case{ShareState::Fail, "未安装微信", {"0", "2:未安装微信"}},
                          Case{ShareState::Cancel, "", {"0", "3"}}}) {
        kit.setOutcome(c.outcome, c.error);
        std::vector<std::string> states;
        kit.share(ShareChannel::WeChatSession,
                  {"猜黄金价格涨跌", {"icon.png"}, "https://open.example/connect", "猜金价 得黄金"},
                  [&](ShareState state, const std::string& error) {
                      states.push_back(std::to_string(int(state)) + (error.empty() ? "" : ":" + error));
                  });
        EXPECT_EQ(states, (std::vector<std::string>{"0"})) << "the outcome comes on the run loop";
        s.runPending();
        EXPECT_EQ(states, c.states);
    }
    // The records add up over the loop, so the last one belongs to the Cancel case.
    ASSERT_EQ(kit.shares().size(), 3u);
    const auto& last = kit.shares().back();
    EXPECT_EQ(last.channel, ShareChannel::WeChatSession);
    EXPECT_EQ(last.parameters.title, "猜金价 得黄金");
    EXPECT_EQ(last.parameters.images, (std::vector<std::string>{"icon.png"}));
    EXPECT_EQ(last.resolvedContentType, ShareContentType::WebPage) << "a link makes a web page";
    EXPECT_FALSE(last.withEditor);
    EXPECT_EQ(last.outcome, ShareState::Cancel);
    // The share above had both a picture and a link and became a web page; without a link the
    // picture decides, and with neither it is plain text.
    EXPECT_EQ(ShareKit::resolveContentType({"text", {"icon.png"}, "", "", {}}), ShareContentType::Image);
    EXPECT_EQ(ShareKit::resolveContentType({"text", {}, "", "", {}}), ShareContentType::Text);
    Analytics::shared().reset();
    Analytics::shared().start("key", 1, "");
    EXPECT_EQ(Analytics::shared().starts().at(0).reportPolicy, 1);
}
