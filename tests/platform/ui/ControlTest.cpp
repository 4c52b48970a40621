/*
 * Checks that controls turn touches into the right events in the right order, and that changes
 * made by code stay silent. Most tests put a control into a window, attach lambdas that count or
 * record, and then send touches through the window, so hit testing and event dispatch both take
 * part. The first test instead binds methods of an Owner screen to a button, a gesture and a plain
 * block, then drops the owner to see that late calls do nothing. The button state test needs no
 * window, since it only reads titles and colours.
 */
#include "Fixtures.h"

#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/WeakBinding.h"

#include <gtest/gtest.h>

using namespace ui;
using uitest::tap;

namespace {

// A window holding one control at (50, 100).
struct ControlScreen {
    std::shared_ptr<ViewController> screen = make<ViewController>();
    std::shared_ptr<Window> window;

    // The control brings its own frame, so the caller must place it where the test will tap. The
    // layout runs before any touch is sent.
    explicit ControlScreen(const std::shared_ptr<View>& control) {
        window = uitest::showInWindow(screen);
        screen->view()->addSubview(control);
        window->layoutIfNeeded();
    }
};

// A screen whose methods record their calls: one of its base (overridden) and two of its own.
struct BaseOwner : ViewController {
    explicit BaseOwner(std::vector<std::string>& calls) : calls(calls) {}
    virtual void back() { calls.push_back("base back"); }
    // A reference to the test's own vector, which must outlive the owner.
    std::vector<std::string>& calls;
};

struct Owner : BaseOwner {
    using BaseOwner::BaseOwner;
    // Records a different word from the base, so a call that ended in the base method would show
    // up as "base back".
    void back() override { calls.push_back("back"); }
    void pressed(int tag, const std::string& name) { calls.push_back(name + std::to_string(tag)); }
    void answered(const std::string& text, int code) { calls.push_back(text + std::to_string(code)); }
};

} // namespace

TEST(WeakBinding, ControlsGesturesAndBlocksReachTheirOwnerOnlyWhileItLives) {
    std::vector<std::string> calls;
    auto owner = make<Owner>(calls);
    // The static type is only ViewController, yet the methods bound below belong to Owner, so
    // binding has to work from a base pointer too.
    std::shared_ptr<ViewController> asScreen = owner; // as a screen's self() gives it
    auto button = make<Button>(ButtonType::Custom, Rect{50, 100, 120, 40});
    ControlScreen fixture(button);
    button->addTarget(ControlEvent::TouchUpInside, bindAction(asScreen, &Owner::back));
    // The trailing arguments are stored with the binding and passed on each call: 7 and "tag" are
    // recorded as "tag7".
    button->addTarget(ControlEvent::TouchUpInside,
                      bindAction(asScreen, &Owner::pressed, 7, std::string("tag")));
    auto gesture = std::make_shared<TapGestureRecognizer>(bindGesture(owner, &BaseOwner::back));
    gesture->addTarget(bindGesture(asScreen, &Owner::pressed, 1, std::string("gesture")));
    auto panel = make<View>(Rect{0, 300, 100, 100});
    panel->addGestureRecognizer(gesture);
    fixture.screen->view()->addSubview(panel);
    // Nothing is stored here besides the method; text and code come from the caller, so
    // block("answer", 200) records "answer200".
    std::function<void(const std::string&, int)> block = bindBlock(asScreen, &Owner::answered);
    // The two are owner and asScreen themselves. A binding that kept a strong pointer would raise
    // the count.
    EXPECT_EQ(owner.use_count(), 2) << "no binding holds its owner";

    tap(*fixture.window, {60, 110});
    tap(*fixture.window, {50, 350});
    block("answer", 200);
    EXPECT_EQ(calls, (std::vector<std::string>{"back", "tag7", "back", "gesture1", "answer200"}))
        << "a method of the base reaches the override";

    // Both pointers must go, as either one would keep the owner alive; the button, gesture and
    // block stay and still fire.
    asScreen.reset();
    owner.reset();
    tap(*fixture.window, {60, 110});
    tap(*fixture.window, {50, 350});
    block("late", 0);
    EXPECT_EQ(calls.size(), 5u) << "after its owner has gone a binding does nothing";
}

TEST(Button, StatesFallBackToNormal) {
    auto button = make<Button>();
    button->setTitle("获取验证码");
    button->setTitle("取消预约", ControlState::Selected);
    button->setTitleColor(Color::black());
    button->setTitleColor(Color::gray(), ControlState::Disabled);
    EXPECT_EQ(button->currentTitle(), "获取验证码");
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "取消预约");
    EXPECT_EQ(button->titleLabel()->text(), "取消预约") << "the title label follows the state";
    button->setSelected(false);
    // Disabled has a colour of its own but no title, so the colour changes while the title falls
    // back to the normal one. Each property falls back separately.
    button->setEnabled(false);
    EXPECT_EQ(button->currentTitle(), "获取验证码");
    EXPECT_EQ(button->currentTitleColor(), Color::gray());
    // Clears only the normal title. The selected one is still set, but the button is not selected,
    // so nothing is left to show.
    button->setTitle(std::nullopt);
    EXPECT_FALSE(button->currentTitle());
    EXPECT_TRUE(button->titleLabel()->isHidden());
}

