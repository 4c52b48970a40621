/*
 * Works out the position of each section, header, row and footer ahead of time, and uses these
 * stored numbers for hit tests, visible rows and scrolling, so that a scroll need not ask for
 * heights again. Setting a data source or delegate marks the table for reload, and layoutSubviews
 * reloads before it places cells and section views. Later scrolling repeats just the placing.
 * Cells that are no longer needed pass through recycle into a queue for reuse. The selection is
 * kept as an index path in the table, and cells are set to match it.
 */
#include "platform/ui/TableView.h"

#include "platform/ui/Touch.h"

#include <algorithm>

namespace ui {

double TableViewDelegate::heightForRow(TableView& table, const IndexPath&) {
    return table.rowHeight;
}

double TableViewDelegate::heightForHeader(TableView& table, int section) {
    if (table.sectionHeaderHeight >= 0) return table.sectionHeaderHeight;
    auto source = table.dataSource();
    bool titled = source && source->titleForHeader(table, section);
    if (table.style() == TableViewStyle::Grouped) return titled ? 38 : 18;
    // An untitled section of a plain table gets height 0, and layoutSectionViews then asks for no
    // header view, so a delegate that supplies its own must also give a height.
    return titled ? 22 : 0;
}

double TableViewDelegate::heightForFooter(TableView& table, int section) {
    if (table.sectionFooterHeight >= 0) return table.sectionFooterHeight;
    auto source = table.dataSource();
    bool titled = source && source->titleForFooter(table, section);
    if (table.style() == TableViewStyle::Grouped) return titled ? 38 : 18;
    return titled ? 22 : 0;
}

TableView::TableView(const Rect& frame, TableViewStyle style) : ScrollView(frame), m_style(style) {
    alwaysBounceVertical = true;
    setBackgroundColor(style == TableViewStyle::Grouped ? Color::rgb(239, 239, 244) : Color::whiteColor());
}

void TableView::setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource) {
    m_dataSource = dataSource;
    // Nothing is read from the source here; counts and heights wait for the next layout. The
    // pointer is weak, so the caller has to keep the source alive.
    m_needsReload = true;
    setNeedsLayout();
}

void TableView::setDelegate(const std::shared_ptr<TableViewDelegate>& delegate) {
    m_tableDelegate = delegate;
    ScrollView::setDelegate(delegate);
    m_needsReload = true;
    setNeedsLayout();
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    if (m_tableHeader && m_tableHeader->superviewPointer() == this) m_tableHeader->removeFromSuperview();
    m_tableHeader = std::move(view);
    if (m_tableHeader) addSubview(m_tableHeader);
    // Section tops start below this view, so they are worked out again at once: a header 100 high
    // puts the first section at 100.
    computeGeometry();
    setNeedsLayout();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    if (m_tableFooter && m_tableFooter->superviewPointer() == this) m_tableFooter->removeFromSuperview();
    m_tableFooter = std::move(view);
    if (m_tableFooter) addSubview(m_tableFooter);
    computeGeometry();
    setNeedsLayout();
}

double TableView::headerHeightFor(int section) {
    if (auto d = tableDelegate()) return d->heightForHeader(*this, section);
    // Without a delegate, a temporary one supplies the default heights.
    return TableViewDelegate().heightForHeader(*this, section);
}

double TableView::footerHeightFor(int section) {
    if (auto d = tableDelegate()) return d->heightForFooter(*this, section);
    return TableViewDelegate().heightForFooter(*this, section);
}

// Reads the section and row counts and every height, and sets the content size.
void TableView::computeGeometry() {
    m_sections.clear();
    auto source = dataSource();
    auto delegate = tableDelegate();
    // A running position down the content. With a table header 50 high and one section with a
    // header of 22, three rows of 44 and no footer, the section's top is 50, its rows start at 72,
    // 116 and 160, and footerTop and bottom are both 204.
    double y = m_tableHeader ? m_tableHeader->frame().height() : 0;
    // A source that is gone or gives a negative count leaves the table with no sections.
    int sections = source ? std::max(0, source->numberOfSections(*this)) : 0;
    for (int s = 0; s < sections; ++s) {
        SectionGeometry g;
        g.top = y;
        g.headerHeight = headerHeightFor(s);
        y += g.headerHeight;
        int rows = std::max(0, source->numberOfRows(*this, s));
        g.rowTops.reserve(static_cast<std::size_t>(rows));
        g.rowHeights.reserve(static_cast<std::size_t>(rows));
        for (int r = 0; r < rows; ++r) {
            double h = delegate ? delegate->heightForRow(*this, {s, r}) : rowHeight;
            g.rowTops.push_back(y);
            g.rowHeights.push_back(h);
            y += h;
        }
        g.footerTop = y;
        g.footerHeight = footerHeightFor(s);
        y += g.footerHeight;
        g.bottom = y;
        m_sections.push_back(std::move(g));
    }
    if (m_tableFooter) y += m_tableFooter->frame().height();
    setContentSize({bounds().width(), y});
}

