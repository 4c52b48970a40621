/*
 * Simulated finger drags check a scroll view's paging, bouncing and delegate callbacks. The drag
 * helper feeds timed touches to a Window, the scroll view answers through a ScrollLog, and the
 * tests compare the recorded strings and the offset at rest. No test waits or advances a clock
 * after a drag, so they rely on the scroll view having settled by the time drag returns.
 * LoopingPager changes the offset from inside the did-scroll callback, which makes that callback
 * re-enter itself.
 */
#include "Fixtures.h"

#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

class ScrollLog : public ScrollViewDelegate {
public:
    std::vector<std::string> events;
    void scrollViewDidScroll(ScrollView& s) override {
        // The cast drops the fraction, so an offset of 299.9 would be logged as 299. The exact
        // strings in the tests depend on this.
        events.push_back("scroll " + std::to_string(int(s.contentOffset().x)));
    }
    void scrollViewWillBeginDragging(ScrollView&) override { events.push_back("willBeginDragging"); }
    void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
        events.push_back(decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
    }
    void scrollViewWillBeginDecelerating(ScrollView&) override { events.push_back("willBeginDecelerating"); }
    void scrollViewDidEndDecelerating(ScrollView& s) override {
        events.push_back("didEndDecelerating " + std::to_string(int(s.contentOffset().x)));
    }
};

// Drags a finger across the window in steps a frame apart; a slow release holds still first.
void drag(Window& window, Point from, Point to, bool fling) {
    const int steps = 5;
    window.touchBegan(from, 0);
    for (int i = 1; i <= steps; ++i) {
        double f = double(i) / steps;
        window.touchMoved({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}, i / 60.0);
    }
    // The last step falls at 5/60, about 0.083 s, and a fling lifts 0.01 s later while the finger
    // is still moving fast. A slow release repeats the final point 0.3 s on, so the finger has
    // been still for a while when it lifts at about 0.393 s.
    double end = steps / 60.0;
    if (!fling) window.touchMoved(to, end += 0.3);
    window.touchEnded(to, end + 0.01);
}

// Four pages of 300 points, resting at offsets 0, 300, 600 and 900. With bouncing off, 0 and 900
// are hard limits.
struct Pager {
    std::shared_ptr<ViewController> screen = make<ViewController>();
    std::shared_ptr<ScrollView> pages = make<ScrollView>(Rect{0, 0, 300, 400});
    std::shared_ptr<ScrollLog> log = std::make_shared<ScrollLog>();
    std::shared_ptr<Window> window;

    Pager() {
        window = uitest::showInWindow(screen);
        pages->setContentSize({1200, 400});
        pages->pagingEnabled = true;
        pages->bounces = false;
        pages->setDelegate(log);
        screen->view()->addSubview(pages);
    }
};

} // namespace

TEST(ScrollView, AFlingOnAPagerCallsTheDelegateInOrderAndRestsOnTheNextPage) {
    Pager p;
    // The finger travels 100 points, a third of a page. By distance alone page 0 would be nearer,
    // so coming to rest at 300 shows that the speed of release turns the page.
    drag(*p.window, {250, 200}, {150, 200}, true);
    EXPECT_EQ(p.pages->contentOffset().x, 300);
    const auto& e = p.log->events;
    // Five is the shortest full sequence: begin dragging, one scroll, end dragging, begin
    // decelerating, end decelerating.
    ASSERT_GE(e.size(), 5u);
    EXPECT_EQ(e.front(), "willBeginDragging");
    auto endDrag = std::find(e.begin(), e.end(), "didEndDragging(decelerate)");
    ASSERT_NE(endDrag, e.end());
    // Between the start and the end of the drag nothing but scroll events may appear.
    EXPECT_TRUE(
        std::all_of(e.begin() + 1, endDrag, [](const std::string& s) { return s.rfind("scroll", 0) == 0; }));
    EXPECT_EQ(*(endDrag + 1), "willBeginDecelerating");
    EXPECT_EQ(e.back(), "didEndDecelerating 300");
}

TEST(ScrollView, ASlowReleaseSnapsToTheNearestPageAndNeverPassesTheEdgesWithoutBounce) {
    Pager p;
    drag(*p.window, {290, 200}, {80, 200}, false); // 210 points: nearer page 1
    EXPECT_EQ(p.pages->contentOffset().x, 300);
    // 900 is the last page, 1200 - 300. The log is cleared afterwards so that the count below sees
    // the second drag alone.
    p.pages->setContentOffset({900, 0});
    p.log->events.clear();
    drag(*p.window, {290, 200}, {10, 200}, true);
    EXPECT_EQ(p.pages->contentOffset().x, 900) << "the last page stays put";
    // The offset is already at its limit when the finger lifts, so there is no deceleration to
    // report the end of.
    EXPECT_EQ(std::count(p.log->events.begin(), p.log->events.end(), "didEndDecelerating 900"), 0);
}

