/*
 * Small view trees built by hand check parent links, coordinate conversion, resizing, hit testing
 * and layout marking. The later a view stands in its parent's list of subviews, the further in
 * front it is, and hit testing follows that order. Most tests need no window; the conversion test
 * uses one as the root.
 */
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

using namespace ui;

TEST(ViewTree, AddingAViewThatHasAParentMovesIt) {
    auto first = make<View>(Rect{0, 0, 100, 44});
    auto second = make<View>(Rect{0, 0, 100, 44});
    auto label = make<Label>(Rect{0, 0, 80, 20});
    first->addSubview(label);
    second->addSubview(label);
    EXPECT_TRUE(first->subviews().empty());
    ASSERT_EQ(second->subviews().size(), 1u);
    EXPECT_EQ(label->superview(), second);
    // Adding it again to the same parent brings it to the front without a duplicate.
    auto other = make<View>();
    second->addSubview(other);
    second->addSubview(label);
    EXPECT_EQ(second->subviews().size(), 2u);
    EXPECT_EQ(second->subviews().back(), label);
}

TEST(ViewTree, OrderOperationsAndRemoval) {
    auto parent = make<View>();
    auto a = make<View>(), b = make<View>(), c = make<View>();
    parent->addSubview(a);
    parent->addSubview(b);
    parent->insertSubview(c, 0);
    // Index 0 is the back. Sending b to the back then gives b, c, a, and bringing c to the front
    // gives b, a, c.
    EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>>{c, a, b}));
    parent->sendSubviewToBack(b);
    parent->bringSubviewToFront(c);
    EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>>{b, a, c}));
    a->removeFromSuperview();
    EXPECT_EQ(a->superview(), nullptr);
    EXPECT_EQ(parent->subviews().size(), 2u);
    // A view never becomes its own ancestor.
    b->addSubview(parent);
    EXPECT_EQ(parent->superview(), nullptr);
}

TEST(ViewTree, ChildForgetsAParentThatIsGone) {
    auto child = make<View>();
    {
        // The inner scope holds the last reference to the parent, and a child does not keep its
        // parent alive. The child outlives it, so the raw pointer must be cleared as well as the
        // shared one.
        auto parent = make<View>();
        parent->addSubview(child);
    }
    EXPECT_EQ(child->superview(), nullptr);
    EXPECT_EQ(child->superviewPointer(), nullptr);
}

TEST(ViewTree, ViewWithTagSearchesDepthFirstIncludingItself) {
    auto root = make<View>();
    root->setTag(1);
    auto branch = make<View>();
    auto deep = make<View>();
    deep->setTag(7);
    auto later = make<View>();
    later->setTag(7);
    branch->addSubview(deep);
    root->addSubview(branch);
    // Both views have tag 7, and this one is nearer the root. Depth-first search still finds deep,
    // because its branch was added earlier; a level-by-level search would return later.
    root->addSubview(later);
    EXPECT_EQ(root->viewWithTag(1), root);
    EXPECT_EQ(root->viewWithTag(7), deep);
    EXPECT_EQ(root->viewWithTag(99), nullptr);
}

TEST(ViewGeometry, ConvertsBetweenViewsAndWindowThroughScrollOffsets) {
    auto window = make<Window>(Rect{0, 0, 375, 667});
    auto container = make<View>(Rect{10, 64, 300, 400});
    auto scrolled = make<View>(Rect{0, 100, 300, 200});
    // A bounds origin of 50 moves the content up by 50 points, just as a scroll offset does.
    scrolled->setBounds({{0, 50}, {300, 200}});
    auto field = make<View>(Rect{20, 80, 100, 30});
    window->addSubview(container);
    container->addSubview(scrolled);
    scrolled->addSubview(field);
    // A null target means window coordinates. x is 10 + 0 + 20 = 30 and y is 64 + 100 - 50 + 80 =
    // 194.
    EXPECT_EQ(field->convertPointTo({0, 0}, nullptr), (Point{30, 64 + 100 - 50 + 80}));
    // Stopping at the container leaves out its own origin, so y is 100 - 50 + 80 = 130. The next
    // check goes the other way, from (30, 194) back to (20, 130).
    EXPECT_EQ(field->convertRectTo({0, 0, 100, 30}, container.get()), (Rect{20, 130, 100, 30}));
    EXPECT_EQ(container->convertPointFrom({30, 194}, nullptr), (Point{20, 130}));
    EXPECT_EQ(field->window(), window);
}