void TableView::reloadData() {
    // Holds the table until the method ends, since the data source or delegate called below may
    // drop the last other reference to it.
    std::shared_ptr<View> keep = self();
    computeGeometry();
    m_needsReload = false;
    m_cells.clear([this](const auto& cell) { recycle(cell); });
    for (auto& [section, views] : m_sectionViews) {
        if (views.header) views.header->removeFromSuperview();
        if (views.footer) views.footer->removeFromSuperview();
    }
    m_sectionViews.clear();
    // The selection is an index, not tied to the row's content. It stays if that index still
    // exists, and is dropped without telling the delegate if, say, row 5 was selected and the
    // section now has three rows.
    if (m_selected &&
        (m_selected->section >= numberOfSections() || m_selected->row >= numberOfRows(m_selected->section)))
        m_selected.reset();
    setNeedsLayout();
}

int TableView::numberOfRows(int section) const {
    if (section < 0 || section >= numberOfSections()) return 0;
    return static_cast<int>(m_sections[static_cast<std::size_t>(section)].rowTops.size());
}

Rect TableView::rectForRow(const IndexPath& p) const {
    // numberOfRows gives 0 for a section out of range, so this check also guards the section index
    // used next.
    if (p.row < 0 || p.row >= numberOfRows(p.section)) return {};
    const auto& g = m_sections[static_cast<std::size_t>(p.section)];
    auto r = static_cast<std::size_t>(p.row);
    return {0, g.rowTops[r], bounds().width(), g.rowHeights[r]};
}

Rect TableView::rectForHeader(int section) const {
    if (section < 0 || section >= numberOfSections()) return {};
    const auto& g = m_sections[static_cast<std::size_t>(section)];
    return {0, g.top, bounds().width(), g.headerHeight};
}

Rect TableView::rectForFooter(int section) const {
    if (section < 0 || section >= numberOfSections()) return {};
    const auto& g = m_sections[static_cast<std::size_t>(section)];
    return {0, g.footerTop, bounds().width(), g.footerHeight};
}

std::optional<IndexPath> TableView::indexPathForRowAt(Point point) const {
    for (int s = 0; s < numberOfSections(); ++s) {
        const auto& g = m_sections[static_cast<std::size_t>(s)];
        // The top belongs to a section and the bottom does not, so a point on the border of two
        // sections falls in the lower one.
        if (point.y < g.top || point.y >= g.bottom) continue;
        // Finds the first row that starts below the point; the row before it is the candidate.
        // With rows at 0, 44 and 88, a point at 50 stops at 88 and gives row 1. If no row starts
        // at or above the point, it lies in the section's header.
        auto it = std::upper_bound(g.rowTops.begin(), g.rowTops.end(), point.y);
        if (it == g.rowTops.begin()) return std::nullopt;
        auto r = static_cast<std::size_t>(it - g.rowTops.begin() - 1);
        // A point past the end of the last row lies in the footer and gives no row.
        if (point.y < g.rowTops[r] + g.rowHeights[r]) return IndexPath{s, static_cast<int>(r)};
        return std::nullopt;
    }
    return std::nullopt;
}

// The rows that intersect an area, in index order. Rows of no height count when they lie inside it.
std::vector<IndexPath> TableView::visibleRowsIn(const Rect& area) const {
    std::vector<IndexPath> rows;
    if (area.height() <= 0 || area.width() <= 0) return rows;
    double top = area.minY(), bottom = area.maxY();
    for (int s = 0; s < numberOfSections(); ++s) {
        const auto& g = m_sections[static_cast<std::size_t>(s)];
        if (g.bottom <= top || g.top >= bottom || g.rowTops.empty()) continue;
        // The first row ending below the top of the area.
        auto first = std::lower_bound(g.rowTops.begin(), g.rowTops.end(), top);
        std::size_t r = static_cast<std::size_t>(first - g.rowTops.begin());
        // The search finds the first row that starts at or after the top, but the row before it
        // may reach into the area. With rows of 44 from 0 and an area from 100 to 200, the search
        // stops at row 3 (132); row 2 ends at 132, so the loop starts there and gives rows 2, 3
        // and 4.
        if (r > 0 && g.rowTops[r - 1] + g.rowHeights[r - 1] > top) --r;
        for (; r < g.rowTops.size() && g.rowTops[r] < bottom; ++r)
            if (g.rowTops[r] + g.rowHeights[r] > top || g.rowHeights[r] == 0)
                rows.push_back({s, static_cast<int>(r)});
    }
    return rows;
}

