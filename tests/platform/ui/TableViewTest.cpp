/*
 * A table view is driven with counted rows to check which cells it asks for, when it asks, and how
 * taps and drags on rows are told apart. ListScreen wires a NumberedRows to the table as both data
 * source and delegate and runs the first layout, so a test starts with the first screen of cells
 * already requested. Tests that change the row counts must call reloadData and then lay out the
 * window before they look at cells. The last test feeds a table from a TableViewController
 * instead.
 */
#include "Fixtures.h"

#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

// Numbered rows in sections; every cell request and every cell made is recorded.
class NumberedRows : public TableViewDataSource, public TableViewDelegate {
public:
    // One entry per section. Changing it has no effect on the table until reloadData asks for the
    // counts again.
    std::vector<int> rowsPerSection{10000};
    std::vector<std::string> requests;
    int cellsMade = 0;
    std::vector<IndexPath> selected;
    double headerHeight = 0;

    int numberOfSections(TableView&) override { return static_cast<int>(rowsPerSection.size()); }
    int numberOfRows(TableView&, int section) override {
        return rowsPerSection[static_cast<std::size_t>(section)];
    }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& path) override {
        requests.push_back(path.toString());
        // A reused cell still carries the text of its former row, so the text is set below on both
        // paths. cellsMade grows only when the table has no spare cell to hand out, which is how
        // the tests tell reuse from creation.
        auto cell = table.dequeueReusableCell("row");
        if (!cell) {
            cell = make<TableViewCell>(TableViewCellStyle::Value1, "row");
            // Selection without a highlight: the tap test relies on this to show that didSelectRow
            // is called all the same.
            cell->selectionStyle = TableViewCellSelectionStyle::None;
            ++cellsMade;
        }
        cell->textLabel()->setText("第" + path.toString() + "行");
        return cell;
    }
    double heightForHeader(TableView&, int) override { return headerHeight; }
    double heightForFooter(TableView&, int) override { return 0; }
    void didSelectRow(TableView&, const IndexPath& path) override { selected.push_back(path); }
};

struct ListScreen {
    std::shared_ptr<ViewController> screen = make<ViewController>();
    std::shared_ptr<Window> window = uitest::showInWindow(screen);
    // 440 points hold exactly ten rows of 44. The table starts at y 64, which the tests add to a
    // row's position when they tap in window coordinates.
    std::shared_ptr<TableView> table = make<TableView>(Rect{0, 64, 375, 440});
    std::shared_ptr<NumberedRows> rows = std::make_shared<NumberedRows>();

    ListScreen() {
        table->setDataSource(rows);
        table->setDelegate(rows);
        screen->view()->addSubview(table);
        // Cells are requested at layout, so without this the requests would still be empty when a
        // test begins.
        window->layoutIfNeeded();
    }
};

// Both ends are included: rowNames(0, 0, 9) gives ten names, "0.0" to "0.9".
std::vector<std::string> rowNames(int section, int from, int to) {
    std::vector<std::string> names;
    for (int r = from; r <= to; ++r)
        names.push_back(IndexPath{section, r}.toString());
    return names;
}

} // namespace

TEST(TableView, TenThousandRowsCreateOnlyTheVisibleCellsTopToBottomAndReuseThemWhileScrolling) {
    ListScreen s;
    // 440 points of 44-point rows: rows 0 to 9.
    EXPECT_EQ(s.rows->requests, rowNames(0, 0, 9));
    EXPECT_EQ(s.rows->cellsMade, 10);
    EXPECT_EQ(s.table->contentSize().height, 440000);
    // Holding these pointers lets the test recognise the same cell object later under another row.
    std::vector<std::shared_ptr<TableViewCell>> firstCells = s.table->visibleCells();
    s.rows->requests.clear();
    // Exactly one screen down: rows 0 to 9 leave and 10 to 19 enter, so ten freed cells cover ten
    // new rows.
    s.table->setContentOffset({0, 440});
    s.window->layoutIfNeeded();
    EXPECT_EQ(s.rows->requests, rowNames(0, 10, 19));
    EXPECT_EQ(s.rows->cellsMade, 10) << "a screen further down reuses the cells that left";
    EXPECT_EQ(s.table->cellForRow({0, 10}), firstCells[0]) << "reused oldest first";
    EXPECT_EQ(s.table->cellForRow({0, 10})->textLabel()->text(), "第0.10行");
    // A row that is off screen has no cell, so the lookup gives null.
    EXPECT_FALSE(s.table->cellForRow({0, 9}));
    s.rows->requests.clear();
    // At 462 the view covers 462 to 902, which is the lower half of row 10 through the upper half
    // of row 20. All ten cells are still in use, so row 20 may need an eleventh. No layout call
    // follows here: the request has to be made by the time setContentOffset returns.
    s.table->setContentOffset({0, 440 + 22});
    EXPECT_EQ(s.rows->requests, (std::vector<std::string>{"0.20"})) << "half a row further: one new row";
    EXPECT_EQ(s.table->visibleCells().size(), 11u);
    EXPECT_LE(s.rows->cellsMade, 11);
}

