#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// The books a scrolling list of cells keeps (the table view and the collection view): the cell shown
// for each item in sight, and the cells set aside for reuse, by reuse identifier, oldest first. The
// list says how a cell is made, framed, given back and first shown.
template <class Cell> class VisibleCells {
public:
    std::shared_ptr<Cell> at(const IndexPath& path) const {
        auto it = m_shown.find(path);
        return it == m_shown.end() ? nullptr : it->second;
    }
    std::vector<std::shared_ptr<Cell>> cells() const {
        std::vector<std::shared_ptr<Cell>> cells;
        for (const auto& [path, cell] : m_shown)
            cells.push_back(cell);
        return cells;
    }
    std::vector<IndexPath> indexPaths() const {
        std::vector<IndexPath> paths;
        for (const auto& [path, cell] : m_shown)
            paths.push_back(path);
        return paths;
    }

    // The oldest cell set aside under the identifier, prepared for reuse; null when none waits.
    std::shared_ptr<Cell> dequeue(const std::string& identifier) {
        auto queue = m_reuseQueues.find(identifier);
        if (queue == m_reuseQueues.end() || queue->second.empty()) return nullptr;
        auto cell = queue->second.front();
        queue->second.pop_front();
        cell->prepareForReuse();
        return cell;
    }
    // Sets a cell aside for reuse, when it has a reuse identifier.
    void enqueue(const std::shared_ptr<Cell>& cell) {
        if (!cell->reuseIdentifier().empty()) m_reuseQueues[cell->reuseIdentifier()].push_back(cell);
    }

    // Gives back every cell shown through `recycle(cell)`.
    template <class Recycle> void clear(Recycle recycle) {
        for (auto& [path, cell] : m_shown)
            recycle(cell);
        m_shown.clear();
    }

    // Shows the cells of the items in sight (`wanted`, in index order) in `list`, behind its other
    // subviews. The cells of items gone from sight are given back through `recycle(cell)` first, so
    // that the new items can reuse them; a new item's cell comes from `make(path)` and goes to
    // `willShow(cell, path)` once framed by `frameOf(path)`.
    template <class Recycle, class Make, class FrameOf, class WillShow>
    void layout(View& list, const std::vector<IndexPath>& wanted, Recycle recycle, Make make, FrameOf frameOf,
                WillShow willShow) {
        for (auto it = m_shown.begin(); it != m_shown.end();) {
            if (!std::binary_search(wanted.begin(), wanted.end(), it->first)) {
                recycle(it->second);
                it = m_shown.erase(it);
            } else {
                ++it;
            }
        }
        for (const IndexPath& path : wanted) {
            auto cell = at(path);
            bool fresh = !cell;
            if (fresh) {
                cell = make(path);
                m_shown[path] = cell;
            }
            cell->setFrame(frameOf(path));
            if (cell->superviewPointer() != &list) list.insertSubview(cell, 0);
            if (fresh) willShow(*cell, path);
        }
    }

private:
    std::map<IndexPath, std::shared_ptr<Cell>> m_shown;
    std::map<std::string, std::deque<std::shared_ptr<Cell>>> m_reuseQueues;
};

} // namespace ui