TEST(Button, TapSendsTouchUpInsideToEveryActionUntilRemoved) {
    auto button = make<Button>(ButtonType::Custom, Rect{50, 100, 120, 40});
    ControlScreen fixture(button);
    std::vector<std::string> calls;
    auto first = button->addTarget(ControlEvent::TouchUpInside, [&] { calls.push_back("first"); });
    button->addTarget(ControlEvent::TouchUpInside, [&](Control& sender) {
        calls.push_back(&sender == button.get() ? "second(sender)" : "second(other)");
    });
    button->addTarget(ControlEvent::TouchDown, [&] { calls.push_back("down"); });
    tap(*fixture.window, {60, 110});
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "first", "second(sender)"}));
    calls.clear();
    // The handle from addTarget() removes that single action, while removeTargets() drops what is
    // registered for an event. The second action has to survive both.
    button->removeTarget(first);
    button->removeTargets(ControlEvent::TouchDown);
    tap(*fixture.window, {60, 110});
    EXPECT_EQ(calls, (std::vector<std::string>{"second(sender)"}));
    calls.clear();
    button->setEnabled(false);
    tap(*fixture.window, {60, 110});
    EXPECT_TRUE(calls.empty()) << "a disabled button sends nothing";
}

TEST(Button, ATouchThatLeavesFarAwaySendsTouchUpOutside) {
    auto button = make<Button>(ButtonType::Custom, Rect{50, 100, 120, 40});
    ControlScreen fixture(button);
    int inside = 0, outside = 0;
    button->addTarget(ControlEvent::TouchUpInside, [&] { ++inside; });
    button->addTarget(ControlEvent::TouchUpOutside, [&] { ++outside; });
    fixture.window->touchBegan({60, 110}, 0);
    EXPECT_TRUE(button->isHighlighted());
    // The button ends at x 170 and y 140, so the finger is 130 points to the right and 360 below
    // it.
    fixture.window->touchMoved({300, 500}, 0.1);
    EXPECT_FALSE(button->isHighlighted());
    fixture.window->touchEnded({300, 500}, 0.2);
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(outside, 1);
}

TEST(Switch, AUserToggleSendsValueChangedThenTouchUpInsideButCodeSendsNothing) {
    // The 10 by 10 size passed in gives way to the switch's fixed size; only the origin is kept
    // for the tap.
    auto toggle = make<Switch>(Rect{50, 100, 10, 10});
    ControlScreen fixture(toggle);
    EXPECT_EQ(toggle->frame().size, (Size{Switch::kWidth, Switch::kHeight}));
    std::vector<std::string> events;
    // Reads isOn() inside the action, so the test also proves that the new state is in place
    // before the event is sent.
    toggle->addTarget(ControlEvent::ValueChanged,
                      [&] { events.push_back(toggle->isOn() ? "changed:on" : "changed:off"); });
    toggle->addTarget(ControlEvent::TouchUpInside, [&] { events.push_back("up"); });
    tap(*fixture.window, {60, 110});
    EXPECT_EQ(events, (std::vector<std::string>{"changed:on", "up"}));
    events.clear();
    // The switch is on after the tap, so this is a real change and the silence is not due to an
    // unchanged value.
    toggle->setOn(false, true);
    EXPECT_TRUE(events.empty());
}

TEST(PageAndSegmentControls, TapsStepAndSelect) {
    auto pages = make<PageControl>(Rect{0, 100, 60, 20});
    pages->setNumberOfPages(3);
    auto segments = make<SegmentedControl>(std::vector<std::string>{"买入", "卖出"}, Rect{0, 200, 200, 30});
    segments->setSelectedSegmentIndex(0);
    auto screen = make<ViewController>();
    auto window = uitest::showInWindow(screen);
    screen->view()->addSubview(pages);
    screen->view()->addSubview(segments);
    int pageChanges = 0, segmentChanges = 0;
    pages->addTarget(ControlEvent::ValueChanged, [&] { ++pageChanges; });
    segments->addTarget(ControlEvent::ValueChanged, [&] { ++segmentChanges; });
    // x 50 lies in the right half of the 60 point control, which steps forward: 0 to 1, 1 to 2,
    // then no further.
    tap(*window, {50, 110});
    tap(*window, {50, 110});
    tap(*window, {50, 110});
    EXPECT_EQ(pages->currentPage(), 2);
    EXPECT_EQ(pageChanges, 2) << "no change past the last page";
    // Two segments share 200 points, so x 150 falls in the second. The repeated tap finds it
    // already selected and sends no event.
    tap(*window, {150, 210});
    tap(*window, {150, 210});
    EXPECT_EQ(segments->selectedSegmentIndex(), 1);
    EXPECT_EQ(segmentChanges, 1);
    segments->setSelectedSegmentIndex(0);
    EXPECT_EQ(segmentChanges, 1) << "code selects silently";
}
