/*
 * Checks how a flow layout places items and how a collection view built on it asks for, reuses and
 * selects cells. The first test passes section metrics straight to the layout and compares frames,
 * without a view or window. The other two build a StripScreen, whose Strip is both data source and
 * delegate and records what it is asked and told, while StripCell counts its own making. The
 * expected values follow from items of 160 by 105 with gaps and side insets of 10.
 */
#include "Fixtures.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"

#include <gtest/gtest.h>

using namespace ui;

TEST(CollectionViewFlowLayout, PlacesItemsInLinesAlongTheScrollDirection) {
    using Metrics = CollectionViewFlowLayout::SectionMetrics;
    struct Case {
        const char* name;
        CollectionViewScrollDirection direction;
        Size view;
        std::vector<Metrics> sections;
        // One inner list per section, so a section without items still has an empty list here.
        std::vector<std::vector<Rect>> frames;
        Size content;
    };
    auto items = [](int n, Size size) { return std::vector<Size>(static_cast<std::size_t>(n), size); };
    const auto H = CollectionViewScrollDirection::Horizontal, V = CollectionViewScrollDirection::Vertical;
    // Metrics holds the insets, the gap between lines, then the gap between items in a line. In
    // the columns of two, 50 + 10 + 50 fills the height of 110 exactly, so the third item opens a
    // column at 40 + 5 = 45. In the wrapping rows the insets leave 300 of 320; three items would
    // need 320, so the third drops to 10 + 50 + 10 = 70. That section ends at 130, and the next
    // one's top inset of 5 gives 135.
    const std::vector<Case> cases = {
        {"a strip of one row",
         H,
         {355, 105},
         {Metrics{{0, 10, 0, 10}, 10, 10, items(3, {160, 105})}},
         {{{10, 0, 160, 105}, {180, 0, 160, 105}, {350, 0, 160, 105}}},
         {520, 105}},
        {"columns of two, filled top to bottom",
         H,
         {300, 110},
         {Metrics{{}, 5, 10, items(3, {40, 50})}},
         {{{0, 0, 40, 50}, {0, 60, 40, 50}, {45, 0, 40, 50}}},
         {85, 110}},
        {"rows wrap and sections follow each other",
         V,
         {320, 500},
         {Metrics{{10, 10, 10, 10}, 10, 10, items(3, {100, 50})},
          Metrics{{5, 0, 0, 0}, 10, 10, items(1, {320, 20})}},
         {{{10, 10, 100, 50}, {120, 10, 100, 50}, {10, 70, 100, 50}}, {{0, 135, 320, 20}}},
         {320, 155}},
        {"smaller items are centred across their line",
         V,
         {320, 500},
         {Metrics{{}, 10, 10, {{100, 40}, {100, 20}}}},
         {{{0, 0, 100, 40}, {110, 10, 100, 20}}},
         {320, 40}},
        {"an empty section keeps its insets",
         V,
         {320, 500},
         {Metrics{{8, 0, 8, 0}, 10, 10, {}}},
         {{}},
         {320, 16}},
    };
    for (const Case& c : cases) {
        CollectionViewFlowLayout layout;
        layout.scrollDirection = c.direction;
        auto result = layout.layout(c.sections, c.view);
        EXPECT_EQ(result.itemFrames, c.frames) << c.name;
        EXPECT_EQ(result.contentSize, c.content) << c.name;
    }
}

namespace {

// A strip cell that makes its image view when it is made, as the home tab's cells do.
class StripCell : public CollectionViewCell {
public:
    explicit StripCell(const Rect& frame) : CollectionViewCell(frame) {
        ++made;
        madeWith.push_back(frame.size);
        imageView = make<ImageView>(bounds());
        addSubview(imageView);
    }
    std::shared_ptr<ImageView> imageView;
    // Static because the collection view makes the cells itself; StripScreen sets both records
    // back for each test.
    static inline int made = 0;
    static inline std::vector<Size> madeWith;
};

class Strip : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    int count = 5;
    std::vector<int> asked;
    std::vector<std::string> selections;
    int numberOfItems(CollectionView&, int) override { return count; }
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& view, const IndexPath& path) override {
        asked.push_back(path.item());
        auto cell = view.dequeueReusableCell("HomeCollectionViewCell", path);
        // Written on every request, so a reused cell tells which item it serves now: the one
        // tagged 100 for item 0 later carries 103.
        cell->setTag(100 + path.item());
        return cell;
    }
    Size sizeForItem(CollectionView&, const CollectionViewFlowLayout&, const IndexPath&) override {
        return {160, 105};
    }
    EdgeInsets insetForSection(CollectionView&, const CollectionViewFlowLayout&, int) override {
        return {0, 10, 0, 10};
    }
    void didSelectItem(CollectionView&, const IndexPath& path) override {
        selections.push_back("select " + std::to_string(path.item()));
    }
    void didDeselectItem(CollectionView&, const IndexPath& path) override {
        selections.push_back("deselect " + std::to_string(path.item()));
    }
};

