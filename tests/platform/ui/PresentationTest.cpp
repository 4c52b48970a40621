#include "Fixtures.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

using namespace ui;

// A view moved in an animation block has its final frame at once, and is shown on its way there:
// at the start where it stood, half way at half the time (eased in and out), at its place once the
// block has run; the presentation holds nothing then.
TEST(Presentation, AViewMovedInABlockIsShownOnItsWayThere) {
    uitest::ManualEnvironment env;
    auto coin = make<View>(Rect{10, -40, 40, 40});
    Animation::animate(2.0, [&] { coin->setFrame({10, 660, 40, 40}); });
    EXPECT_EQ(coin->frame().origin, (Point{10, 660})) << "the model is final at once";
    const struct {
        double at;
        double y;
    } cases[] = {{0, -40}, {0.5, -40 + 700 * 0.15625}, {1.0, 310}, {1.5, -40 + 700 * 0.84375}, {2.0, 660}};
    double elapsed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        env.advance(c.at - elapsed);
        elapsed = c.at;
        double now = foundation::Environment::current().runLoop->now();
        EXPECT_NEAR(Presentation::origin(*coin, now).y, c.y, 1e-9);
        EXPECT_EQ(Presentation::origin(*coin, now).x, 10);
        EXPECT_EQ(Presentation::isMoving(*coin, now), c.at < 2.0);
    }
    EXPECT_FALSE(Presentation::isAnimating(foundation::Environment::current().runLoop->now()));
}

// A delay holds the view where it stood; a later block starts from where the view is shown; a change
// made outside any block shows at once; a block that changes nothing moves nothing.
TEST(Presentation, DelaysLaterBlocksAndPlainChanges) {
    uitest::ManualEnvironment env;
    auto& loop = *foundation::Environment::current().runLoop;
    auto sheet = make<View>(Rect{0, 667, 375, 250});
    Animation::animate(1.0, 1.0, [&] { sheet->setFrame({0, 437, 375, 250}); });
    env.advance(0.5);
    EXPECT_EQ(Presentation::origin(*sheet, loop.now()).y, 667) << "still waiting out the delay";
    env.advance(1.0);
    EXPECT_DOUBLE_EQ(Presentation::origin(*sheet, loop.now()).y, 552);
    Animation::animate(1.0, [&] { sheet->setFrame({0, 667, 375, 250}); });
    EXPECT_DOUBLE_EQ(Presentation::origin(*sheet, loop.now()).y, 552) << "turns back from where it is shown";
    env.advance(0.5);
    EXPECT_DOUBLE_EQ(Presentation::origin(*sheet, loop.now()).y, 609.5);
    sheet->setFrame({0, 100, 375, 250});
    EXPECT_EQ(Presentation::origin(*sheet, loop.now()).y, 100) << "a plain change shows at once";
    EXPECT_FALSE(Presentation::isMoving(*sheet, loop.now()));

    auto still = make<View>(Rect{5, 5, 10, 10});
    Animation::animate(1.0, [&] { still->setFrame({5, 5, 20, 20}); });
    EXPECT_FALSE(Presentation::isMoving(*still, loop.now())) << "a new size alone shows at once";
    EXPECT_FALSE(Presentation::isAnimating(loop.now()));
}

// A pager's content offset set in a block scrolls over the block's time.
TEST(Presentation, AContentOffsetSetInABlockScrollsThere) {
    uitest::ManualEnvironment env;
    auto& loop = *foundation::Environment::current().runLoop;
    auto pager = make<ScrollView>(Rect{0, 53, 375, 550});
    pager->setContentSize({750, 550});
    Animation::animate(0.35, [&] { pager->setContentOffset({375, 0}, false); });
    EXPECT_EQ(pager->contentOffset().x, 375);
    EXPECT_EQ(Presentation::boundsOrigin(*pager, loop.now()).x, 0);
    env.advance(0.175);
    EXPECT_NEAR(Presentation::boundsOrigin(*pager, loop.now()).x, 187.5, 1e-3);
    EXPECT_TRUE(Presentation::isAnimating(loop.now()));
    env.advance(0.175);
    EXPECT_NEAR(Presentation::boundsOrigin(*pager, loop.now()).x, 375, 1e-3);
}

// An alpha set in a block fades over the block's time, from the alpha shown when the block begins;
// one set outside any block, or set again to the same value, shows at once and fades nothing.
TEST(Presentation, AnAlphaSetInABlockFadesThere) {
    uitest::ManualEnvironment env;
    auto& loop = *foundation::Environment::current().runLoop;
    auto toast = make<View>(Rect{100, 300, 175, 60});
    toast->setAlpha(0);
    Animation::animate(1.0, [&] { toast->setAlpha(1); });
    EXPECT_EQ(toast->alpha(), 1) << "the model is final at once";
    const struct {
        double step;
        double shown;
    } fadeIn[] = {{0, 0}, {0.5, 0.5}, {0.25, 0.84375}, {0.25, 1}};
    for (const auto& c : fadeIn) {
        env.advance(c.step);
        EXPECT_NEAR(Presentation::alpha(*toast, loop.now()), c.shown, 1e-9) << loop.now();
    }
    EXPECT_FALSE(Presentation::isAnimating(loop.now()));

    Animation::animate(1.0, [&] { toast->setAlpha(0); });
    env.advance(0.5);
    Animation::animate(1.0, [&] { toast->setAlpha(1); });
    EXPECT_NEAR(Presentation::alpha(*toast, loop.now()), 0.5, 1e-9) << "turns back from what is shown";
    EXPECT_EQ(Presentation::origin(*toast, loop.now()), (Point{100, 300})) << "a fade moves nothing";
    toast->setAlpha(0.25);
    EXPECT_EQ(Presentation::alpha(*toast, loop.now()), 0.25) << "a plain change shows at once";
    EXPECT_FALSE(Presentation::isMoving(*toast, loop.now()));

    Animation::animate(1.0, [&] { toast->setAlpha(0.25); });
    EXPECT_FALSE(Presentation::isMoving(*toast, loop.now())) << "the same alpha again fades nothing";
}
