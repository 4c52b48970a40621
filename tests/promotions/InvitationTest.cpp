/*
 * Drives the invitation page through the account tab as a customer would and checks what the
 * driver and the simulator recorded. One test follows the page's links and then shares through the
 * four channels of the sheet; the other watches the history go from empty to one friend and then
 * to a paid reward. Both go through openInvitation after launching with no gold. Changes on the
 * simulator's side reach the history list by a pull-down, so the order is control call, pull, then
 * check.
 */
#include "tests/promotions/PromotionsFixture.h"

#include "promotions/InviteRecordViewController.h"
#include "promotions/YTInviteFriendsViewController.h"

#include "platform/ui/VisualEffectView.h"

namespace {

class InvitationTest : public PromotionsFixture {
protected:
    // Uses EXPECT and not ASSERT because a function that returns a value cannot use gtest's fatal
    // assertions. If the tap fails or another page is on top, the cast gives null, so callers
    // assert on the result before they use it.
    std::shared_ptr<YTInviteFriendsViewController> openInvitation() {
        driver->selectTab(kAccountTab);
        driver->advance(1);
        EXPECT_TRUE(driver->tapText("邀请好友")) << driver->lastFailure();
        driver->advance(1);
        driver->runUntilIdle();
        driver->advance(0.5);
        return std::dynamic_pointer_cast<YTInviteFriendsViewController>(driver->topController());
    }
};

// The page of the customer's invitation, its intercepted intro links, and the share sheet's four
// channels carrying the registration link.
TEST_F(InvitationTest, PageLinksAndTheFourShareChannels) {
    launchWithGold("0");
    auto page = openInvitation();
    ASSERT_TRUE(page);
    const std::string userid = UserInfo::shared().m_userid;
    EXPECT_EQ(page->title(), "邀请好友") << "titled once the page has loaded";
    EXPECT_TRUE(driver->pageShows("已邀请0位好友"));
    // Only the path and the query are compared, not the host, and the link must end its query
    // value with this customer's own userid.
    EXPECT_NE(page->shareUrl.find("/PelloranGateWay/register.jsp?c=" + userid), std::string::npos);

    ASSERT_TRUE(driver->tapLink("yfzljqvl.html"));
    driver->advance(1);
    EXPECT_EQ(topClass(), "YTMainWebViewController");
    driver->goBack();
    driver->advance(1);
    ASSERT_TRUE(driver->tapLink("wdys.html"));
    driver->advance(1);
    EXPECT_EQ(topClass(), "YTMainWebViewController");
    driver->goBack();
    driver->advance(1);

    ASSERT_TRUE(driver->tapText("立即邀请"));
    driver->advance(0.5);
    EXPECT_EQ(driver->findByClass("VisualEffectView").size(), 1u);
    for (const char* channel : {"微信", "朋友圈", "短信", "新浪"})
        EXPECT_TRUE(driver->findByText(channel)) << channel;
    // The channel buttons carry consecutive tags, so i = 0 to 3 walks them in the order of
    // `expected` below. The alert of one share has to be confirmed before the next button is
    // tapped, and that next tap relies on the sheet still being there.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(driver->tap(driver->findByTag(YTInviteFriendsViewController::kFirstChannelTag + i))) << i;
        driver->advance(0.5);
        ASSERT_TRUE(driver->tapAlertButton("确定")) << "the sheet stays open after a share";
    }
    const auto& shares = driver->shares();
    ASSERT_EQ(shares.size(), 4u);
    const kits::ShareChannel expected[] = {kits::ShareChannel::WeChatSession,
                                           kits::ShareChannel::WeChatTimeline, kits::ShareChannel::SMS,
                                           kits::ShareChannel::SinaWeibo};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(shares[i].channel, expected[i]);
        EXPECT_EQ(shares[i].parameters.url, page->shareUrl);
        EXPECT_EQ(shares[i].parameters.title, "好友邀您体验Quorvel");
    }
    // The first channel's text leaves the link out, while the SMS and Sina texts start with it,
    // followed by a space and the same sentence.
    EXPECT_EQ(shares[0].parameters.text, "买黄金，赚利息。现在注册更享多重优惠。");
    EXPECT_EQ(shares[2].parameters.text, page->shareUrl + " 买黄金，赚利息。现在注册更享多重优惠。");
    EXPECT_TRUE(shares[2].parameters.images.empty()) << "SMS carries no picture";
    EXPECT_EQ(shares[3].parameters.text, shares[2].parameters.text);

    ASSERT_TRUE(driver->tapText("取消"));
    driver->advance(0.5);
    EXPECT_TRUE(driver->findByClass("VisualEffectView").empty()) << "no dimming layer is left";
    ASSERT_TRUE(driver->tapText("立即邀请"));
    driver->advance(0.5);
    EXPECT_EQ(driver->findByClass("VisualEffectView").size(), 1u) << "a fresh layer, the same sheet";
}

// The history lists invited friends; the reward appears after the friend's first paid trade.
TEST_F(InvitationTest, HistoryShowsFriendsAndTheirReward) {
    launchWithGold("0");
    auto page = openInvitation();
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver->tapText("邀请历史"));
    driver->advance(1);
    auto history = std::dynamic_pointer_cast<InviteRecordViewController>(driver->topController());
    ASSERT_TRUE(history);
    EXPECT_TRUE(history->m_recordList.empty());
    EXPECT_TRUE(driver->findByText("需要被邀请方完成首次交易后才能获得奖励哦～"));

    // The friend is created directly on the simulator; the returned userid is kept so that the
    // paid trade further down is made by this same friend.
    const std::string invitee =
        control("POST", "/control/invitations",
                {{"inviter", UserInfo::shared().m_userid}, {"phone", "13900000008"}})["userid"];
    ASSERT_TRUE(driver->pullDown());
    driver->advance(1);
    ASSERT_EQ(history->m_recordList.size(), 1u);
    EXPECT_TRUE(driver->findByText("无")) << "a friend without a name";
    // The phone is masked to its first three and last four digits: 13900000008 becomes
    // 139****0008.
    EXPECT_TRUE(driver->findByText("139****0008"));
    EXPECT_TRUE(driver->findByText("待首次交易"));

    control("POST", "/control/trades/paid", {{"userid", invitee}});
    ASSERT_TRUE(driver->pullDown());
    driver->advance(1);
    // The inviter was launched with a balance of 0, so the 0.05 read from the simulator is the
    // reward alone, the same amount the row shows.
    EXPECT_TRUE(driver->findByText("0.05克"));
    EXPECT_EQ(balance(kPhone), "0.05");
}

} // namespace
