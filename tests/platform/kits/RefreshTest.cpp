/*
 * Exercises the pull-down header and the pull-up footer on a table and on a web view's scroll
 * view. Drags go through the window as touches; a control that starts runs its action and shifts
 * the scroll view's inset and offset to stay in sight. Tests read the action log, the control's
 * state and the table's geometry. Running the action does not end the refresh: the control stays
 * refreshing, and ignores further starts, until it is told to end.
 */
#include "KitFixtures.h"

#include "platform/kits/RefreshFooter.h"
#include "platform/kits/RefreshHeader.h"

#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"

#include <gtest/gtest.h>

using namespace kits;
using State = RefreshControl::State;

namespace {

class RefreshRows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // Tests change this to grow or shrink the list and then call reloadData() so that the table
    // takes it up.
    int count = 20;
    int numberOfRows(ui::TableView&, int) override { return count; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override {
        auto cell = table.dequeueReusableCell("row", path);
        cell->textLabel()->setText("row " + path.toString());
        return cell;
    }
};

// A table filling the screen's view, with a header and a footer that log their actions.
struct List {
    // Declared first, so the stage is built before the table and its controls and destroyed after
    // them.
    kittest::Stage stage;
    std::shared_ptr<RefreshRows> rows = std::make_shared<RefreshRows>();
    std::shared_ptr<ui::TableView> table = ui::make<ui::TableView>(ui::Rect{0, 0, 375, 600});
    std::vector<std::string> log;
    std::shared_ptr<RefreshHeader> header;
    std::shared_ptr<RefreshFooter> footer;

    List() {
        table->setDataSource(rows);
        table->setDelegate(rows);
        stage.screen->view()->addSubview(table);
        // Both actions capture `this`, so a List must stay where it was built and not be copied or
        // moved.
        header = RefreshHeader::attach(table, [this] { log.push_back("refresh"); });
        footer = RefreshFooter::attach(table, [this] { log.push_back("more"); });
        stage.window->layoutIfNeeded();
    }
    void pullDown(double distance) { kittest::drag(*stage.window, {180, 100}, {180, 100 + distance}); }
    // Jumps to the end of the content first, so that the drag goes past the end instead of
    // scrolling through rows.
    void pullUp(double distance) {
        table->setContentOffset({0, table->maximumContentOffset().y});
        kittest::drag(*stage.window, {180, 500}, {180, 500 - distance});
    }
};

} // namespace

TEST(RefreshHeader, BeginningInCodeRunsTheActionAtOnceAndEndingGivesTheInsetBack) {
    List l;
    bool refreshingDuringAction = false;
    // Replaces the action given to attach(), so it has to write the log entry itself. It also
    // notes that the header already counts as refreshing while its action runs.
    l.header->setAction([&] {
        refreshingDuringAction = l.header->isRefreshing();
        l.log.push_back("refresh");
    });
    l.header->beginRefreshing();
    EXPECT_EQ(l.log, (std::vector<std::string>{"refresh"})) << "no run-loop turn needed";
    EXPECT_TRUE(refreshingDuringAction);
    EXPECT_EQ(l.header->stateLabel()->text(), "正在刷新…");
    EXPECT_EQ(l.table->contentOffset().y, -RefreshControl::kHeight) << "the header is in sight";
    l.header->beginRefreshing();
    EXPECT_EQ(l.log.size(), 1u) << "beginning again while refreshing runs nothing";

    l.footer->endRefreshing();
    EXPECT_TRUE(l.header->isRefreshing()) << "ending the footer leaves the header alone";
    l.header->endRefreshing();
    // The second call must change nothing: giving the inset back twice would leave the top inset
    // below zero.
    l.header->endRefreshing();
    EXPECT_EQ(l.header->state(), State::Idle);
    EXPECT_EQ(l.table->contentInset().top, 0);
    EXPECT_EQ(l.table->contentOffset().y, 0);
    EXPECT_EQ(l.header->stateLabel()->text(), "下拉刷新");
}

