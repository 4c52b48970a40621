/*
 * Turns a data source's counts and a flow layout's item frames into the cells on screen. Setting a
 * source or delegate marks the view stale; the next layout pass rebuilds m_frames through
 * computeLayout, and layoutCells then requests cells for the frames that meet the bounds.
 * Scrolling reruns just the cell step. Touches are resolved against the same m_frames, so display
 * and hit testing agree on where an item is.
 */
#include "platform/ui/CollectionView.h"

#include "platform/ui/Touch.h"

#include <algorithm>

namespace ui {

CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ScrollView(frame), m_layout(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>()) {
    setBackgroundColor(Color::black());
}

void CollectionView::setDataSource(const std::shared_ptr<CollectionViewDataSource>& dataSource) {
    // Held weakly: the caller keeps the source alive, and once it is gone the next computed layout
    // has no sections.
    m_dataSource = dataSource;
    m_needsReload = true;
    setNeedsLayout();
}

void CollectionView::setDelegate(const std::shared_ptr<CollectionViewDelegate>& delegate) {
    m_collectionDelegate = delegate;
    ScrollView::setDelegate(delegate);
    // Sizes, insets and spacings can come from the delegate, so frames computed with the previous
    // one no longer hold.
    m_needsReload = true;
    setNeedsLayout();
}

void CollectionView::registerCell(const std::string& identifier, CellFactory factory) {
    m_factories[identifier] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& identifier,
                                                                        const IndexPath& indexPath) {
    // A queued cell is returned without being resized here; the item's frame matters only when a
    // new cell is built.
    if (auto cell = m_cells.dequeue(identifier)) return cell;
    Rect frame = frameForItem(indexPath);
    auto factory = m_factories.find(identifier);
    auto cell = factory == m_factories.end() ? make<CollectionViewCell>(frame) : factory->second(frame);
    // A factory receives just a frame, so the identifier is stamped on the cell here. A factory
    // may return null, which is passed on to the caller.
    if (cell) cell->m_reuseIdentifier = identifier;
    return cell;
}

// Reads the counts and every size, inset and spacing, and lays the items out for the current size.
void CollectionView::computeLayout() {
    auto source = dataSource();
    auto delegate = collectionDelegate();
    std::vector<CollectionViewFlowLayout::SectionMetrics> sections;
    // A negative count is treated as zero, and a missing source gives zero sections, so `source`
    // is non-null whenever the loop body runs.
    int count = source ? std::max(0, source->numberOfSections(*this)) : 0;
    for (int s = 0; s < count; ++s) {
        CollectionViewFlowLayout::SectionMetrics metrics;
        metrics.inset = delegate ? delegate->insetForSection(*this, *m_layout, s) : m_layout->sectionInset;
        metrics.lineSpacing =
            delegate ? delegate->minimumLineSpacing(*this, *m_layout, s) : m_layout->minimumLineSpacing;
        metrics.interitemSpacing = delegate ? delegate->minimumInteritemSpacing(*this, *m_layout, s)
                                            : m_layout->minimumInteritemSpacing;
        int items = std::max(0, source->numberOfItems(*this, s));
        for (int i = 0; i < items; ++i)
            metrics.itemSizes.push_back(
                delegate ? delegate->sizeForItem(*this, *m_layout, IndexPath::forItem(i, s))
                         : m_layout->itemSize);
        sections.push_back(std::move(metrics));
    }
    // Remembered so that layoutSubviews can tell a resize, which needs new frames, from a pass
    // that can reuse them.
    m_laidOutSize = bounds().size;
    auto result = m_layout->layout(sections, m_laidOutSize);
    m_frames = std::move(result.itemFrames);
    setContentSize(result.contentSize);
}

void CollectionView::reloadData() {
    // The source and delegate calls made below may drop the last outside reference to the view;
    // this one holds it until the function returns.
    std::shared_ptr<View> keep = self();
    computeLayout();
    m_needsReload = false;
    // Shown cells are recycled so that the next layout asks the source again, even for items whose
    // frames did not move.
    m_cells.clear([this](const auto& cell) { recycle(cell); });
    // Selection follows the index, not the data behind it. With item 4 selected, a reload to 5
    // items keeps it and a reload to 4 drops it; a section that vanished counts as 0 items and
    // drops it too.
    if (m_selected && m_selected->item() >= numberOfItems(m_selected->section)) m_selected.reset();
    setNeedsLayout();
}

// Answers from the last computed frames rather than from the source, so it can lag behind the
// source until they are computed again.
int CollectionView::numberOfItems(int section) const {
    if (section < 0 || section >= numberOfSections()) return 0;
    return static_cast<int>(m_frames[static_cast<std::size_t>(section)].size());
}

Rect CollectionView::frameForItem(const IndexPath& indexPath) const {
    // numberOfItems rejects a bad section by returning 0, so after this test both indexes below
    // are within m_frames.
    if (indexPath.item() < 0 || indexPath.item() >= numberOfItems(indexPath.section)) return {};
    return m_frames[static_cast<std::size_t>(indexPath.section)][static_cast<std::size_t>(indexPath.item())];
}

// Scans in index order, so the first item wins where frames overlap. A point in a gap or an inset
// gives no item.
std::optional<IndexPath> CollectionView::indexPathForItemAt(Point point) const {
    for (int s = 0; s < numberOfSections(); ++s)
        for (int i = 0; i < numberOfItems(s); ++i)
            if (frameForItem(IndexPath::forItem(i, s)).contains(point)) return IndexPath::forItem(i, s);
    return std::nullopt;
}

std::vector<IndexPath> CollectionView::visibleItemsIn(const Rect& area) const {
    std::vector<IndexPath> items;
    if (area.width() <= 0 || area.height() <= 0) return items;
    for (int s = 0; s < numberOfSections(); ++s)
        for (int i = 0; i < numberOfItems(s); ++i)
            if (frameForItem(IndexPath::forItem(i, s)).intersects(area))
                items.push_back(IndexPath::forItem(i, s));
    return items;
}

void CollectionView::recycle(const std::shared_ptr<CollectionViewCell>& cell) {
    // A cell that has since been given another parent stays there.
    if (cell->superviewPointer() == this) cell->removeFromSuperview();
    // Both flags are reset before queueing, so a cell reused for another item does not start out
    // selected or highlighted.
    cell->setSelected(false);
    cell->setHighlighted(false);
    m_cells.enqueue(cell);
}

void CollectionView::layoutCells() {
    auto source = dataSource();
    m_cells.layout(
        *this, visibleItemsIn(bounds()), [this](const auto& cell) { recycle(cell); },
        [&](const IndexPath& path) {
            // A missing source or a null cell is replaced by a plain one, so the later steps have
            // a cell to work on.
            auto cell = source ? source->cellForItem(*this, path) : nullptr;
            return cell ? cell : make<CollectionViewCell>();
        },
        [this](const IndexPath& path) { return frameForItem(path); },
        [this](CollectionViewCell& cell, const IndexPath& path) {
            // Cells move between items, so the flag is taken from m_selected for the path being
            // shown. It is set before the delegate call, which lets the delegate see or change it.
            cell.setSelected(m_selected == path);
            if (auto d = collectionDelegate()) d->willDisplayCell(*this, cell, path);
        });
}

void CollectionView::layoutSubviews() {
    std::shared_ptr<View> keep = self();
    // reloadData already computes frames for the current size, so the resize check is needed only
    // when no reload is due.
    if (m_needsReload) {
        reloadData();
    } else if (!(bounds().size == m_laidOutSize)) {
        computeLayout();
    }
    layoutCells();
    m_laidOutOnce = true;
}

void CollectionView::contentOffsetDidChange() {
    // Before the first layout, or while a reload is pending, the frames are empty or outdated; the
    // coming layout pass places the cells instead.
    if (m_laidOutOnce && !m_needsReload) layoutCells();
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItem(const IndexPath& indexPath) const {
    return m_cells.at(indexPath);
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const {
    return m_cells.cells();
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
    return m_cells.indexPaths();
}

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
    return m_selected ? std::vector<IndexPath>{*m_selected} : std::vector<IndexPath>{};
}

// Keeps at most one item selected and does not call the delegate. For an item without a shown cell
// just m_selected changes, and layoutCells applies it when the item appears.
void CollectionView::selectItem(const IndexPath& indexPath, bool) {
    if (m_selected && *m_selected != indexPath)
        if (auto old = cellForItem(*m_selected)) old->setSelected(false);
    m_selected = indexPath;
    if (auto cell = cellForItem(indexPath)) cell->setSelected(true);
}

void CollectionView::deselectItem(const IndexPath& indexPath, bool) {
    if (auto cell = cellForItem(indexPath)) cell->setSelected(false);
    // Deselecting an item other than the selected one leaves the selection alone.
    if (m_selected == indexPath) m_selected.reset();
}

void CollectionView::selectItemByUser(const IndexPath& indexPath) {
    if (!allowsSelection || indexPath.item() >= numberOfItems(indexPath.section)) return;
    std::shared_ptr<View> keep = self();
    // Tapping the item that is already selected skips the deselection but still sends
    // didSelectItem again.
    if (m_selected && *m_selected != indexPath) {
        // Copied because deselectItem empties m_selected, and the delegate call below still needs
        // the path.
        IndexPath old = *m_selected;
        deselectItem(old, false);
        if (auto d = collectionDelegate()) d->didDeselectItem(*this, old);
    }
    selectItem(indexPath, false);
    // The delegate is locked afresh, since the earlier callback may have released or replaced it.
    if (auto d = collectionDelegate()) d->didSelectItem(*this, indexPath);
}

void CollectionView::touchesBegan(const Touch& touch) {
    m_touchedItem = indexPathForItemAt(touch.locationIn(this));
}

void CollectionView::touchesEnded(const Touch& touch) {
    auto item = indexPathForItemAt(touch.locationIn(this));
    // Two empty optionals compare equal, so the first test is what rules out a touch that starts
    // and ends between items. A drag does not select either.
    if (item && item == m_touchedItem && !isDragging()) selectItemByUser(*item);
    m_touchedItem.reset();
}

void CollectionView::touchesCancelled(const Touch&) {
    m_touchedItem.reset();
}

} // namespace ui
