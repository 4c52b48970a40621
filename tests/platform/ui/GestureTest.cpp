/*
 * Checks which of several candidates gets a touch: a view, a control, a recogniser above it, a
 * scrolling list or the screen behind them all. Each test builds a small view tree, sends touches
 * through the window with explicit times, and reads logs, recogniser states or scroll offsets to
 * see who won. Stage supplies a recording screen with a panel for the tap tests. The pan tests add
 * tables of fifty rows, which give enough content to scroll, and the last one puts a pager and a
 * list on a pushed screen.
 */
#include "Fixtures.h"

#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

class TouchLog : public View {
public:
    explicit TouchLog(const Rect& frame, std::vector<std::string>& log) : View(frame), m_log(log) {}
    void touchesBegan(const Touch&) override { m_log.push_back("began"); }
    void touchesEnded(const Touch&) override { m_log.push_back("ended"); }
    void touchesCancelled(const Touch&) override { m_log.push_back("cancelled"); }

private:
    std::vector<std::string>& m_log;
};

struct Stage {
    std::shared_ptr<std::vector<std::string>> screenLog = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<uitest::RecordingScreen> screen = make<uitest::RecordingScreen>("screen", screenLog);
    std::shared_ptr<Window> window = uitest::showInWindow(screen);
    std::shared_ptr<View> panel = make<View>(Rect{0, 100, 375, 200});

    Stage() {
        screen->view()->addSubview(panel);
        // Showing the window has already recorded the load and appearance of the screen; after
        // this the log holds only touches.
        screenLog->clear();
    }
};

} // namespace

TEST(Gestures, ATapRecognisesWithItsViewAndCancelsTheViewsTouchUnlessToldNot) {
    Stage s;
    std::vector<std::string> log;
    auto inner = make<TouchLog>(Rect{10, 10, 100, 100}, log);
    s.panel->addSubview(inner);
    std::shared_ptr<View> tappedView;
    auto tap = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer& r) {
        tappedView = r.view();
        log.push_back("tap");
    });
    s.panel->addGestureRecognizer(tap);
    uitest::tap(*s.window, {50, 150});
    // The recogniser sits on the panel, while the touch goes to the inner view. The view gets the
    // start of the touch first; once the tap is recognised, its touch is cancelled instead of
    // ended.
    EXPECT_EQ(log, (std::vector<std::string>{"began", "tap", "cancelled"}));
    EXPECT_EQ(tappedView, s.panel);
    log.clear();
    tap->setCancelsTouchesInView(false);
    uitest::tap(*s.window, {50, 150});
    EXPECT_EQ(log, (std::vector<std::string>{"began", "tap", "ended"}));
    log.clear();
    s.window->touchBegan({50, 150}, 0);
    // The finger moves 40 points but stays inside the inner view, which covers y 110 to 210 in the
    // window, so it is the distance that rules out a tap.
    s.window->touchMoved({50, 190}, 0.1);
    s.window->touchEnded({50, 190}, 0.2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "tap"), 0) << "a finger that travels is no tap";
}

TEST(Gestures, ControlsKeepTheirTapsUnderATapRecogniser) {
    Stage s;
    int taps = 0, presses = 0;
    auto button = make<Button>(ButtonType::Custom, Rect{10, 10, 100, 40});
    button->addTarget(ControlEvent::TouchUpInside, [&] { ++presses; });
    s.panel->addSubview(button);
    s.panel->addGestureRecognizer(
        std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++taps; }));
    // The button spans x 10 to 110 and y 110 to 150 in the window, so both it and the panel's
    // recogniser could take this touch.
    uitest::tap(*s.window, {20, 120});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(taps, 0);
    button->setEnabled(false);
    uitest::tap(*s.window, {20, 120});
    EXPECT_EQ(taps, 1) << "a disabled control leaves the tap to the recogniser";
}

TEST(Gestures, UntakenTouchesReachTheScreen) {
    Stage s;
    uitest::tap(*s.window, {50, 150});
    // The first tap lands on the panel, which passes it up; this one is below the panel's end at
    // 300 and lands on the screen's own view. Each tap gives one entry, as the screen records only
    // the start of a touch.
    uitest::tap(*s.window, {50, 500});
    EXPECT_EQ(*s.screenLog, (std::vector<std::string>{"screen:touchesBegan", "screen:touchesBegan"}));
    s.panel->setUserInteractionEnabled(false);
    s.screenLog->clear();
    uitest::tap(*s.window, {50, 150});
    EXPECT_EQ(s.screenLog->size(), 1u) << "through a panel that takes no touches";
}

namespace {

class PanRules : public GestureRecognizerDelegate {
public:
    bool allowBegin = true;
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return allowBegin; }
    bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer&,
                                                        GestureRecognizer& other) override {
        // Judges the other recogniser by the view it is attached to, and allows both only when
        // that is the table. A recogniser without a view gets a refusal.
        auto view = other.view();
        return view && view->className() == "TableView";
    }
};

class FiftyRows : public TableViewDataSource {
public:
    int numberOfRows(TableView&, int) override { return 50; }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, const IndexPath&) override {
        return make<TableViewCell>();
    }
};

// Moves the finger from 400 to 280 in steps of 30 and lifts it there. An upward drag raises the
// table's offset.
void dragUp(Window& window) {
    window.touchBegan({100, 400}, 0);
    for (int i = 1; i <= 4; ++i)
        window.touchMoved({100, 400.0 - 30 * i}, i * 0.02);
    window.touchEnded({100, 280}, 0.3);
}

} // namespace