TEST(ScrollView, BouncingLetsADragPassTheTopAndSpringsBack) {
    auto screen = make<ViewController>();
    auto window = uitest::showInWindow(screen);
    auto list = make<ScrollView>(Rect{0, 0, 300, 400});
    list->setContentSize({300, 1000});
    screen->view()->addSubview(list);
    std::vector<double> offsets;
    // The offset has to be caught at the end of the drag, because the view has sprung back to 0
    // before drag returns.
    list->addListener([&](ScrollView& s, ScrollView::Event e) {
        if (e == ScrollView::Event::DidEndDragging) offsets.push_back(s.contentOffset().y);
    });
    // A pull of 200 points down from offset 0. The check below asks for no more than 50 of them,
    // which leaves room for resistance past the edge.
    drag(*window, {150, 100}, {150, 300}, false);
    ASSERT_EQ(offsets.size(), 1u);
    EXPECT_LT(offsets[0], -50) << "pulled below the top while dragging";
    EXPECT_EQ(list->contentOffset().y, 0) << "and back at rest";
}

TEST(ScrollView, TouchesOnAScrollViewDoNotReachTheScreen) {
    auto log = std::make_shared<std::vector<std::string>>();
    auto screen = make<uitest::RecordingScreen>("screen", log);
    auto window = uitest::showInWindow(screen);
    screen->view()->addSubview(make<ScrollView>(Rect{0, 0, 100, 100}));
    // Drops whatever was recorded while the screen was being shown. Of the two taps, (50, 50)
    // lands on the scroll view and (200, 200) beside it, so a single entry is expected.
    log->clear();
    uitest::tap(*window, {50, 50});
    uitest::tap(*window, {200, 200});
    EXPECT_EQ(*log, (std::vector<std::string>{"screen:touchesBegan"}));
}

namespace {

// An endless pager of three items over five pages (the last item, the three, the first): it jumps to
// the real page when the offset reaches either copy, as a banner does in its did-scroll callback.
class LoopingPager : public ScrollLog {
public:
    void scrollViewDidScroll(ScrollView& s) override {
        // Logged before the jump, since setContentOffset calls back into this method and the
        // nested entry must come second.
        ScrollLog::scrollViewDidScroll(s);
        // With a content width of 1000 and pages of 200, an offset of 0 or less jumps to 1000 -
        // 400 = 600, and 800 or more jumps to 200. Both targets lie strictly between the limits,
        // so the nested call does not jump again. That needs at least three pages: with two, the
        // first jump would land on 0 itself.
        double width = s.bounds().width(), x = s.contentOffset().x;
        if (x <= 0)
            s.setContentOffset({s.contentSize().width - 2 * width, 0});
        else if (x >= s.contentSize().width - width)
            s.setContentOffset({width, 0});
    }
};

} // namespace

TEST(ScrollView, AnOffsetSetDuringADragHoldsAndTheFingerCarriesOnFromIt) {
    auto screen = make<ViewController>();
    auto window = uitest::showInWindow(screen);
    auto pages = make<ScrollView>(Rect{0, 0, 200, 100});
    auto loop = std::make_shared<LoopingPager>();
    pages->pagingEnabled = true;
    pages->setContentSize({1000, 100});
    // Set before the delegate is attached, so the log starts with the drag.
    pages->setContentOffset({200, 0});
    pages->setDelegate(loop);
    screen->view()->addSubview(pages);
    drag(*window, {10, 50}, {290, 50}, true); // one page and a bit to the left, past the first copy
    const auto& e = loop->events;
    auto jump = std::find(e.begin(), e.end(), "scroll 600");
    ASSERT_NE(jump, e.end()) << "the pager jumped to its last real page";
    auto endDrag = std::find(e.begin(), e.end(), "didEndDragging(decelerate)");
    ASSERT_NE(endDrag, e.end());
    EXPECT_LT(jump, endDrag);
    // Each of the five moves is 56 points. From 200 the offset goes 144, 88, 32 and then below 0,
    // which triggers the jump to 600, and the fifth move gives 600 - 56 = 544. Had the drag kept
    // measuring from its starting offset, the jump would have been lost here.
    EXPECT_EQ(*(endDrag - 1), "scroll 544") << "the finger's last move continued from the jump";
    EXPECT_EQ(e.front(), "willBeginDragging");
    // One page back from the start at 200 is the copy at 0, whose real page is at 600.
    EXPECT_EQ(e.back(), "didEndDecelerating 600") << "a fling to the right rests one page back";
}
