/*
 * Puts a pull-to-refresh control directly above a scroll view's content and measures pulls beyond
 * the top inset. Offsets at the top are negative: the resting position is minus the top inset. The
 * overrides give the base control its frame, the inset to add or take back, and the scrolling at
 * the start and end of a refresh.
 */
#include "platform/kits/RefreshHeader.h"

#include <algorithm>

namespace kits {

std::shared_ptr<RefreshHeader> RefreshHeader::attach(const std::shared_ptr<ui::ScrollView>& scrollView,
                                                     Action action) {
    auto header = ui::make<RefreshHeader>();
    header->setAction(std::move(action));
    if (scrollView) header->attachTo(scrollView);
    return header;
}

RefreshHeader::RefreshHeader() {
    setTitle(State::Idle, "下拉刷新");
    setTitle(State::Pulling, "松开立即刷新");
    setTitle(State::Refreshing, "正在刷新…");
}

double RefreshHeader::pulledDistance() const {
    auto scroll = scrollView();
    if (!scroll) return 0;
    // While refreshing the inset already holds the header; the pull is measured from the content's top.
    double top = scroll->contentInset().top - (isRefreshing() ? frame().height() : 0);
    // With a top inset of 64, an offset of -100 gives a pull of 36, and an offset of -64 or more
    // gives 0.
    return std::max(0.0, -top - scroll->contentOffset().y);
}

void RefreshHeader::place(ui::ScrollView& scrollView) {
    // The negative y puts the header outside the content, so it takes no room from it at rest.
    setFrame({0, -frame().height(), scrollView.bounds().width(), frame().height()});
}

ui::EdgeInsets RefreshHeader::refreshingInset(const ui::EdgeInsets& insets, bool refreshing) const {
    ui::EdgeInsets changed = insets;
    changed.top += refreshing ? frame().height() : -frame().height();
    return changed;
}

void RefreshHeader::revealOnStart(ui::ScrollView& scrollView) {
    ui::Point offset = scrollView.contentOffset();
    // Unlike the footer, a refresh begun in code scrolls to the top, wherever the list stood.
    scrollView.setContentOffset({offset.x, scrollView.minimumContentOffset().y});
}

void RefreshHeader::settleOnEnd(ui::ScrollView& scrollView) {
    ui::Point offset = scrollView.contentOffset();
    double top = scrollView.minimumContentOffset().y;
    // Only an offset still above the top is corrected; a list scrolled further down stays put.
    if (offset.y < top) scrollView.setContentOffset({offset.x, top});
}

} // namespace kits