TEST(TableView, CellsComeAtLayoutAfterAReloadWithChangingSectionCounts) {
    ListScreen s;
    s.rows->rowsPerSection = {2, 3};
    s.rows->headerHeight = 10;
    s.rows->requests.clear();
    s.table->reloadData();
    EXPECT_TRUE(s.rows->requests.empty()) << "counts now, cells at the next layout";
    EXPECT_EQ(s.table->numberOfSections(), 2);
    // Two headers of 10 and five rows of 44 make 240 points, less than the table's 440, so the
    // next layout asks for every row.
    EXPECT_EQ(s.table->contentSize().height, 2 * 10 + 5 * 44);
    s.window->layoutIfNeeded();
    EXPECT_EQ(s.rows->requests, (std::vector<std::string>{"0.0", "0.1", "1.0", "1.1", "1.2"}));
    // Row 1.0 lies below the first header, two rows and its own section's header: 10 + 88 + 10 =
    // 108.
    EXPECT_EQ(s.table->rectForRow({1, 0}), (Rect{0, 10 + 88 + 10, 375, 44}));
    s.rows->rowsPerSection = {1};
    s.rows->requests.clear();
    s.table->reloadData();
    s.window->layoutIfNeeded();
    EXPECT_EQ(s.rows->requests, (std::vector<std::string>{"0.0"}));
    EXPECT_EQ(s.table->visibleCells().size(), 1u);
}

TEST(TableView, HeaderAndFooterViewsTakeTheirPlaces) {
    ListScreen s;
    s.rows->rowsPerSection = {1};
    // The views give only their heights. The width of 0 is replaced by the table's 375.
    auto header = make<View>(Rect{0, 0, 0, 120});
    auto footer = make<View>(Rect{0, 0, 0, 60});
    s.table->setTableHeaderView(header);
    s.table->setTableFooterView(footer);
    s.table->reloadData();
    s.window->layoutIfNeeded();
    EXPECT_EQ(header->frame(), (Rect{0, 0, 375, 120}));
    EXPECT_EQ(s.table->rectForRow({0, 0}).y(), 120);
    // The footer follows the last row: 120 + 44 = 164, and adding its own 60 gives the content
    // height of 224.
    EXPECT_EQ(footer->frame(), (Rect{0, 164, 375, 60}));
    EXPECT_EQ(s.table->contentSize().height, 224);
}

TEST(TableView, ATapSelectsEvenWithoutSelectionStyleAndADragDoesNot) {
    ListScreen s;
    // y is 162 in the window and 98 in the table, and 98 / 44 falls in row 2.
    uitest::tap(*s.window, {100, 64 + 44 * 2 + 10});
    ASSERT_EQ(s.rows->selected.size(), 1u);
    EXPECT_EQ(s.rows->selected[0], (IndexPath{0, 2}));
    EXPECT_EQ(s.table->indexPathForSelectedRow(), (IndexPath{0, 2}));
    s.table->deselectRow({0, 2}, true);
    EXPECT_FALSE(s.table->indexPathForSelectedRow());
    // The touch moves 100 points up within the table. The count below stays at the one selection
    // made by the tap.
    s.window->touchBegan({100, 300}, 0);
    s.window->touchMoved({100, 250}, 0.1);
    s.window->touchMoved({100, 200}, 0.2);
    s.window->touchEnded({100, 200}, 0.5);
    EXPECT_EQ(s.rows->selected.size(), 1u) << "a drag scrolls instead";
    EXPECT_GT(s.table->contentOffset().y, 0);
}

namespace {

// An overlay's tap closes it, except on the rows of the table it holds (the city list).
class SkipRows : public GestureRecognizerDelegate {
public:
    bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch& touch) override {
        auto view = touch.view();
        // Looks exactly one level up, so it matches a touch whose view is a direct child of a
        // cell. A touch on the cell itself, or on a view nested deeper, still goes to the
        // recogniser.
        return !(view && view->superview() && view->superview()->className() == "TableViewCell");
    }
};

} // namespace

TEST(TableView, ATapRecogniserAboveTheTableCanLeaveRowTapsToTheTable) {
    ListScreen s;
    int overlayTaps = 0;
    auto tap = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++overlayTaps; });
    s.screen->view()->addGestureRecognizer(tap);
    // With no delegate set, the recogniser on the enclosing view wins over the row beneath the
    // finger.
    uitest::tap(*s.window, {100, 64 + 10});
    EXPECT_EQ(overlayTaps, 1);
    EXPECT_TRUE(s.rows->selected.empty()) << "the recogniser took the touch from the table";
    auto skip = std::make_shared<SkipRows>();
    tap->setDelegate(skip);
    uitest::tap(*s.window, {100, 64 + 10});
    EXPECT_EQ(overlayTaps, 1);
    EXPECT_EQ(s.rows->selected.size(), 1u);
    // The table ends at 64 + 440 = 504, so this tap lands below it and the delegate lets the
    // recogniser have it.
    uitest::tap(*s.window, {100, 600});
    EXPECT_EQ(overlayTaps, 2) << "outside the rows the overlay still closes";
}

namespace {
// The controller supplies the rows itself. With three in all, it makes a new cell for each request
// instead of asking for a reusable one.
class SettingsList : public TableViewController {
public:
    SettingsList() : TableViewController(TableViewStyle::Grouped) {}
    int numberOfSections(TableView&) override { return 2; }
    int numberOfRows(TableView&, int section) override { return section == 0 ? 2 : 1; }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, const IndexPath& p) override {
        auto cell = make<TableViewCell>();
        cell->textLabel()->setText(p.section == 0 ? "手势密码" : "修改登录密码");
        cell->accessoryType = TableViewCellAccessoryType::DisclosureIndicator;
        return cell;
    }
};
} // namespace

TEST(TableViewController, TheTableIsTheViewAndTheScreenFeedsIt) {
    auto list = make<SettingsList>();
    auto window = uitest::showInWindow(list);
    window->layoutIfNeeded();
    EXPECT_EQ(list->tableView()->style(), TableViewStyle::Grouped);
    EXPECT_EQ(list->tableView()->visibleCells().size(), 3u);
    auto cell = list->tableView()->cellForRow({1, 0});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), "修改登录密码");
    // The table is as wide as the screen, 375 points, so a narrower content view means that the
    // accessory has been given its own space.
    EXPECT_LT(cell->contentView()->frame().width(), 375) << "the disclosure indicator takes room";
}