struct StripScreen {
    std::shared_ptr<ViewController> screen = make<ViewController>();
    // Needs screen, which is declared first and so built first. The window is laid out here,
    // before the strip is added, so the strip's first layout waits for layout().
    std::shared_ptr<Window> window = uitest::showInWindow(screen);
    std::shared_ptr<Strip> strip = std::make_shared<Strip>();
    std::shared_ptr<CollectionView> view;

    StripScreen() {
        auto layout = std::make_shared<CollectionViewFlowLayout>();
        layout->scrollDirection = CollectionViewScrollDirection::Horizontal;
        view = make<CollectionView>(Rect{5, 37, 355, 105}, layout);
        view->registerClass<StripCell>("HomeCollectionViewCell");
        view->setDataSource(strip);
        view->setDelegate(strip);
        screen->view()->addSubview(view);
        StripCell::made = 0;
        StripCell::madeWith.clear();
    }
    void layout() { window->layoutIfNeeded(); }
};

} // namespace

TEST(CollectionView, AsksForTheVisibleItemsOnlyInOrderAndReusesCellsThatScrollAway) {
    StripScreen s;
    EXPECT_TRUE(s.strip->asked.empty()) << "nothing is asked before the first layout";
    s.layout();
    // The strip is 355 wide and item 2 starts at 350, so 5 points of it show; item 3 starts at
    // 520.
    EXPECT_EQ(s.strip->asked, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(StripCell::madeWith, (std::vector<Size>(3, Size{160, 105})))
        << "cells made at their item's size";
    EXPECT_EQ(s.view->contentSize(), (Size{860, 105}));
    EXPECT_EQ(s.view->cellForItem(IndexPath::forItem(2, 0))->frame(), (Rect{350, 0, 160, 105}));

    auto first = s.view->cellForItem(IndexPath::forItem(0, 0));
    s.strip->asked.clear();
    // Now 400 to 755 is in sight: item 2 stays until 510, and items 3 and 4 come in at 520 and
    // 690. No layout() follows, so the offset change alone must fetch them.
    s.view->setContentOffset({400, 0});
    EXPECT_EQ(s.strip->asked, (std::vector<int>{3, 4}));
    EXPECT_EQ(StripCell::made, 3) << "items 3 and 4 reused the cells items 0 and 1 gave back";
    EXPECT_EQ(s.view->cellForItem(IndexPath::forItem(3, 0)), first);
    EXPECT_EQ(first->tag(), 103);

    s.strip->count = 1;
    s.view->reloadData();
    // The one item left spans 10 to 170, out of sight from offset 400.
    s.view->setContentOffset({0, 0});
    s.layout();
    EXPECT_EQ(s.view->visibleCells().size(), 1u);
    EXPECT_EQ(s.view->contentSize().width, 180);
}

TEST(CollectionView, ATapSelectsTheItemUnderTheFingerButADragDoesNot) {
    StripScreen s;
    s.layout();
    // Points are in the strip's coordinates, but tap() takes window locations. Item 0 ends at 170
    // and item 1 starts at 180, so 175 hits neither, and that tap deselects nothing.
    uitest::tap(*s.window, s.view->convertPointTo({200, 50}, nullptr)); // item 1
    uitest::tap(*s.window, s.view->convertPointTo({50, 50}, nullptr));  // item 0
    uitest::tap(*s.window, s.view->convertPointTo({175, 50}, nullptr)); // the gap between them
    EXPECT_EQ(s.strip->selections, (std::vector<std::string>{"select 1", "deselect 1", "select 0"}));
    EXPECT_TRUE(s.view->cellForItem(IndexPath::forItem(0, 0))->isSelected());

    Point from = s.view->convertPointTo({300, 50}, nullptr), to = s.view->convertPointTo({100, 50}, nullptr);
    s.window->touchBegan(from, 1);
    for (int i = 1; i <= 5; ++i)
        s.window->touchMoved({from.x + (to.x - from.x) * i / 5, from.y}, 1 + i / 60.0);
    s.window->touchEnded(to, 1.2);
    EXPECT_EQ(s.strip->selections.size(), 3u);
    EXPECT_GT(s.view->contentOffset().x, 0) << "the strip scrolled instead";
}
