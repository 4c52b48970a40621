/*
 * Keeps the view tree and what depends on it: geometry, layout, hit-testing and the first
 * responder. Adding a view or moving it between parents goes through attach and
 * detachFromSuperview, which keep the parent's owning list and the child's raw back pointer in
 * step and call the hooks. Walks up that pointer find the window, convert points and mark the path
 * that layoutIfNeeded later follows down. A size change in setFrame resizes the flexible children
 * and asks for layout, while a plain move does neither. Becoming first responder depends on the
 * view being in a window.
 */
#include "platform/ui/View.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Presentation.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

View::View(const Rect& frame) : m_frame(frame) {}

View::~View() {
    Presentation::forget(this);
    // Children may outlive their parent when others hold them, so their raw back pointers are
    // cleared before they dangle.
    for (auto& child : m_subviews)
        child->m_superview = nullptr;
}

void View::setFrame(const Rect& frame) {
    if (!(frame.origin == m_frame.origin)) Presentation::willMove(*this);
    Size oldSize = m_frame.size;
    m_frame = frame;
    if (!(oldSize == frame.size)) {
        resizeSubviews(oldSize);
        setNeedsLayout();
    }
}

void View::setBounds(const Rect& bounds) {
    if (!(bounds.origin == m_boundsOrigin)) Presentation::willMove(*this);
    m_boundsOrigin = bounds.origin;
    // A new size is applied around the centre: a frame at (10, 10) sized 100 x 50 has its centre
    // at (60, 35), so bounds of 60 x 30 move the frame's origin to (30, 20).
    if (!(bounds.size == m_frame.size)) {
        Point c = center();
        setFrame({c.x - bounds.width() / 2, c.y - bounds.height() / 2, bounds.width(), bounds.height()});
    }
}

void View::setCenter(Point center) {
    Point origin{center.x - m_frame.size.width / 2, center.y - m_frame.size.height / 2};
    if (!(origin == m_frame.origin)) Presentation::willMove(*this);
    m_frame.origin = origin;
}

void View::setAlpha(double alpha) {
    if (alpha != m_alpha) Presentation::willMove(*this);
    m_alpha = alpha;
}

void View::setHidden(bool hidden) {
    m_hidden = hidden;
}

// Distributes a change of the superview's size over the flexible parts of each subview's frame,
// in proportion to their current sizes.
void View::resizeSubviews(Size oldSize) {
    // The three parts of one axis add up to the superview's old size, and the flexible ones absorb
    // the whole change. If a superview grows from 100 to 160 and a child has left 20, width 60 and
    // right 20, with width and right flexible, the total is 80: width gains 60 * 60 / 80 = 45,
    // right gains 15, and left stays 20.
    auto distribute = [](double delta, double& lead, double& size, double& trail, bool fl, bool fs, bool ft) {
        double total = (fl ? lead : 0) + (fs ? size : 0) + (ft ? trail : 0);
        int count = (fl ? 1 : 0) + (fs ? 1 : 0) + (ft ? 1 : 0);
        if (count == 0) return;
        // With nothing to be in proportion to, the flexible parts share equally, which also avoids
        // a division by zero.
        auto share = [&](double part) { return total > 0 ? delta * part / total : delta / count; };
        double dl = fl ? share(lead) : 0;
        double ds = fs ? share(size) : 0;
        double dt = ft ? share(trail) : 0;
        lead += dl;
        size += ds;
        trail += dt;
    };
    double dw = m_frame.size.width - oldSize.width;
    double dh = m_frame.size.height - oldSize.height;
    for (auto& child : m_subviews) {
        unsigned mask = child->m_autoresizingMask;
        if (mask == AutoresizingNone) continue;
        Rect f = child->m_frame;
        double left = f.x(), width = f.width(), right = oldSize.width - f.maxX();
        distribute(dw, left, width, right, mask & FlexibleLeftMargin, mask & FlexibleWidth,
                   mask & FlexibleRightMargin);
        double top = f.y(), height = f.height(), bottom = oldSize.height - f.maxY();
        distribute(dh, top, height, bottom, mask & FlexibleTopMargin, mask & FlexibleHeight,
                   mask & FlexibleBottomMargin);
        // Going through setFrame passes the change on to the child's own subviews.
        child->setFrame({left, top, std::max(0.0, width), std::max(0.0, height)});
    }
}

std::shared_ptr<View> View::superview() const {
    if (!m_superview) return nullptr;
    return std::static_pointer_cast<View>(m_superview->weak_from_this().lock());
}

void View::addSubview(const std::shared_ptr<View>& view) {
    if (!view) return;
    std::size_t index = m_subviews.size();
    if (view->m_superview == this) --index; // moving to the front of its own siblings
    attach(view, index);
}

