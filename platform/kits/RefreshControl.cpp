/*
 * Drives a pull-to-refresh cycle on a scroll view by listening to its events. Dragging far enough
 * moves the state from Idle to Pulling, letting go starts Refreshing, and endRefreshing returns to
 * Idle. Refreshing changes the scroll view's content inset, so whichever way that state ends, by
 * endRefreshing or by detaching, the change must be undone exactly once.
 */
#include "platform/kits/RefreshControl.h"

namespace kits {

RefreshControl::RefreshControl() : ui::View(ui::Rect{0, 0, 0, kHeight}) {
    setAutoresizingMask(ui::FlexibleWidth);
    setBackgroundColor(ui::Color::clear());
    m_stateLabel = ui::make<ui::Label>();
    m_stateLabel->setFont(ui::Font::boldSystemFont(14));
    m_stateLabel->setTextColor(ui::Color::rgb(90, 90, 90));
    m_stateLabel->setTextAlignment(ui::TextAlignment::Center);
    addSubview(m_stateLabel);
}

void RefreshControl::attachTo(const std::shared_ptr<ui::ScrollView>& scrollView) {
    // Walks a copy, since removal changes the subviews. Only a control with the same className is
    // replaced, so another kind may share the scroll view.
    for (const auto& sibling : std::vector<std::shared_ptr<ui::View>>(scrollView->subviews()))
        if (sibling.get() != this && sibling->className() == className())
            std::static_pointer_cast<RefreshControl>(sibling)->removeFromScrollView();
    m_scrollView = scrollView;
    // Weak, so the listener held by the scroll view does not keep the control alive.
    std::weak_ptr<ui::View> weak = self();
    m_listener = scrollView->addListener([weak](ui::ScrollView& scroll, ui::ScrollView::Event event) {
        if (auto me = std::static_pointer_cast<RefreshControl>(weak.lock()))
            me->scrollViewEvent(scroll, event);
    });
    scrollView->addSubview(self());
    place(*scrollView);
    setState(m_state);
}

void RefreshControl::removeFromScrollView() {
    auto scroll = scrollView();
    if (!scroll) return;
    // Detaching first clears m_scrollView, so didMoveToSuperview finds nothing left to detach.
    detach(*scroll);
    std::shared_ptr<ui::View> keep = self();
    if (superviewPointer() == scroll.get()) removeFromSuperview();
}

void RefreshControl::detach(ui::ScrollView& scrollView) {
    scrollView.removeListener(m_listener);
    m_listener = 0;
    m_scrollView.reset();
    if (m_state == State::Refreshing) {
        scrollView.setContentInset(refreshingInset(scrollView.contentInset(), false));
        m_state = State::Idle;
    }
}

// Leaving the scroll view by other means (removeFromSuperview) detaches as well.
void RefreshControl::didMoveToSuperview() {
    auto scroll = scrollView();
    if (scroll && superviewPointer() != scroll.get()) detach(*scroll);
}

void RefreshControl::scrollViewEvent(ui::ScrollView& scrollView, ui::ScrollView::Event event) {
    switch (event) {
    case ui::ScrollView::Event::DidChangeContentSize:
        place(scrollView);
        break;
    case ui::ScrollView::Event::DidScroll:
        // Only a drag can arm the control, and other states are left alone so that scrolling
        // cannot cut a refresh short. At a height of 50, a pull of 50 arms it and one of 49
        // disarms it.
        if (scrollView.isDragging() && (m_state == State::Idle || m_state == State::Pulling))
            setState(pulledDistance() >= frame().height() ? State::Pulling : State::Idle);
        break;
    case ui::ScrollView::Event::DidEndDragging:
        if (m_state == State::Pulling) beginRefreshing();
        break;
    default:
        break;
    }
}

void RefreshControl::beginRefreshing() {
    if (m_state == State::Refreshing) return;
    // The action may drop the last other reference to the control.
    std::shared_ptr<ui::View> keep = self();
    // Comes before the inset change, so a DidScroll event it may cause finds Refreshing and leaves
    // the state alone.
    setState(State::Refreshing);
    if (auto scroll = scrollView()) {
        scroll->setContentInset(refreshingInset(scroll->contentInset(), true));
        place(*scroll);
        if (!scroll->isDragging()) revealOnStart(*scroll);
    }
    // Runs last, so an action that calls endRefreshing straight away finds the inset change in
    // place to undo.
    if (m_action) {
        Action action = m_action; // the action may replace itself
        action();
    }
}

void RefreshControl::endRefreshing() {
    // A second call must stop here, or the inset would be taken off twice.
    if (m_state != State::Refreshing) return;
    setState(State::Idle);
    if (auto scroll = scrollView()) {
        scroll->setContentInset(refreshingInset(scroll->contentInset(), false));
        place(*scroll);
        if (!scroll->isDragging()) settleOnEnd(*scroll);
    }
}

void RefreshControl::setState(State state) {
    m_state = state;
    m_stateLabel->setText(title(state));
}

void RefreshControl::setTitle(State state, const std::string& title) {
    m_titles[state] = title;
    if (state == m_state) m_stateLabel->setText(title);
}

std::string RefreshControl::title(State state) const {
    auto it = m_titles.find(state);
    // A state that was given no title shows an empty label.
    return it == m_titles.end() ? std::string() : it->second;
}

void RefreshControl::layoutSubviews() {
    m_stateLabel->setFrame(bounds());
}

} // namespace kits