TEST(Gestures, APanOnATableRunsAlongsideTheTablesScrollingWhenItsDelegateSaysSo) {
    Stage s;
    auto table = make<TableView>(Rect{0, 64, 375, 500});
    auto rows = std::make_shared<FiftyRows>();
    table->setDataSource(rows);
    s.screen->view()->addSubview(table);
    s.window->layoutIfNeeded();
    std::vector<GestureRecognizer::State> states;
    auto pan =
        std::make_shared<PanGestureRecognizer>([&](GestureRecognizer& r) { states.push_back(r.state()); });
    auto rules = std::make_shared<PanRules>();
    table->addGestureRecognizer(pan);

    dragUp(*s.window);
    // True when exactly one side won. If the pan won, states is filled and the offset is 0, so
    // false differs from true; if the table won, it is the other way round. When both or neither
    // react, the two sides are equal and the check fails.
    bool oneWon = states.empty() != (table->contentOffset().y == 0);
    EXPECT_TRUE(oneWon) << "without leave only one of the two pans recognises";

    pan->setDelegate(rules);
    states.clear();
    // Back to the top, so an offset above 0 can only come from the next drag.
    table->setContentOffset({0, 0});
    dragUp(*s.window);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), GestureRecognizer::State::Began);
    EXPECT_EQ(states.back(), GestureRecognizer::State::Ended);
    EXPECT_GT(table->contentOffset().y, 0) << "and the table scrolled too";

    rules->allowBegin = false;
    states.clear();
    dragUp(*s.window);
    EXPECT_TRUE(states.empty()) << "a pan whose delegate refuses never begins";
}

namespace {

// A slow drag, a finger moving in steps and resting before it lifts.
void gesturesSlowDrag(Window& window, Point from, Point to) {
    window.touchBegan(from, 0);
    for (int i = 1; i <= 5; ++i)
        window.touchMoved({from.x + (to.x - from.x) * i / 5, from.y + (to.y - from.y) * i / 5}, i * 0.02);
    // The same point again 0.4 seconds after the last step, so the finger has no speed left when
    // it lifts. That is why the list is expected at exactly 200 after a drag of 200 points.
    window.touchMoved(to, 0.5);
    window.touchEnded(to, 0.51);
}

} // namespace

// As on a phone: the back swipe from the left edge goes before the drags of the content it starts on
// (a pager that could page back), while in the middle the pager pages; from the edge, a drag that does
// not move right is not the swipe, and the list under it scrolls. A list takes only the drags along
// its own direction: a sideways drag over it reaches the recognisers above it.
TEST(Gestures, TheEdgeSwipeGoesFirstAndAListTakesOnlyDragsAlongIt) {
    // Declared first, so the window and screens are made inside this environment and are gone
    // before it ends.
    uitest::ManualEnvironment env;
    auto navigation = make<NavigationController>(make<ViewController>());
    auto window = uitest::showInWindow(navigation);
    auto screen = make<ViewController>();
    auto pager = make<ScrollView>(Rect{0, 0, 375, 200});
    pager->pagingEnabled = true;
    pager->setContentSize({3 * 375, 200});
    screen->view()->addSubview(pager);
    auto list = make<TableView>(Rect{0, 250, 375, 300});
    auto rows = std::make_shared<FiftyRows>();
    list->setDataSource(rows);
    screen->view()->addSubview(list);
    std::vector<GestureRecognizer::State> screenPan;
    screen->view()->addGestureRecognizer(std::make_shared<PanGestureRecognizer>(
        [&](GestureRecognizer& r) { screenPan.push_back(r.state()); }));
    // The same screen is pushed again after the swipe has popped it, so both offsets are set anew.
    // The pager goes to 375, its middle page, from where it could page either way.
    auto pushScreen = [&] {
        navigation->pushViewController(screen, false);
        window->layoutIfNeeded();
        pager->setContentOffset({375, 0});
        list->setContentOffset({0, 0});
    };
    const double pagerY = pager->convertPointTo({0, 100}, nullptr).y;
    const double listY = list->convertPointTo({0, 150}, nullptr).y;

    pushScreen();
    gesturesSlowDrag(*window, {5, pagerY}, {250, pagerY});
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "the edge swipe pops";
    // An unchanged offset shows that the pager took no part in the swipe, although the drag began
    // on it and moved in its direction.
    EXPECT_EQ(pager->contentOffset().x, 375);

    pushScreen();
    // Starts well away from the edge and moves 200 points right, more than half of the 375 point
    // page.
    gesturesSlowDrag(*window, {150, pagerY}, {350, pagerY});
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(pager->contentOffset().x, 0) << "the pager paged back";

    // The screen is still pushed from the last step. The finger starts at the edge but moves
    // straight up, so the back swipe must let it go to the list.
    gesturesSlowDrag(*window, {5, listY + 100}, {5, listY - 100});
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(list->contentOffset().y, 200) << "the list scrolled";

    // The earlier drags may have left states here, and only those of the next one count.
    screenPan.clear();
    gesturesSlowDrag(*window, {100, listY}, {300, listY});
    EXPECT_EQ(list->contentOffset().y, 200);
    ASSERT_FALSE(screenPan.empty()) << "the screen's pan took the sideways drag";
    EXPECT_EQ(screenPan.front(), GestureRecognizer::State::Began);
}