void TableView::recycle(const std::shared_ptr<TableViewCell>& cell) {
    if (cell->superviewPointer() == this) cell->removeFromSuperview();
    // Clears the selected look before the cell waits in the queue, as it may next serve a row that
    // is not selected.
    cell->setSelected(false, false);
    m_cells.enqueue(cell);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier) {
    return m_cells.dequeue(identifier);
}

void TableView::registerCell(const std::string& identifier,
                             std::function<std::shared_ptr<TableViewCell>()> factory) {
    m_factories[identifier] = std::move(factory);
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier,
                                                              const IndexPath&) {
    // Tries a queued cell first, then the registered factory, then a default cell carrying the
    // identifier, so that it can be queued under it later. The index path plays no part in the
    // choice.
    if (auto cell = dequeueReusableCell(identifier)) return cell;
    auto it = m_factories.find(identifier);
    return it == m_factories.end() ? make<TableViewCell>(TableViewCellStyle::Default, identifier)
                                   : it->second();
}

std::shared_ptr<TableViewCell> TableView::cellForRow(const IndexPath& indexPath) const {
    return m_cells.at(indexPath);
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
    return m_cells.cells();
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    return m_cells.indexPaths();
}

std::shared_ptr<View> TableView::headerViewForSection(int section) const {
    auto it = m_sectionViews.find(section);
    return it == m_sectionViews.end() ? nullptr : it->second.header;
}

void TableView::layoutCells() {
    auto source = dataSource();
    m_cells.layout(
        *this, visibleRowsIn(bounds()), [this](const auto& cell) { recycle(cell); },
        [&](const IndexPath& path) {
            auto cell = source ? source->cellForRow(*this, path) : nullptr;
            // A plain cell stands in when the source is gone or returns null, so the row still has
            // a cell to place.
            return cell ? cell : make<TableViewCell>();
        },
        [this](const IndexPath& path) { return rectForRow(path); },
        [this](TableViewCell& cell, const IndexPath& path) {
            // The state comes from m_selected, not from the cell, so a selected row that scrolls
            // away and back is shown selected again. The delegate is called afterwards and sees
            // the cell in that state.
            cell.setSelected(m_selected == path, false);
            if (auto d = tableDelegate()) d->willDisplayCell(*this, cell, path);
        });
}

std::shared_ptr<View> TableView::titleView(const std::string& title) const {
    auto view = make<View>();
    auto label = make<Label>(Rect{15, 0, bounds().width() - 30, 0});
    label->setText(title);
    label->setFont(Font::systemFont(14));
    label->setTextColor(Color::rgb(109, 109, 114));
    label->setAutoresizingMask(FlexibleHeight | FlexibleWidth);
    view->addSubview(label);
    return view;
}

void TableView::layoutSectionViews() {
    Rect visible = bounds();
    auto source = dataSource();
    auto delegate = tableDelegate();
    for (int s = 0; s < numberOfSections(); ++s) {
        auto place = [&](std::shared_ptr<View>& slot, const Rect& rect, bool header) {
            // A section view is held just while it has height and meets the visible bounds. Unlike
            // cells these views are not queued: one that scrolls away is dropped, and is asked for
            // or built again when it returns.
            bool shown = rect.height() > 0 && rect.intersects(visible);
            if (!shown) {
                if (slot) slot->removeFromSuperview();
                slot.reset();
                return;
            }
            if (!slot) {
                // The delegate's view wins over the source's title. When neither gives anything
                // the slot stays empty, and both are asked again at the next layout.
                slot = delegate
                           ? (header ? delegate->viewForHeader(*this, s) : delegate->viewForFooter(*this, s))
                           : nullptr;
                if (!slot && source) {
                    auto title = header ? source->titleForHeader(*this, s) : source->titleForFooter(*this, s);
                    if (title) slot = titleView(*title);
                }
                if (!slot) return;
            }
            slot->setFrame(rect);
            if (slot->superviewPointer() != this) addSubview(slot);
        };
        SectionViews& views = m_sectionViews[s];
        place(views.header, rectForHeader(s), true);
        place(views.footer, rectForFooter(s), false);
        // The lookup above creates an entry for each section, so those without views are taken out
        // again. This comes last because views refers into the entry.
        if (!views.header && !views.footer) m_sectionViews.erase(s);
    }
}

