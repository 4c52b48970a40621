/*
 * Scrolls by moving the origin of the view's bounds. The pan recogniser calls beginDragging,
 * dragBy and endDragging, which work out an offset from where the drag began, how far the finger
 * moved and the limits set by content size, insets and bounds. applyOffset then stores it and
 * tells the subclass, the delegate and the listeners, in that order. Nothing runs over time: a
 * release computes its resting offset and applies it in one step. Callbacks may change the offset
 * or the insets midway, so the order of flags and calls in endDragging matters.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/PanGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
constexpr double kFlingSpeed = 200;      // points per second above which a release is a fling
constexpr double kMomentumSeconds = 0.5; // how far a fling carries: speed times this
constexpr double kRubberBand = 0.5;      // share of the finger's movement beyond an edge

// The drag of a scroll view, which takes only the drags that scroll it.
class ScrollViewPanGestureRecognizer : public PanGestureRecognizer {
public:
    using PanGestureRecognizer::PanGestureRecognizer;

protected:
    bool acceptsMovement(Point moved) const override {
        // The movement is refused when the recogniser has no view or its view is not a ScrollView.
        auto scroll = std::dynamic_pointer_cast<ScrollView>(view());
        return scroll && scroll->scrollsAlong(moved);
    }
};
} // namespace

ScrollView::ScrollView(const Rect& frame) : View(frame) {
    setClipsToBounds(true);
}

ScrollView::~ScrollView() = default;

void ScrollView::setContentSize(Size size) {
    // A listener that sets the same size again from the event ends here instead of recursing.
    if (size == m_contentSize) return;
    m_contentSize = size;
    setNeedsLayout();
    notify(Event::DidChangeContentSize);
}

void ScrollView::setContentInset(const EdgeInsets& insets) {
    m_contentInset = insets;
}

int ScrollView::addListener(Listener listener) {
    m_listeners.emplace_back(m_nextListener, std::move(listener));
    return m_nextListener++;
}

void ScrollView::removeListener(int id) {
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

void ScrollView::notify(Event event) {
    // Works on a copy, because a listener may add or remove listeners while it runs. One removed
    // during the pass is still called in that pass.
    auto listeners = m_listeners;
    for (auto& [id, listener] : listeners)
        listener(*this, event);
}

Point ScrollView::minimumContentOffset() const {
    // Insets widen the range: a top inset of 60 lets the content rest at y = -60.
    return {-m_contentInset.left, -m_contentInset.top};
}

Point ScrollView::maximumContentOffset() const {
    Point minimum = minimumContentOffset();
    // Content smaller than the view would put the maximum below the minimum, which std::clamp does
    // not allow, so it is raised to the minimum. Without insets, content 300 high in a view of 500
    // gives -200, raised to 0.
    return {std::max(minimum.x, m_contentSize.width + m_contentInset.right - bounds().width()),
            std::max(minimum.y, m_contentSize.height + m_contentInset.bottom - bounds().height())};
}

bool ScrollView::canScrollHorizontally() const {
    return scrollEnabled && (alwaysBounceHorizontal || maximumContentOffset().x > minimumContentOffset().x);
}

bool ScrollView::canScrollVertically() const {
    return scrollEnabled && (alwaysBounceVertical || maximumContentOffset().y > minimumContentOffset().y);
}

bool ScrollView::scrollsAlong(Point movement) const {
    // Equal movement on both axes counts as vertical.
    return std::fabs(movement.x) > std::fabs(movement.y) ? canScrollHorizontally() : canScrollVertically();
}

void ScrollView::applyOffset(Point offset) {
    // An unchanged offset is silent: no layout, no delegate call, no event.
    if (offset == contentOffset()) return;
    setBounds({offset, bounds().size});
    setNeedsLayout();
    // Holds the view until the last callback has returned, since any of them may release it.
    std::shared_ptr<View> keep = self();
    contentOffsetDidChange();
    if (auto d = delegate()) d->scrollViewDidScroll(*this);
    notify(Event::DidScroll);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    // During a drag the finger carries on from the new offset.
    if (m_dragging) m_dragStart = {offset.x + m_lastTranslation.x, offset.y + m_lastTranslation.y};
    // The offset is taken as given, without clamping, so code can place the content outside the
    // limits.
    applyOffset(offset);
    // The end of the animation is reported at once, and even when the offset did not change.
    if (animated)
        if (auto d = delegate()) d->scrollViewDidEndScrollingAnimation(*this);
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
    Point offset = contentOffset();
    Size size = bounds().size;
    // The far edge is aligned first and the near edge second, so a rectangle larger than the view
    // ends up with its left and top showing.
    if (rect.maxX() > offset.x + size.width) offset.x = rect.maxX() - size.width;
    if (rect.minX() < offset.x) offset.x = rect.minX();
    if (rect.maxY() > offset.y + size.height) offset.y = rect.maxY() - size.height;
    if (rect.minY() < offset.y) offset.y = rect.minY();
    Point minimum = minimumContentOffset(), maximum = maximumContentOffset();
    offset = {std::clamp(offset.x, minimum.x, maximum.x), std::clamp(offset.y, minimum.y, maximum.y)};
    setContentOffset(offset, animated);
}

std::shared_ptr<PanGestureRecognizer> ScrollView::panGestureRecognizer() {
    // Nothing is created while no shared pointer owns the view, as in its constructor. The call
    // from didMoveToSuperview gives it another chance.
    if (!m_pan && !weak_from_this().expired()) {
        m_pan = std::make_shared<ScrollViewPanGestureRecognizer>();
        // The view owns m_pan, so a shared pointer to the view captured here would form a cycle;
        // hence the plain this.
        m_pan->addTarget([this](GestureRecognizer& recognizer) {
            auto& pan = static_cast<PanGestureRecognizer&>(recognizer);
            switch (pan.state()) {
            case GestureRecognizer::State::Began:
                beginDragging();
                break;
            case GestureRecognizer::State::Changed:
                dragBy(pan.translationInView(this));
                break;
            case GestureRecognizer::State::Ended:
            // A cancelled drag finishes like a release, so the dragging flag is cleared and the
            // content still comes to rest.
            case GestureRecognizer::State::Cancelled:
                endDragging(pan.velocityInView(this));
                break;
            default:
                break;
            }
        });
        addGestureRecognizer(m_pan);
    }
    return m_pan;
}

void ScrollView::didMoveToSuperview() {
    panGestureRecognizer();
}

void ScrollView::beginDragging() {
    if (m_dragging) return;
    m_dragging = true;
    m_dragStart = contentOffset();
    m_lastTranslation = {};
    if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
    notify(Event::WillBeginDragging);
}

void ScrollView::dragBy(Point fingerTranslation) {
    // A move without a begin starts the drag itself, with the current offset as its start.
    if (!m_dragging) beginDragging();
    m_lastTranslation = fingerTranslation;
    Point minimum = minimumContentOffset(), maximum = maximumContentOffset();
    auto axis = [this](double start, double moved, double lo, double hi, bool can) {
        if (!can) return start;
        // The offset falls as the finger moves right or down. If code sets x to 300 while the
        // translation is -40, the start becomes 260, and the next move to -45 gives 305.
        double raw = start - moved;
        if (!bounces) return std::clamp(raw, lo, hi);
        // Beyond an edge the content follows at half the distance: with a minimum of 0, a raw
        // offset of -40 becomes -20.
        if (raw < lo) return lo - (lo - raw) * kRubberBand;
        if (raw > hi) return hi + (raw - hi) * kRubberBand;
        return raw;
    };
    Point offset{axis(m_dragStart.x, fingerTranslation.x, minimum.x, maximum.x, canScrollHorizontally()),
                 axis(m_dragStart.y, fingerTranslation.y, minimum.y, maximum.y, canScrollVertically())};
    applyOffset(offset);
}

double ScrollView::pagedAxis(double offset, double start, double velocity, double page, double minimum,
                             double maximum) const {
    // A view without extent has no pages, and the divisions below need a positive page.
    if (page <= 0) return std::clamp(offset, minimum, maximum);
    double startPage = std::round(start / page);
    double target = std::round(offset / page);
    // A fling goes one page on from where the drag began, however far the finger went; a slower
    // release snaps to the nearest page. With pages of 320, a start at 320 and a release at 400, a
    // velocity of -500 gives 640 and one of -50 gives 320, limits permitting.
    if (std::fabs(velocity) > kFlingSpeed) target = startPage + (velocity < 0 ? 1 : -1);
    return std::clamp(target * page, minimum, maximum);
}

Point ScrollView::restingOffset(Point velocity) const {
    Point offset = contentOffset();
    Point minimum = minimumContentOffset(), maximum = maximumContentOffset();
    if (pagingEnabled) {
        return {canScrollHorizontally()
                    ? pagedAxis(offset.x, m_dragStart.x, velocity.x, bounds().width(), minimum.x, maximum.x)
                    : offset.x,
                canScrollVertically()
                    ? pagedAxis(offset.y, m_dragStart.y, velocity.y, bounds().height(), minimum.y, maximum.y)
                    : offset.y};
    }
    // A velocity of -1000 carries the offset 500 further and one of 150 adds nothing. The clamp
    // then also brings back an offset dragged past an edge.
    auto carry = [](double v) { return std::fabs(v) > kFlingSpeed ? -v * kMomentumSeconds : 0.0; };
    return {std::clamp(offset.x + carry(velocity.x), minimum.x, maximum.x),
            std::clamp(offset.y + carry(velocity.y), minimum.y, maximum.y)};
}

void ScrollView::endDragging(Point fingerVelocity) {
    if (!m_dragging) return;
    std::shared_ptr<View> keep = self();
    Point target = restingOffset(fingerVelocity);
    // The target is passed by reference and compared with the current offset afterwards, so a
    // delegate's change also decides whether the view decelerates.
    if (auto d = delegate()) d->scrollViewWillEndDragging(*this, fingerVelocity, target);
    // Cleared before did-end-dragging goes out, so an offset set from that callback no longer
    // shifts the start of the drag.
    m_dragging = false;
    bool decelerate = !(target == contentOffset());
    EdgeInsets insets = m_contentInset;
    if (auto d = delegate()) d->scrollViewDidEndDragging(*this, decelerate);
    notify(Event::DidEndDragging);
    // New insets mean new limits, and this result replaces a target the delegate chose. Without
    // paging, a release at y = -80 would rest at 0, but a top inset raised from 0 to 60 makes it
    // -60.
    if (!(insets == m_contentInset)) target = restingOffset(fingerVelocity);
    if (!decelerate) {
        // The target can still differ from the current offset if the insets changed above; the
        // view then moves without the decelerating calls.
        applyOffset(target);
        return;
    }
    m_decelerating = true;
    if (auto d = delegate()) d->scrollViewWillBeginDecelerating(*this);
    applyOffset(target);
    m_decelerating = false;
    if (auto d = delegate()) d->scrollViewDidEndDecelerating(*this);
    notify(Event::DidEndDecelerating);
}

} // namespace ui