TEST(ViewGeometry, CenterAndFrameStayInStep) {
    auto v = make<View>(Rect{10, 20, 100, 50});
    EXPECT_EQ(v->center(), (Point{60, 45}));
    v->setCenter({100, 100});
    // The centre moves and the size stays: 100 - 50 = 50 and 100 - 25 = 75.
    EXPECT_EQ(v->frame(), (Rect{50, 75, 100, 50}));
}

TEST(ViewGeometry, FlexibleWidthKeepsABarAtTheBottomEdge) {
    auto bar = make<View>(Rect{0, 20, 320, 44});
    auto progress = make<View>(Rect{0, 42, 320, 2});
    progress->setAutoresizingMask(FlexibleWidth | FlexibleTopMargin);
    bar->addSubview(progress);
    // The bar grows by 94 in width and 6 in height. The flexible width takes the 94, giving 414,
    // and the flexible top margin takes the 6, giving 42 + 6 = 48, while the height stays 2.
    bar->setFrame({0, 20, 414, 50});
    EXPECT_EQ(progress->frame(), (Rect{0, 48, 414, 2}));
}

TEST(ViewHitTest, RespectsHiddenAlphaInteractionOrderAndBounds) {
    auto root = make<View>(Rect{0, 0, 200, 200});
    auto below = make<View>(Rect{0, 0, 100, 100});
    auto above = make<View>(Rect{0, 0, 100, 100});
    auto outside = make<View>(Rect{150, 150, 100, 100}); // half outside its parent
    root->addSubview(below);
    root->addSubview(above);
    root->addSubview(outside);
    // Both views cover the point, and the one added later wins.
    EXPECT_EQ(root->hitTest({50, 50}), above);
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(View&);
    };
    for (Case c : {Case{"hidden", [](View& v) { v.setHidden(true); }},
                   Case{"transparent", [](View& v) { v.setAlpha(0.0); }},
                   Case{"no interaction", [](View& v) { v.setUserInteractionEnabled(false); }}}) {
        // A new view goes in front of above for each case. If the change did not take it out of
        // hit testing, it would be returned instead. It is removed again so that the next case
        // starts from the same tree.
        auto top = make<View>(Rect{0, 0, 100, 100});
        root->addSubview(top);
        c.change(*top);
        EXPECT_EQ(root->hitTest({50, 50}), above) << c.name;
        top->removeFromSuperview();
    }
    EXPECT_EQ(root->hitTest({160, 160}), outside);
    // (210, 210) lies inside the subview, which reaches to 250, but past the root's edge at 200.
    EXPECT_EQ(root->hitTest({210, 210}), nullptr) << "outside the parent's bounds nothing is hit";
}

namespace {
// Counts the layout passes a view receives and arranges nothing.
class CountingView : public View {
public:
    int layouts = 0;
    void layoutSubviews() override { ++layouts; }
};
} // namespace

TEST(ViewLayout, LaysOutMarkedViewsOnceParentsFirst) {
    auto root = make<CountingView>();
    auto child = make<CountingView>();
    root->addSubview(child);
    root->layoutIfNeeded();
    // New views start out marked, so the first pass reaches both without a call to setNeedsLayout.
    EXPECT_EQ(root->layouts, 1);
    EXPECT_EQ(child->layouts, 1);
    root->layoutIfNeeded();
    EXPECT_EQ(child->layouts, 1) << "nothing marked, nothing laid out";
    // Marking the child leaves the parent's count alone, yet a pass started at the root must still
    // find the child.
    child->setNeedsLayout();
    root->layoutIfNeeded();
    EXPECT_EQ(root->layouts, 1);
    EXPECT_EQ(child->layouts, 2);
    child->setFrame({0, 0, 10, 10});
    root->layoutIfNeeded();
    EXPECT_EQ(child->layouts, 3) << "a change of size marks the view";
}
