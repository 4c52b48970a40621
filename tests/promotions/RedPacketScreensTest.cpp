/*
 * Plays the red-packet screens through the driver and checks what the customer sees (toasts,
 * coins, labels) against what reached the gateway (request bodies, balances). Each test launches
 * with a gold balance, puts packets in place, opens a screen and taps, then lets time pass before
 * looking. Two clocks are involved: `driver->advance` moves the application's timers and
 * animations, while the control requests move the gateway's, which decides when a packet expires.
 */
#include "tests/promotions/PromotionsFixture.h"

#include "promotions/DetailViewController.h"
#include "promotions/RedPacketViewController.h"
#include "promotions/TransactionViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Presentation.h"

namespace {

class RedPacketScreensTest : public PromotionsFixture {
protected:
    // Null when some other controller is on top, because the cast then fails.
    std::shared_ptr<RedPacketViewController> screen() {
        return std::dynamic_pointer_cast<RedPacketViewController>(driver->topController());
    }
    // The coin views on the screen's view.
    size_t coins(RedPacketViewController& page) {
        // Coins are told from other pictures only by their width of 40, so another image view of
        // that width placed directly on the page would be counted too.
        size_t count = 0;
        for (const auto& view : page.view()->subviews())
            if (auto image = std::dynamic_pointer_cast<ui::ImageView>(view);
                image && view->frame().width() == 40)
                ++count;
        return count;
    }
    std::shared_ptr<ui::Button> openButton() {
        return std::dynamic_pointer_cast<ui::Button>(
            driver->findByTag(RedPacketViewController::kOpenButtonTag));
    }
};

// A friend claims a share; the customer opens it: "领取成功", the coins fall and are all removed, the
// sound plays once, and the list reloads with the share opened.
TEST_F(RedPacketScreensTest, OpeningAClaimedShareDropsCoinsPlaysTheSoundAndReloads) {
    launchWithGold("0");
    // The share has to exist before the screen opens, since the list checked below is the one
    // loaded on opening.
    receiveShare("2", "1");
    openRedPackets();
    auto page = screen();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->m_getRedPackstList.size(), 1u);
    // The status is "0" while unopened, "1" once opened (the end of this test) and "2" when
    // expired (the next test).
    EXPECT_EQ(page->m_getRedPackstList[0].open_redenvelope_status, "0");
    // Opening the screen has already asked for the list, so the reload is measured against this
    // count.
    const size_t loads = sentBodies("redEnvelope/findMyGetRedEnvelope").size();

    ASSERT_TRUE(driver->tap(openButton()));
    driver->advance(0.05);
    EXPECT_EQ(toastTexts().back(), "领取成功");
    EXPECT_EQ(kits::SoundPlayer::played().size(), 1u);
    EXPECT_NE(kits::SoundPlayer::played()[0].find("caiHongBaoNew"), std::string::npos);
    EXPECT_EQ(coins(*page), static_cast<size_t>(RedPacketViewController::kCoinCount));
    driver->advance(1.0);
    // The range leaves room for the last tick to land on either side of the timer's stop.
    const size_t falling = coins(*page);
    EXPECT_GE(falling, 10u) << "one at once and one per tick";
    EXPECT_LE(falling, 11u) << "the coins that never dropped are gone when the timer stops";
    // Half way through the first coin's fall it is shown half way down, the others above it.
    const double bottom = ui::DeviceProfile::current().screenBounds().height();
    // A falling coin's frame already holds its final place, so its position on the way down has to
    // come from the presentation at the driver's present time.
    std::vector<double> shown;
    for (const auto& view : page->view()->subviews())
        if (std::dynamic_pointer_cast<ui::ImageView>(view) && view->frame().width() == 40) {
            EXPECT_EQ(view->frame().y(), bottom) << "the model stands at the end of the fall";
            EXPECT_TRUE(ui::Presentation::isMoving(*view, driver->now()));
            shown.push_back(ui::Presentation::origin(*view, driver->now()).y);
        }
    ASSERT_FALSE(shown.empty());
    // A fall runs from -40, just above the screen, to the bottom edge. On a screen 667 high that
    // is 707 points, so the first coin must stand between 136.75 and 490.25; the wide band
    // tolerates timing and easing.
    EXPECT_GT(shown.front(), -40 + (bottom + 40) * 0.25);
    EXPECT_LT(shown.front(), -40 + (bottom + 40) * 0.75);
    // Later coins started later, so none may be lower than the first, nor higher than the starting
    // line.
    for (double y : shown) {
        EXPECT_GE(y, -40);
        EXPECT_LE(y, shown.front());
    }
    // The first coin is half way after about a second, so a fall takes about two; 2.1 more seconds
    // let the coin that started last finish as well.
    driver->advance(2.1);
    EXPECT_EQ(coins(*page), 0u) << "each coin is removed when its fall ends";
    EXPECT_EQ(sentBodies("redEnvelope/findMyGetRedEnvelope").size(), loads + 1) << "the list reloads";
    EXPECT_EQ(page->m_getRedPackstList[0].open_redenvelope_status, "1");
    EXPECT_NE(balance(kPhone), "0");
    // Still one: neither the falling coins nor the reload plays the sound again.
    EXPECT_EQ(kits::SoundPlayer::played().size(), 1u);
}