void TableView::layoutSubviews() {
    std::shared_ptr<View> keep = self();
    // Comes first because the rectangles used below are read from the stored geometry.
    if (m_needsReload) reloadData();
    double width = bounds().width();
    if (m_tableHeader) m_tableHeader->setFrame({0, 0, width, m_tableHeader->frame().height()});
    if (m_tableFooter) {
        // With no sections, the footer goes right below the table header, or at 0 without one.
        double top = m_sections.empty() ? (m_tableHeader ? m_tableHeader->frame().height() : 0)
                                        : m_sections.back().bottom;
        m_tableFooter->setFrame({0, top, width, m_tableFooter->frame().height()});
    }
    layoutCells();
    layoutSectionViews();
    m_laidOutOnce = true;
}

void TableView::contentOffsetDidChange() {
    // Before the first layout, or with a reload pending, the geometry may be missing or out of
    // date, so the placing is left to layoutSubviews.
    if (m_laidOutOnce && !m_needsReload) {
        layoutCells();
        layoutSectionViews();
    }
}

void TableView::selectRow(const IndexPath& indexPath, bool) {
    // At most one row is selected at a time. A row without a visible cell needs no change here, as
    // layoutCells sets the state when its cell is placed. The delegate hears nothing from this
    // method.
    if (m_selected && *m_selected != indexPath)
        if (auto old = cellForRow(*m_selected)) old->setSelected(false, false);
    m_selected = indexPath;
    if (auto cell = cellForRow(indexPath)) cell->setSelected(true, false);
}

void TableView::deselectRow(const IndexPath& indexPath, bool animated) {
    if (auto cell = cellForRow(indexPath)) cell->setSelected(false, animated);
    if (m_selected == indexPath) m_selected.reset();
}

void TableView::selectRowByUser(const IndexPath& indexPath) {
    if (!allowsSelection || indexPath.row >= numberOfRows(indexPath.section)) return;
    std::shared_ptr<View> keep = self();
    if (m_selected && *m_selected != indexPath) {
        // Copied because deselectRow resets m_selected, while the delegate still needs the old
        // path.
        IndexPath old = *m_selected;
        deselectRow(old, false);
        if (auto d = tableDelegate()) d->didDeselectRow(*this, old);
    }
    selectRow(indexPath, false);
    // Also called when the tapped row was already selected.
    if (auto d = tableDelegate()) d->didSelectRow(*this, indexPath);
}

void TableView::scrollToRow(const IndexPath& indexPath, TableViewScrollPosition position, bool animated) {
    Rect row = rectForRow(indexPath);
    double height = bounds().height();
    double y = contentOffset().y;
    switch (position) {
    case TableViewScrollPosition::Top:
        y = row.minY();
        break;
    case TableViewScrollPosition::Middle:
        y = row.midY() - height / 2;
        break;
    case TableViewScrollPosition::Bottom:
        y = row.maxY() - height;
        break;
    case TableViewScrollPosition::None:
        // Moves no further than needed, and not at all for a row in full view. With a height of
        // 400 and an offset of 100, a row from 480 to 524 ends 24 below the visible part, so the
        // offset becomes 124.
        if (row.minY() < y)
            y = row.minY();
        else if (row.maxY() > y + height)
            y = row.maxY() - height;
        break;
    }
    // Keeps to the scroll limits, so a row near the end may not reach the top or middle as asked.
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({contentOffset().x, y}, animated);
}

void TableView::touchesBegan(const Touch& touch) {
    m_touchedRow = indexPathForRowAt(touch.locationIn(this));
}

void TableView::touchesEnded(const Touch& touch) {
    auto row = indexPathForRowAt(touch.locationIn(this));
    // Selects when the touch ends on the row where it began and the table is not being dragged. A
    // touch that began outside the rows left m_touchedRow empty and matches none.
    if (row && row == m_touchedRow && !isDragging()) selectRowByUser(*row);
    m_touchedRow.reset();
}

void TableView::touchesCancelled(const Touch&) {
    m_touchedRow.reset();
}

} // namespace ui
