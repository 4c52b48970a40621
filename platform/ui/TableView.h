#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/VisibleCells.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class TableView;

// Where a table's rows come from.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView&) { return 1; }
    virtual int numberOfRows(TableView&, int section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRow(TableView&, const IndexPath& indexPath) = 0;
    virtual std::optional<std::string> titleForHeader(TableView&, int /*section*/) { return std::nullopt; }
    virtual std::optional<std::string> titleForFooter(TableView&, int /*section*/) { return std::nullopt; }
};

// Heights, section views and selection. Scroll callbacks of the table reach the same delegate.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual double heightForRow(TableView& table, const IndexPath& indexPath);
    virtual double heightForHeader(TableView& table, int section);
    virtual double heightForFooter(TableView& table, int section);
    virtual std::shared_ptr<View> viewForHeader(TableView&, int /*section*/) { return nullptr; }
    virtual std::shared_ptr<View> viewForFooter(TableView&, int /*section*/) { return nullptr; }
    virtual void willDisplayCell(TableView&, TableViewCell&, const IndexPath&) {}
    virtual void didSelectRow(TableView&, const IndexPath&) {}
    virtual void didDeselectRow(TableView&, const IndexPath&) {}
};

enum class TableViewStyle { Plain, Grouped };
enum class TableViewSeparatorStyle { None, SingleLine };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };

// A scrolling list of rows in sections. Counts and heights are read when the table reloads; cells are
// asked for only for the rows that intersect the visible bounds, in index order from the top, when
// the table lays out after a reload, a resize or a scroll. Rows that scroll out of sight give their
// cells back to the reuse queue of their identifier, oldest first.
class TableView : public ScrollView {
public:
    explicit TableView(const Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain);

    std::string_view className() const override { return "TableView"; }
    TableViewStyle style() const { return m_style; }

    std::shared_ptr<TableViewDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource);
    std::shared_ptr<TableViewDelegate> tableDelegate() const { return m_tableDelegate.lock(); }
    // Also the scroll view's delegate.
    void setDelegate(const std::shared_ptr<TableViewDelegate>& delegate);

    double rowHeight = 44;
    // Negative: chosen by style and titles.
    double sectionHeaderHeight = -1;
    double sectionFooterHeight = -1;
    TableViewSeparatorStyle separatorStyle = TableViewSeparatorStyle::SingleLine;
    std::optional<Color> separatorColor;
    bool allowsSelection = true;
    std::shared_ptr<View> backgroundView;

    const std::shared_ptr<View>& tableHeaderView() const { return m_tableHeader; }
    void setTableHeaderView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableFooterView() const { return m_tableFooter; }
    void setTableFooterView(std::shared_ptr<View> view);

    // Reads counts and heights again now; cells follow at the next layout.
    void reloadData();
    int numberOfSections() const { return static_cast<int>(m_sections.size()); }
    int numberOfRows(int section) const;
    Rect rectForRow(const IndexPath& indexPath) const;
    Rect rectForHeader(int section) const;
    Rect rectForFooter(int section) const;
    std::optional<IndexPath> indexPathForRowAt(Point point) const;

    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier);
    // Registers how to make cells of an identifier, for the dequeue that never comes back empty.
    void registerCell(const std::string& identifier, std::function<std::shared_ptr<TableViewCell>()> factory);
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier,
                                                       const IndexPath& indexPath);

    // The cell shown for a row, if the row is visible.
    std::shared_ptr<TableViewCell> cellForRow(const IndexPath& indexPath) const;
    std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    std::shared_ptr<View> headerViewForSection(int section) const;

    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }
    void selectRow(const IndexPath& indexPath, bool animated);
    void deselectRow(const IndexPath& indexPath, bool animated);
    // A user's selection: selects the row and tells the delegate.
    void selectRowByUser(const IndexPath& indexPath);
    void scrollToRow(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);

    void layoutSubviews() override;
    void touchesBegan(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

protected:
    void contentOffsetDidChange() override;

private:
    struct SectionGeometry {
        double top = 0;
        double headerHeight = 0;
        std::vector<double> rowTops;
        std::vector<double> rowHeights;
        double footerTop = 0;
        double footerHeight = 0;
        double bottom = 0;
    };
    struct SectionViews {
        std::shared_ptr<View> header;
        std::shared_ptr<View> footer;
    };

    double headerHeightFor(int section);
    double footerHeightFor(int section);
    void computeGeometry();
    std::vector<IndexPath> visibleRowsIn(const Rect& area) const;
    void layoutCells();
    void layoutSectionViews();
    void recycle(const std::shared_ptr<TableViewCell>& cell);
    std::shared_ptr<View> titleView(const std::string& title) const;

    TableViewStyle m_style;
    std::weak_ptr<TableViewDataSource> m_dataSource;
    std::weak_ptr<TableViewDelegate> m_tableDelegate;
    std::shared_ptr<View> m_tableHeader;
    std::shared_ptr<View> m_tableFooter;
    std::vector<SectionGeometry> m_sections;
    bool m_needsReload = true;
    bool m_laidOutOnce = false;
    VisibleCells<TableViewCell> m_cells;
    std::map<int, SectionViews> m_sectionViews;
    std::map<std::string, std::function<std::shared_ptr<TableViewCell>()>> m_factories;
    std::optional<IndexPath> m_selected;
    std::optional<IndexPath> m_touchedRow;
};

} // namespace ui
