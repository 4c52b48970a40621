/*
 * Turns touches into a string of node digits and judges it when the finger lifts. begin clears the
 * last drawing, pass adds the node under each point, and finish compares the result with the
 * patterns in GestureLockStore and tells the delegate. drawPattern takes the same path without
 * touches.
 */
#include "platform/kits/GestureLockView.h"

#include "platform/kits/GestureLockStore.h"

#include "platform/ui/Touch.h"

#include <cmath>

namespace kits {

GestureLockView::GestureLockView(const ui::Rect& frame, Mode mode) : ui::View(frame), mode(mode) {}

// In a 300 x 300 view, node 6 has index 5, so column 2 and row 1, and its centre is (250, 150).
ui::Point GestureLockView::nodeCenter(int node) const {
    int index = node - 1;
    double cell = bounds().width() / 3;
    double rowHeight = bounds().height() / 3;
    int column = index % 3, row = index / 3;
    return {cell * (column + 0.5), rowHeight * (row + 0.5)};
}

int GestureLockView::nodeAt(ui::Point point) const {
    // A 300 x 300 view gives a radius of 35. Being under half a cell, it keeps the circles apart,
    // so at most one node matches.
    double radius = std::min(bounds().width(), bounds().height()) / 3 * 0.35;
    for (int node = 1; node <= 9; ++node) {
        ui::Point c = nodeCenter(node);
        if (std::hypot(point.x - c.x, point.y - c.y) <= radius) return node;
    }
    return 0;
}

void GestureLockView::begin() {
    m_selected.clear();
    m_error = false;
}

void GestureLockView::pass(ui::Point point) {
    int node = nodeAt(point);
    char digit = static_cast<char>('0' + node);
    // A node counts once per drawing, however often the finger returns to it.
    if (node != 0 && m_selected.find(digit) == std::string::npos) m_selected += digit;
}

void GestureLockView::judgeSetting(const std::string& pattern) {
    auto owner = delegate();
    if (pattern.size() < kMinimumNodes) {
        m_error = true;
        if (owner) owner->lockViewDidDrawTooFewNodes(*this, pattern);
        return;
    }
    auto first = GestureLockStore::firstPattern();
    if (!first || first->empty()) {
        GestureLockStore::saveFirst(pattern);
        if (owner) owner->lockViewDidSetFirstPattern(*this, pattern);
        return;
    }
    // After a mismatch the first pattern stays stored, so the next drawing is compared with it
    // again.
    bool matches = *first == pattern;
    if (matches)
        GestureLockStore::saveFinal(pattern);
    else
        m_error = true;
    if (owner) owner->lockViewDidSetSecondPattern(*this, pattern, matches);
}

void GestureLockView::finish() {
    // Keeps the view alive should the delegate drop it during the callback.
    std::shared_ptr<ui::View> keep = self();
    std::string pattern = m_selected;
    // A touch that met no node is not reported.
    if (pattern.empty()) return;
    if (mode == Mode::Set) return judgeSetting(pattern);
    auto saved = GestureLockStore::savedPattern();
    bool right = pattern.size() >= kMinimumNodes && saved && *saved == pattern;
    m_error = !right;
    if (auto owner = delegate()) owner->lockViewDidDrawPattern(*this, pattern, right);
}

void GestureLockView::drawPattern(const std::string& pattern) {
    begin();
    for (char digit : pattern)
        if (digit >= '1' && digit <= '9') pass(nodeCenter(digit - '0'));
    finish();
}

void GestureLockView::touchesBegan(const ui::Touch& touch) {
    begin();
    pass(touch.locationIn(this));
}

void GestureLockView::touchesMoved(const ui::Touch& touch) {
    pass(touch.locationIn(this));
}

void GestureLockView::touchesEnded(const ui::Touch& touch) {
    pass(touch.locationIn(this));
    finish();
}

void GestureLockView::touchesCancelled(const ui::Touch&) {
    m_selected.clear();
}

} // namespace kits