void View::insertSubview(const std::shared_ptr<View>& view, std::size_t index) {
    if (view) attach(view, index);
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
    if (!view) return;
    // Detached before the search, so that the index counts the list without the view. In A, B, C,
    // putting A above C leaves B, C, finds C at 1 and inserts at 2, giving B, C, A.
    if (view->m_superview == this) view->detachFromSuperview();
    auto it = std::find(m_subviews.begin(), m_subviews.end(), sibling);
    attach(view,
           it == m_subviews.end() ? m_subviews.size() : static_cast<std::size_t>(it - m_subviews.begin()));
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling) {
    if (!view) return;
    if (view->m_superview == this) view->detachFromSuperview();
    auto it = std::find(m_subviews.begin(), m_subviews.end(), sibling);
    attach(view, it == m_subviews.end() ? m_subviews.size()
                                        : static_cast<std::size_t>(it - m_subviews.begin()) + 1);
}

void View::attach(const std::shared_ptr<View>& view, std::size_t index) {
    // Refuses the view itself and its own ancestors, since either would make a loop in the tree
    // and the walks up it would not end.
    if (view.get() == this || isDescendantOf(view.get())) return;
    std::shared_ptr<View> keep = view; // NOLINT(performance-unnecessary-copy-initialization): the old
                                       // superview may hold the last reference
    bool windowBefore = view->window() != nullptr;
    if (view->m_superview) view->detachFromSuperview();
    // Clamped after the detach, which may have shortened this same list.
    index = std::min(index, m_subviews.size());
    m_subviews.insert(m_subviews.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->m_superview = this;
    keep->setNeedsLayout();
    setNeedsLayout();
    didAddSubview(*keep);
    keep->didMoveToSuperview();
    // Checked on both sides, so that a view leaving a window for a tree without one is told as
    // well.
    if (windowBefore || keep->window()) keep->notifyMovedToWindow();
}

void View::detachFromSuperview() {
    View* parent = m_superview;
    if (!parent) return;
    parent->willRemoveSubview(*this);
    auto& siblings = parent->m_subviews;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& v) { return v.get() == this; });
    // Cleared before the erase, which may drop the last reference to this view; no member is
    // touched after that.
    m_superview = nullptr;
    if (it != siblings.end()) siblings.erase(it);
}

void View::removeFromSuperview() {
    if (!m_superview) return;
    std::shared_ptr<View> keep = self();
    // Must come before the detach: endEditing finds the first responder through the window, which
    // can no longer be reached once the view has left the tree.
    endEditing(true);
    bool hadWindow = window() != nullptr;
    detachFromSuperview();
    didMoveToSuperview();
    if (hadWindow) notifyMovedToWindow();
}

void View::notifyMovedToWindow() {
    didMoveToWindow();
    // Goes by index because a hook may add or remove subviews, which would invalidate iterators.
    for (std::size_t i = 0; i < m_subviews.size(); ++i)
        m_subviews[i]->notifyMovedToWindow();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
    auto it = std::find(m_subviews.begin(), m_subviews.end(), view);
    if (it == m_subviews.end()) return;
    m_subviews.erase(it);
    m_subviews.push_back(view);
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
    auto it = std::find(m_subviews.begin(), m_subviews.end(), view);
    if (it == m_subviews.end()) return;
    m_subviews.erase(it);
    m_subviews.insert(m_subviews.begin(), view);
}

bool View::isDescendantOf(const View* ancestor) const {
    for (const View* v = this; v; v = v->m_superview)
        if (v == ancestor) return true;
    return false;
}

// Tags start at 0, so a search for 0 returns this view itself unless its tag has been set.
std::shared_ptr<View> View::viewWithTag(int tag) {
    if (m_tag == tag) return self();
    for (std::size_t i = 0; i < m_subviews.size(); ++i)
        if (auto found = m_subviews[i]->viewWithTag(tag)) return found;
    return nullptr;
}

const View* View::root() const {
    const View* v = this;
    while (v->m_superview)
        v = v->m_superview;
    return v;
}

std::shared_ptr<Window> View::window() const {
    const View* top = root();
    auto* window = dynamic_cast<const Window*>(top);
    if (!window) return nullptr;
    return std::static_pointer_cast<Window>(const_cast<Window*>(window)->weak_from_this().lock());
}

// The root's coordinates are those its frame is given in (the window's, for a view in a window).
Point View::pointToRoot(Point point) const {
    Point p = point;
    // Each level takes off its bounds origin and adds its frame origin. In a root at zero, a view
    // at (10, 20) scrolled to (0, 100) turns its point (5, 130) into (15, 50). Rotation plays no
    // part.
    for (const View* v = this; v; v = v->m_superview)
        p = p - v->m_boundsOrigin + v->m_frame.origin;
    return p;
}

Point View::pointFromRoot(Point point) const {
    std::vector<const View*> chain;
    for (const View* v = this; v; v = v->m_superview)
        chain.push_back(v);
    Point p = point;
    // Undoes pointToRoot level by level from the root down; in the example there, (15, 50) becomes
    // (5, 130) again.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        p = p - (*it)->m_frame.origin + (*it)->m_boundsOrigin;
    return p;
}

