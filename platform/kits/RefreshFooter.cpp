/*
 * Puts a load-more control under a scroll view's content and works out how far the view is
 * scrolled past that end. The base control keeps the state and the action, while the overrides
 * here supply the geometry for the bottom edge. While a load runs, the bottom inset includes the
 * footer's own height, so each measurement takes that height off again.
 */
#include "platform/kits/RefreshFooter.h"

#include <algorithm>

namespace kits {

std::shared_ptr<RefreshFooter> RefreshFooter::attach(const std::shared_ptr<ui::ScrollView>& scrollView,
                                                     Action action) {
    auto footer = ui::make<RefreshFooter>();
    footer->setAction(std::move(action));
    if (scrollView) footer->attachTo(scrollView);
    return footer;
}

RefreshFooter::RefreshFooter() {
    setFrame({0, 0, 0, kFooterHeight});
    setTitle(State::Idle, "上拉加载更多");
    setTitle(State::Pulling, "松开立即加载");
    setTitle(State::Refreshing, "正在加载…");
    setTitle(State::NoMoreData, "没有更多数据了");
}

void RefreshFooter::endRefreshingWithNoMoreData() {
    // Ending first lets the base class undo a running refresh before the state changes. When
    // nothing is refreshing that call does nothing, and the state still becomes NoMoreData.
    endRefreshing();
    setState(State::NoMoreData);
}

void RefreshFooter::resetNoMoreData() {
    if (state() == State::NoMoreData) setState(State::Idle);
}

double RefreshFooter::pulledDistance() const {
    auto scroll = scrollView();
    if (!scroll) return 0;
    // With a 44-point footer refreshing and a maximum offset of 444, the end counts as 400, so an
    // offset of 430 is a pull of 30.
    double end = scroll->maximumContentOffset().y - (isRefreshing() ? frame().height() : 0);
    return std::max(0.0, scroll->contentOffset().y - end);
}

// Below the content, or at the bottom edge of the view when the content is shorter than the view.
void RefreshFooter::place(ui::ScrollView& scrollView) {
    ui::EdgeInsets insets = scrollView.contentInset();
    // Leaving out the footer's own inset keeps it from moving when a refresh starts. With a view
    // 600 high, a top inset of 64 and content 200 high, y is 536 in either state.
    double bottomInset = insets.bottom - (isRefreshing() ? frame().height() : 0);
    double viewEnd = scrollView.bounds().height() - insets.top - bottomInset;
    double y = std::max(scrollView.contentSize().height, viewEnd);
    setFrame({0, y, scrollView.bounds().width(), frame().height()});
}

ui::EdgeInsets RefreshFooter::refreshingInset(const ui::EdgeInsets& insets, bool refreshing) const {
    ui::EdgeInsets changed = insets;
    // The two calls must cancel out, so the frame's height may not change during a refresh.
    changed.bottom += refreshing ? frame().height() : -frame().height();
    return changed;
}

void RefreshFooter::revealOnStart(ui::ScrollView&) {
    // A load begun in code leaves the list where it stands.
}

void RefreshFooter::settleOnEnd(ui::ScrollView& scrollView) {
    ui::Point offset = scrollView.contentOffset();
    double end = scrollView.maximumContentOffset().y;
    // Only an offset beyond the end is moved, so a reader who has scrolled up meanwhile keeps
    // their place.
    if (offset.y > end) scrollView.setContentOffset({offset.x, end});
}

} // namespace kits
