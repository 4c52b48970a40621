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
    int code = -1;
    push.setTags({"1001"}, "1001",
                 [&](int c, const std::set<std::string>&, const std::string&) { code = c; });
    EXPECT_EQ(code, -1) << "not before the run loop turns";
    s.runPending();
    EXPECT_EQ(code, 0);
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
    std::vector<std::string> states;
    auto record = [&](ShareState state, const std::string& error) {
        states.push_back(std::to_string(int(state)) + (error.empty() ? "" : ":" + error));
    };
    kit.share(ShareChannel::WeChatSession, {"text", {"icon.png"}, "https://x", "title", {}}, record);
    s.runPending();
    kit.setOutcome(ShareState::Fail, "未安装微信");
    kit.share(ShareChannel::WeChatTimeline, {}, record);
    s.runPending();
    EXPECT_EQ(states, (std::vector<std::string>{"0", "1", "0", "2:未安装微信"}));
    EXPECT_EQ(kit.shares().size(), 2u);
    Analytics::shared().reset();
    Analytics::shared().start("key", 1, "");
    EXPECT_EQ(Analytics::shared().starts().at(0).reportPolicy, 1);
}
