#pragma once

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/VisibleCells.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class CollectionView;

// Where a collection view's items come from.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSections(CollectionView&) { return 1; }
    virtual int numberOfItems(CollectionView&, int section) = 0;
    virtual std::shared_ptr<CollectionViewCell> cellForItem(CollectionView&, const IndexPath& indexPath) = 0;
};

// Selection and, for the flow layout, per-item sizes and per-section insets and spacings (the layout's
// own values unless overridden). Scroll callbacks of the collection view reach the same delegate.
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual void didSelectItem(CollectionView&, const IndexPath&) {}
    virtual void didDeselectItem(CollectionView&, const IndexPath&) {}
    virtual void willDisplayCell(CollectionView&, CollectionViewCell&, const IndexPath&) {}

    virtual Size sizeForItem(CollectionView&, const CollectionViewFlowLayout& layout, const IndexPath&) {
        return layout.itemSize;
    }
    virtual EdgeInsets insetForSection(CollectionView&, const CollectionViewFlowLayout& layout, int) {
        return layout.sectionInset;
    }
    virtual double minimumLineSpacing(CollectionView&, const CollectionViewFlowLayout& layout, int) {
        return layout.minimumLineSpacing;
    }
    virtual double minimumInteritemSpacing(CollectionView&, const CollectionViewFlowLayout& layout, int) {
        return layout.minimumInteritemSpacing;
    }
};

// A scrolling grid of items placed by a flow layout. Counts, sizes and insets are read when the view
// reloads; cells are asked for only for the items that intersect the visible bounds, in index order,
// when the view lays out after a reload, a resize or a scroll. Items that scroll out of sight give
// their cells back to the reuse queue of their identifier, oldest first. A tap on an item selects it
// and tells the delegate.
class CollectionView : public ScrollView {
public:
    using CellFactory = std::function<std::shared_ptr<CollectionViewCell>(const Rect& frame)>;

    CollectionView(const Rect& frame, std::shared_ptr<CollectionViewFlowLayout> layout);

    std::string_view className() const override { return "CollectionView"; }

    const std::shared_ptr<CollectionViewFlowLayout>& collectionViewLayout() const { return m_layout; }
    std::shared_ptr<CollectionViewDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(const std::shared_ptr<CollectionViewDataSource>& dataSource);
    std::shared_ptr<CollectionViewDelegate> collectionDelegate() const { return m_collectionDelegate.lock(); }
    // Also the scroll view's delegate.
    void setDelegate(const std::shared_ptr<CollectionViewDelegate>& delegate);

    bool allowsSelection = true;

    // Registers how cells of an identifier are made: with the frame of the item they first show.
    void registerCell(const std::string& identifier, CellFactory factory);
    template <class Cell> void registerClass(const std::string& identifier) {
        registerCell(identifier, [](const Rect& frame) { return make<Cell>(frame); });
    }
    // A queued cell of the identifier, or a new one from its registration (a plain cell when none).
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& identifier,
                                                            const IndexPath& indexPath);

    // Reads counts and layout again now; cells follow at the next layout.
    void reloadData();
    int numberOfSections() const { return static_cast<int>(m_frames.size()); }
    int numberOfItems(int section) const;
    // The item's frame in content coordinates (empty for an unknown item).
    Rect frameForItem(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForItemAt(Point point) const;

    // The cell shown for an item, if the item is visible.
    std::shared_ptr<CollectionViewCell> cellForItem(const IndexPath& indexPath) const;
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;

    std::vector<IndexPath> indexPathsForSelectedItems() const;
    void selectItem(const IndexPath& indexPath, bool animated);
    void deselectItem(const IndexPath& indexPath, bool animated);
    // A user's selection: selects the item and tells the delegate.
    void selectItemByUser(const IndexPath& indexPath);

    void layoutSubviews() override;
    void touchesBegan(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

protected:
    void contentOffsetDidChange() override;

private:
    void computeLayout();
    std::vector<IndexPath> visibleItemsIn(const Rect& area) const;
    void layoutCells();
    void recycle(const std::shared_ptr<CollectionViewCell>& cell);

    std::shared_ptr<CollectionViewFlowLayout> m_layout;
    std::weak_ptr<CollectionViewDataSource> m_dataSource;
    std::weak_ptr<CollectionViewDelegate> m_collectionDelegate;
    std::vector<std::vector<Rect>> m_frames;
    Size m_laidOutSize;
    bool m_needsReload = true;
    bool m_laidOutOnce = false;
    VisibleCells<CollectionViewCell> m_cells;
    std::map<std::string, CellFactory> m_factories;
    std::optional<IndexPath> m_selected;
    std::optional<IndexPath> m_touchedItem;
};

} // namespace ui
