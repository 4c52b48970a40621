/*
 * Tests the lock pattern view in its two modes, and the label that shows messages beside it. In
 * Set mode patterns are passed straight to drawPattern and the result is checked in the store and
 * in the delegate's reports; in Unlock mode touches are sent through the window, so hit testing
 * and node tracking take part. A Stage comes first in each test, as the views and the store work
 * in the environment it sets up.
 */
#include "KitFixtures.h"

#include "platform/kits/GestureLockStore.h"
#include "platform/kits/GestureLockView.h"
#include "platform/kits/LockMessageLabel.h"

#include <gtest/gtest.h>

using namespace kits;

namespace {

// Turns each callback into one line, so a single comparison checks which callbacks came, in what
// order, and with which pattern and verdict.
class Reports : public GestureLockViewDelegate {
public:
    std::vector<std::string> lines;
    void lockViewDidDrawTooFewNodes(GestureLockView&, const std::string& p) override {
        lines.push_back("short " + p);
    }
    void lockViewDidSetFirstPattern(GestureLockView&, const std::string& p) override {
        lines.push_back("first " + p);
    }
    void lockViewDidSetSecondPattern(GestureLockView&, const std::string& p, bool m) override {
        lines.push_back("second " + p + (m ? " match" : " differ"));
    }
    void lockViewDidDrawPattern(GestureLockView&, const std::string& p, bool right) override {
        lines.push_back("drawn " + p + (right ? " right" : " wrong"));
    }
};

} // namespace

TEST(GestureLock, SettingNeedsFourNodesThenTwoMatchingDrawings) {
    kittest::Stage s;
    auto lock = ui::make<GestureLockView>(ui::Rect{0, 200, 300, 300}, GestureLockView::Mode::Set);
    auto reports = std::make_shared<Reports>();
    lock->setDelegate(reports);
    lock->drawPattern("123");
    EXPECT_TRUE(lock->isShowingError());
    EXPECT_FALSE(GestureLockStore::firstPattern()) << "a short drawing stores nothing";
    lock->drawPattern("1236");
    EXPECT_FALSE(lock->isShowingError());
    EXPECT_EQ(GestureLockStore::firstPattern(), "1236");
    // The first pattern is 1236, so 1239 differs and nothing is saved as final.
    lock->drawPattern("1239");
    EXPECT_FALSE(GestureLockStore::savedPattern());
    // A short drawing during the second step does not discard the first pattern: 1236 below still
    // matches it.
    lock->drawPattern("12");
    lock->drawPattern("1236");
    EXPECT_EQ(GestureLockStore::savedPattern(), "1236");
    EXPECT_EQ(reports->lines, (std::vector<std::string>{"short 123", "first 1236", "second 1239 differ",
                                                        "short 12", "second 1236 match"}));
    GestureLockStore::removeAll();
    EXPECT_FALSE(GestureLockStore::savedPattern());
    EXPECT_FALSE(GestureLockStore::firstPattern());
}

TEST(GestureLock, UnlockComparesEveryDrawingWithTheSavedPatternDrawnByFinger) {
    kittest::Stage s;
    GestureLockStore::saveFinal("14789");
    auto lock = ui::make<GestureLockView>(ui::Rect{37, 200, 300, 300}, GestureLockView::Mode::Unlock);
    auto reports = std::make_shared<Reports>();
    lock->setDelegate(reports);
    s.screen->view()->addSubview(lock);
    s.window->layoutIfNeeded();
    auto stroke = [&](const std::string& pattern) {
        // The digit character becomes a node number, '7' giving 7, and the node's centre is
        // converted to the window's coordinates, which the touch calls take. The pattern must not
        // be empty.
        auto at = [&](char d) { return lock->convertPointTo(lock->nodeCenter(d - '0'), nullptr); };
        s.window->touchBegan(at(pattern[0]), 0);
        for (std::size_t i = 1; i < pattern.size(); ++i)
            s.window->touchMoved(at(pattern[i]), 0.05 * double(i));
        s.window->touchEnded(at(pattern.back()), 1);
    };
    stroke("14789");
    // Three nodes are too few when setting, but in Unlock mode the drawing is compared like the
    // others and reported as wrong, not as short.
    stroke("147");
    stroke("14785");
    EXPECT_EQ(reports->lines,
              (std::vector<std::string>{"drawn 14789 right", "drawn 147 wrong", "drawn 14785 wrong"}));
}

TEST(GestureLock, TheMessageLabelShowsItsThreeStates) {
    kittest::Stage s;
    auto label = ui::make<LockMessageLabel>(ui::Rect{0, 100, 375, 14});
    label->showNormal("为了您的安全信息，请绘制解锁图案");
    EXPECT_EQ(label->state(), LockMessageLabel::State::Normal);
    label->showWarningWithShake("两次手势密码不一致");
    EXPECT_EQ(label->state(), LockMessageLabel::State::WarningWithShake);
    EXPECT_EQ(label->textColor(), label->warningColor);
    EXPECT_TRUE(label->layer().animationForKey("shake"));
    // Animations follow the manual clock, so the shake ends by moving it one second, without
    // waiting.
    s.advance(1);
    EXPECT_FALSE(label->layer().animationForKey("shake"));
}