// After 24 hours an unopened share is refused with the gateway's message: no coins, no sound.
TEST_F(RedPacketScreensTest, AnExpiredShareIsRefused) {
    launchWithGold("0");
    receiveShare("1", "2");
    openRedPackets();
    // Only the gateway's clock moves. The list on screen was loaded earlier and still offers the
    // open button, so the refusal comes from the gateway's answer.
    control("POST", "/control/clock", {{"advance", 24 * 3600}});
    ASSERT_TRUE(driver->tap(openButton()));
    driver->advance(1);
    EXPECT_EQ(toastTexts().back(), "红包已过期，金子已退回发红包的人");
    EXPECT_TRUE(kits::SoundPlayer::played().empty());
    EXPECT_EQ(coins(*screen()), 0u);
    EXPECT_EQ(screen()->m_getRedPackstList[0].open_redenvelope_status, "2");
    EXPECT_FALSE(driver->findByTag(10003)->isHidden()) << "the stamp of an expired packet";
    EXPECT_EQ(balance(kSender), "5") << "the unopened share went back";
}

// The records: the sent page with its total, "已领完" and "已过期"; the received page with its own
// total; the detail with "手气最佳"; a failed switch keeps each page's own figures.
TEST_F(RedPacketScreensTest, RecordsShowTotalsStatesAndTheLuckiest) {
    launchWithGold("10");
    control("POST", "/control/customers", {{"phone", "13900000006"}, {"password", "abc123"}});
    // Kind "2" is the lucky packet, here 1 gold in two shares, both claimed below; kind "1" is the
    // ordinary one.
    const std::string lucky = sendAs(kPhone, "2", "1", 2)["packetId"];
    claim(lucky, kFriend);
    claim(lucky, "13900000006");
    control("POST", "/control/clock", {{"advance", 3600}});
    sendAs(kPhone, "1", "0.5", 1);
    auto records = openMyPackets();
    ASSERT_TRUE(records);
    // The total is 1 + 0.5 over both packets, claimed or not. The counters below read
    // claimed/shares: 2/2 for the lucky packet, 0/1 for the ordinary one.
    EXPECT_EQ(records->_sumWeightLable->text(), "1.5 ");
    EXPECT_EQ(records->_sumCountLable->text(), "2个红包");
    EXPECT_TRUE(driver->findByText("已领完"));
    EXPECT_TRUE(driver->findByText("2/2"));
    EXPECT_TRUE(driver->findByText("0/1"));

    // The received page fails to load: its header shows no figures rather than the sent page's.
    fault({{"path", "redEnvelope/findMyGetRedEnvelope"}, {"respCode", 9999}, {"respMsg", "系统繁忙"}});
    driver->tapText("收到的红包");
    driver->advance(1);
    EXPECT_EQ(records->_sumGiveLable->text(), "共收到");
    EXPECT_EQ(records->_sumWeightLable->text(), "");
    EXPECT_EQ(records->_sumCountLable->text(), "");
    // Tapping the tab already shown loads it again, and the fault was used up by the first
    // request. Blank figures mean "never loaded"; "0" means loaded and empty.
    driver->tapText("收到的红包");
    driver->advance(1);
    EXPECT_EQ(records->_sumWeightLable->text(), "0");
    EXPECT_EQ(records->_sumCountLable->text(), "0个红包");
    // Unlike the received page above, this page has loaded once, so it has earlier figures to keep
    // when the reload fails.
    fault({{"path", "redEnvelope/findMySendRedEnvelope"}, {"respCode", 9999}, {"respMsg", "系统繁忙"}});
    driver->tapText("发出的红包");
    driver->advance(1);
    EXPECT_EQ(records->_sumWeightLable->text(), "1.5 ") << "the sent page's own total after a failed reload";
    EXPECT_EQ(records->_sumCountLable->text(), "2个红包");

    // A day later the unclaimed ordinary packet has expired.
    control("POST", "/control/clock", {{"advance", 24 * 3600}});
    // Moving the gateway's clock changes nothing on screen until the page is fetched again.
    driver->tapText("发出的红包");
    driver->advance(1);
    EXPECT_TRUE(driver->findByText("已过期"));

    ASSERT_TRUE(driver->tapText("拼手气红包"));
    driver->advance(1);
    auto detail = std::dynamic_pointer_cast<DetailViewController>(driver->topController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->title(), "红包详情");
    ASSERT_EQ(detail->m_redPackstList.size(), 2u);
    EXPECT_EQ(driver->findByClass("Label").empty(), false);
    // Exactly one of the two claims may be marked; a record without the key counts as unmarked.
    int best = 0;
    for (const auto& claimRecord : detail->m_redPackstList)
        best += claimRecord.value("best", "") == "1";
    EXPECT_EQ(best, 1);
    EXPECT_TRUE(driver->findByText("手气最佳"));
}