TEST(RefreshHeader, OnlyAPullPastTheHeaderStartsItWhenReleased) {
    List l;
    std::vector<State> statesWhileDragging;
    // Notes the header's state only when it differs from the last one noted, which reduces many
    // scroll events to the order of states.
    l.table->addListener([&](ui::ScrollView& s, ui::ScrollView::Event e) {
        if (e == ui::ScrollView::Event::DidScroll && s.isDragging() &&
            (statesWhileDragging.empty() || statesWhileDragging.back() != l.header->state()))
            statesWhileDragging.push_back(l.header->state());
    });
    l.pullDown(60); // 30 points past the top with the rubber band: short of the header
    EXPECT_TRUE(l.log.empty());
    EXPECT_EQ(l.table->contentOffset().y, 0);
    // The short pull has left its own entries, which would otherwise mix with those of the next
    // one.
    statesWhileDragging.clear();
    l.pullDown(200);
    // Refreshing is missing from the list because it begins on release, when the table is no
    // longer being dragged.
    EXPECT_EQ(statesWhileDragging, (std::vector<State>{State::Idle, State::Pulling}));
    EXPECT_EQ(l.log, (std::vector<std::string>{"refresh"}));
    EXPECT_TRUE(l.header->isRefreshing());
    EXPECT_EQ(l.table->contentOffset().y, -RefreshControl::kHeight) << "it rests with the header shown";
    l.pullDown(200);
    EXPECT_EQ(l.log.size(), 1u) << "no second start while refreshing";
    l.header->endRefreshing();
    EXPECT_EQ(l.table->contentOffset().y, 0);
}

TEST(RefreshFooter, APullUpPastTheEndLoadsMoreAndTheFooterFollowsTheContent) {
    List l;
    double end = l.table->contentSize().height;
    // With content taller than the table the footer starts where the rows end; the short-list test
    // below shows it at the table's own height instead.
    EXPECT_EQ(l.footer->frame().y(), end);
    l.pullUp(60);
    EXPECT_TRUE(l.log.empty());
    l.pullUp(200);
    EXPECT_EQ(l.log, (std::vector<std::string>{"more"}));
    EXPECT_TRUE(l.footer->isRefreshing());
    // The table is 600 high, so this offset puts the footer's lower edge exactly on the table's
    // bottom edge.
    EXPECT_EQ(l.table->contentOffset().y, end + RefreshFooter::kFooterHeight - 600) << "the footer in sight";
    // The rows grow while the footer is still refreshing, as they would when a further page
    // arrives, and the footer has to move down to the new end.
    l.rows->count = 30;
    l.table->reloadData();
    l.footer->endRefreshing();
    EXPECT_EQ(l.footer->frame().y(), l.table->contentSize().height);
    EXPECT_EQ(l.table->contentInset().bottom, 0);

    l.footer->endRefreshingWithNoMoreData();
    EXPECT_EQ(l.footer->stateLabel()->text(), "没有更多数据了");
    l.pullUp(200);
    EXPECT_EQ(l.log.size(), 1u) << "no more data: pulls do nothing";
    // Without this the footer would go on ignoring pulls; the next one makes the second log entry.
    l.footer->resetNoMoreData();
    l.pullUp(200);
    EXPECT_EQ(l.log.size(), 2u);
}

TEST(RefreshFooter, SitsAtTheBottomOfAShortListAndStillLoads) {
    List l;
    l.rows->count = 2;
    l.table->reloadData();
    // Two rows do not fill the 600-point table, so the footer sits at the table's bottom edge
    // rather than right under the rows.
    EXPECT_EQ(l.footer->frame().y(), 600);
    l.pullUp(200);
    EXPECT_EQ(l.log, (std::vector<std::string>{"more"}));
}

TEST(RefreshHeader, DetachedControlsGiveBackTheirInsetAndIgnoreLaterPulls) {
    List l;
    l.header->beginRefreshing();
    // Detached in the middle of a refresh, with no endRefreshing(), the header still has to hand
    // its inset back.
    l.header->removeFromScrollView();
    EXPECT_EQ(l.table->contentInset().top, 0);
    EXPECT_EQ(l.header->superview(), nullptr);
    // The footer is taken out the ordinary way for a view, which must silence it just as well.
    l.footer->removeFromSuperview();
    l.pullDown(200);
    l.pullUp(200);
    EXPECT_EQ(l.log, (std::vector<std::string>{"refresh"}));
    auto second = RefreshHeader::attach(l.table, [&] { l.log.push_back("second"); });
    auto third = RefreshHeader::attach(l.table, [&] { l.log.push_back("third"); });
    EXPECT_EQ(second->scrollView(), nullptr) << "a new header replaces the old one";
    // pullUp() left the table at its end; a downward drag reaches the header only from the top.
    l.table->setContentOffset({0, 0});
    l.pullDown(200);
    EXPECT_EQ(l.log.back(), "third");
}

TEST(RefreshHeader, WorksOnAWebViewsScrollView) {
    kittest::Stage s;
    auto web = ui::make<ui::WebView>(ui::Rect{0, 0, 375, 574});
    s.screen->view()->addSubview(web);
    int pulls = 0;
    auto header = RefreshHeader::attach(web->scrollView(), [&] { ++pulls; });
    s.window->layoutIfNeeded();
    // The drag lands on the web view, and its scroll view has to pass it to the header as a table
    // does.
    kittest::drag(*s.window, {180, 100}, {180, 300});
    EXPECT_EQ(pulls, 1);
    EXPECT_TRUE(header->isRefreshing());
}
