/*
 * Checks view and layer animations on a clock moved by hand. A block animation sets the view's
 * value at once and uses its duration only to time the completion, while a layer animation leaves
 * the layer's value alone and is dropped when its repeats are over. Times are chosen just before
 * and at or past each end.
 */
#include "Fixtures.h"

#include "platform/ui/Animation.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

using namespace ui;

TEST(Animation, ModelValuesChangeAtTheStartAndCompletionsRunAfterTheirDurations) {
    uitest::ManualEnvironment env;
    auto label = make<View>(Rect{0, 0, 100, 20});
    label->setAlpha(0);
    std::vector<std::string> log;
    Animation::animate(
        0.5, [&] { label->setAlpha(1); },
        [&](bool) {
            log.push_back("first done");
            Animation::animate(
                0.5, [&] { label->setAlpha(0); },
                [&](bool finished) { log.push_back(finished ? "second done" : "second cut"); });
        });
    // Logged after animate() returns; its first place in the log shows that the completion did not
    // run within the call.
    log.push_back("started");
    EXPECT_EQ(label->alpha(), 1) << "the final value at once";
    env.advance(0.49);
    EXPECT_EQ(log, (std::vector<std::string>{"started"}));
    env.advance(0.01);
    EXPECT_EQ(log, (std::vector<std::string>{"started", "first done"}));
    // The completion has started the second animation, whose block already set 0 although its 0.5
    // seconds have yet to pass.
    EXPECT_EQ(label->alpha(), 0);
    env.advance(0.5);
    EXPECT_EQ(log.back(), "second done");
    EXPECT_EQ(Animation::inFlight(), 0);
}

TEST(Animation, ALayerPositionShakeLeavesTheModelAndEndsAfterItsRepeats) {
    uitest::ManualEnvironment env;
    auto view = make<View>(Rect{100, 100, 200, 40});
    auto shake = std::make_shared<BasicAnimation>("position");
    shake->fromValue = {view->center().x + 10, view->center().y};
    shake->toValue = {view->center().x - 10, view->center().y};
    shake->duration = 0.06;
    shake->autoreverses = true;
    shake->repeatCount = 3;
    view->layer().addAnimation(shake, "shake");
    // The frame's centre is (200, 120). The shake runs between x 210 and 190, but the model
    // position stays.
    EXPECT_EQ(view->layer().position(), (Point{200, 120}));
    EXPECT_EQ(view->layer().animationKeys(), (std::vector<std::string>{"shake"}));
    // One repeat is 0.06 out and 0.06 back, so three take 0.36 seconds: at 0.35 the shake is still
    // there, at 0.361 it is gone.
    env.advance(0.35);
    EXPECT_TRUE(view->layer().animationForKey("shake"));
    env.advance(0.011);
    EXPECT_FALSE(view->layer().animationForKey("shake"));
}