// Offers: row 0 is the invitation button; an offer is claimed, reloads as claimed, then shares.
TEST_F(RedPacketScreensTest, OffersAreClaimedThenSharedAndRowZeroInvites) {
    launchWithGold("1");
    openRedPackets();
    ASSERT_TRUE(driver->tapText("优惠券"));
    driver->advance(1);
    auto page = screen();
    ASSERT_GE(page->m_redPackstList.size(), 3u);
    // List and table share their index, so entry 1 is the first offer below the invitation row.
    EXPECT_EQ(page->m_redPackstList[1].haveToReceive, "0");
    auto offersTable =
        std::dynamic_pointer_cast<ui::TableView>(driver->findByTag(RedPacketViewController::kOffersTableTag));
    ASSERT_TRUE(offersTable);
    // Looks the button up afresh on each call, as a reload may replace the cell, and only inside
    // the row's cell, because the rows share the tag.
    auto buttonOf = [&](int row) {
        return std::dynamic_pointer_cast<ui::Button>(
            offersTable->cellForRow({0, row})->contentView()->viewWithTag(30001));
    };
    ASSERT_TRUE(driver->tap(buttonOf(1)));
    driver->advance(1);
    EXPECT_EQ(toastTexts().back(), "领取成功");
    EXPECT_EQ(page->m_redPackstList[1].haveToReceive, "1") << "page two reloaded";
    auto claims = sentBodies("customer/sureRedPacket");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0]["phone"], kPhone);

    // The same button now shares instead of claiming, because the reloaded offer is marked as
    // received.
    ASSERT_TRUE(driver->tap(buttonOf(1)));
    driver->advance(1);
    ASSERT_EQ(driver->shares().size(), 1u);
    EXPECT_EQ(driver->shares()[0].channel, kits::ShareChannel::WeChatSession);
    EXPECT_EQ(driver->shares()[0].parameters.title, page->m_redPackstList[1].title);
    EXPECT_EQ(alertTitles().back(), "分享成功");
    ASSERT_TRUE(driver->tapAlertButton("确定"));

    ASSERT_TRUE(driver->tap(buttonOf(0)));
    driver->advance(1);
    EXPECT_EQ(topClass(), "YTInviteFriendsViewController");
}

} // namespace