Point View::convertPointTo(Point point, const View* view) const {
    Point inRoot = pointToRoot(point);
    return view ? view->pointFromRoot(inRoot) : inRoot;
}

Point View::convertPointFrom(Point point, const View* view) const {
    Point inRoot = view ? view->pointToRoot(point) : point;
    return pointFromRoot(inRoot);
}

Rect View::convertRectTo(const Rect& rect, const View* view) const {
    // The size carries over because the conversion only shifts points.
    return {convertPointTo(rect.origin, view), rect.size};
}

Rect View::convertRectFrom(const Rect& rect, const View* view) const {
    return {convertPointFrom(rect.origin, view), rect.size};
}

void View::setNeedsLayout() {
    m_needsLayout = true;
    markSubtreeDirty();
}

// Marks the path to the root so that a layout pass from any ancestor finds this view.
void View::markSubtreeDirty() {
    for (View* v = this; v; v = v->m_superview)
        v->m_subtreeNeedsLayout = true;
}

void View::runLayout() {
    auto controller = m_viewController.lock();
    // The controller's two calls enclose only this view's own layoutSubviews; the children are
    // laid out after both.
    if (controller) controller->viewWillLayoutSubviews();
    layoutSubviews();
    if (controller) controller->viewDidLayoutSubviews();
}

void View::layoutIfNeeded() {
    if (!m_subtreeNeedsLayout && !m_needsLayout) return;
    std::shared_ptr<View> keep = self();
    // Layout may mark views again (a table adding cells); a few passes settle it.
    for (int pass = 0; pass < 4 && (m_needsLayout || m_subtreeNeedsLayout); ++pass) {
        // Both flags are cleared before the work they stand for, so a mark set during layout
        // survives and brings another pass. Marks left after the fourth pass wait for the next
        // call.
        m_subtreeNeedsLayout = false;
        if (m_needsLayout) {
            m_needsLayout = false;
            runLayout();
        }
        // Layout may change m_subviews, so a copy is walked, and children that have left this view
        // meanwhile are skipped.
        std::vector<std::shared_ptr<View>> children = m_subviews;
        for (auto& child : children)
            if (child->m_superview == this) child->layoutIfNeeded();
    }
}

Size View::sizeThatFits(Size) const {
    return m_frame.size;
}

void View::sizeToFit() {
    Size fitted = sizeThatFits(m_frame.size);
    setFrame({m_frame.origin, fitted});
}

bool View::ignoresTouches() const {
    return m_hidden || !m_userInteractionEnabled || m_alpha < 0.01;
}

bool View::pointInside(Point point) const {
    return bounds().contains(point);
}

std::shared_ptr<View> View::hitTest(Point point) {
    // Tested before the children, so a hidden view hides its whole subtree from touches and a
    // child cannot be hit where it sticks out of its parent's bounds.
    if (ignoresTouches() || !pointInside(point)) return nullptr;
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        const auto& child = *it;
        Point local = point - child->m_frame.origin + child->m_boundsOrigin;
        if (auto hit = child->hitTest(local)) return hit;
    }
    return self();
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (!recognizer) return;
    // A recogniser belongs to one view at a time, so it leaves the old one first.
    if (auto old = recognizer->view(); old && old.get() != this) old->removeGestureRecognizer(recognizer);
    if (std::find(m_recognizers.begin(), m_recognizers.end(), recognizer) == m_recognizers.end())
        m_recognizers.push_back(recognizer);
    recognizer->attachTo(self());
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    auto it = std::find(m_recognizers.begin(), m_recognizers.end(), recognizer);
    if (it == m_recognizers.end()) return;
    m_recognizers.erase(it);
    recognizer->attachTo(nullptr);
}

bool View::isFirstResponder() const {
    auto w = window();
    return w && w->firstResponder().get() == this;
}

bool View::becomeFirstResponder() {
    if (!canBecomeFirstResponder()) return false;
    auto w = window();
    if (!w) return false;
    if (w->firstResponder().get() == this) return true;
    // The current first responder has to give way before this view is set; if it does not, nothing
    // changes.
    if (!w->handOverFirstResponder()) return false;
    w->setFirstResponder(self());
    return true;
}

bool View::resignFirstResponder() {
    auto w = window();
    if (w && w->firstResponder().get() == this) w->setFirstResponder(nullptr);
    return true;
}

void View::forceResignFirstResponder() {
    auto w = window();
    if (w && w->firstResponder().get() == this) w->setFirstResponder(nullptr);
}

bool View::endEditing(bool force) {
    auto w = window();
    if (!w) return true;
    auto current = w->firstResponder();
    // A first responder outside this subtree is left alone and counts as success; this view itself
    // counts as inside.
    if (!current || !current->isDescendantOf(this)) return true;
    if (force) {
        current->forceResignFirstResponder();
        return true;
    }
    return current->resignFirstResponder();
}

std::shared_ptr<Responder> View::nextResponder() const {
    // A controller's root view passes events to the controller before its superview.
    if (auto controller = m_viewController.lock()) return controller;
    return superview();
}

} // namespace ui
