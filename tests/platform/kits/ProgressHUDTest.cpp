/*
 * Checks how overlays stack on a view, hide after a delay, enter the notice history and take
 * touches. Time comes from the stage's clock: a test shows a notice, advances to just short of its
 * delay and then over it, and looks at which overlays remain. The history is reached through
 * static functions and outlives a test, so the tests that read it clear it first.
 */
#include "KitFixtures.h"

#include "platform/kits/ProgressHUD.h"

#include <gtest/gtest.h>

using namespace kits;

TEST(ProgressHUD, OverlaysStackPerViewAndHideMostRecentFirstOrAll) {
    kittest::Stage s;
    auto view = s.screen->view();
    auto first = ProgressHUD::showHUDAddedTo(view, true);
    auto second = ProgressHUD::showHUDAddedTo(view, true);
    EXPECT_EQ(ProgressHUD::allHUDsForView(view).size(), 2u);
    EXPECT_TRUE(ProgressHUD::hideHUDForView(view, true));
    auto left = ProgressHUD::allHUDsForView(view);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], first) << "the most recent goes first";
    ProgressHUD::showHUDAddedTo(view, true);
    ProgressHUD::showHUDAddedTo(view, true);
    // Three are hidden: `first`, which was still up, and the two just added.
    EXPECT_EQ(ProgressHUD::hideAllHUDsForView(view, true), 3);
    EXPECT_TRUE(ProgressHUD::allHUDsForView(view).empty());
    EXPECT_FALSE(ProgressHUD::hideHUDForView(view, true));
    EXPECT_EQ(first->frame(), view->bounds()) << "an overlay covers its view";
}

TEST(ProgressHUD, TwoNoticesAtOnceBothShowAndEachHidesAtItsOwnFractionalDelay) {
    kittest::Stage s;
    ProgressHUD::clearNoticeHistory();
    // Builds a notice by hand instead of through a show function; it is added to the window before
    // its waiting time starts.
    auto toast = [&](const std::string& text, double delay) {
        auto hud = ui::make<ProgressHUD>(s.window->bounds());
        s.window->addSubview(hud);
        hud->mode = ProgressHUD::Mode::Text;
        hud->detailsLabelText = text;
        hud->showWhileWaiting(delay);
        return hud;
    };
    double start = s.clock->now();
    auto a = toast("验证码已发送", 1.0);
    auto b = toast("红包已发出", 1.5);
    EXPECT_EQ(ProgressHUD::allHUDsForView(s.window).back(), b) << "the later one on top";
    // The clock goes to 0.99, 1.0, 1.49 and 1.5 after the start, so each notice is seen just
    // before its delay ends and again exactly at it.
    s.advance(0.99);
    EXPECT_EQ(ProgressHUD::allHUDsForView(s.window).size(), 2u);
    s.advance(0.01);
    EXPECT_EQ(ProgressHUD::allHUDsForView(s.window), (std::vector<std::shared_ptr<ProgressHUD>>{b}));
    s.advance(0.49);
    EXPECT_EQ(ProgressHUD::allHUDsForView(s.window).size(), 1u);
    s.advance(0.01);
    EXPECT_TRUE(ProgressHUD::allHUDsForView(s.window).empty());
    auto history = ProgressHUD::noticeHistory();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].detailText, "验证码已发送");
    EXPECT_EQ(history[0].delay, 1.0);
    // hiddenAt is a time on the stage's clock and not a duration, hence the subtraction of the
    // start.
    EXPECT_DOUBLE_EQ(*history[0].hiddenAt - start, 1.0);
    EXPECT_EQ(history[1].delay, 1.5);
    EXPECT_DOUBLE_EQ(*history[1].hiddenAt - start, 1.5);
    EXPECT_TRUE(history[1].onWindow);
}

TEST(ProgressHUD, TheErrorNoticeCarriesItsMarkAndGoesAfterItsTime) {
    kittest::Stage s;
    ProgressHUD::clearNoticeHistory();
    auto hud = ProgressHUD::showErrorNotice(s.window, "意见反馈不能为空", 0.7);
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->customView->className(), "ErrorMarkView");
    // The overlay is still up at 0.69 and gone at 0.7; having no window is the sign that it was
    // removed.
    s.advance(0.69);
    EXPECT_TRUE(hud->window());
    s.advance(0.01);
    EXPECT_FALSE(hud->window());
    EXPECT_EQ(ProgressHUD::noticeHistory().at(0).text, "意见反馈不能为空");
}

TEST(ProgressHUD, AnIndeterminateOverlayTakesTouchesFromWhatItCovers) {
    kittest::Stage s;
    ProgressHUD::clearNoticeHistory();
    auto hud = ProgressHUD::showHUDAddedTo(s.screen->view(), true);
    // Layout is settled before the hit test, which depends on frames.
    s.window->layoutIfNeeded();
    EXPECT_EQ(s.window->hitTest({100, 300}), hud);
    EXPECT_TRUE(ProgressHUD::noticeHistory().empty()) << "activity overlays are not notices";
}
