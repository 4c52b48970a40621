#pragma once

#include "platform/ui/EdgeInsets.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace ui {

class PanGestureRecognizer;
class ScrollView;

// What a scroll view tells its delegate, in the platform's order: will-begin-dragging, did-scroll for
// each move, (will-end-dragging,) did-end-dragging with whether it decelerates, then — when it does —
// will-begin-decelerating, did-scroll, did-end-decelerating.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    // The delegate may move where the content comes to rest.
    virtual void scrollViewWillEndDragging(ScrollView&, Point /*velocity*/, Point& /*targetContentOffset*/) {}
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
};

// A view whose content is larger than itself and moves under the finger. The content offset is the
// origin of its bounds. Dragging comes from its own pan recogniser, fed by touches; a release with
// speed (or a paging snap, or a bounce back) decelerates to rest at once, calling the delegate in order.
// An offset set in code during a drag (a looping pager's jump) holds: the finger moves on from there.
// Content insets changed while the drag ends (a refresh header that starts) move where it comes to rest.
class ScrollView : public View {
public:
    enum class Event {
        DidScroll,
        WillBeginDragging,
        DidEndDragging,
        DidEndDecelerating,
        DidChangeContentSize
    };
    using Listener = std::function<void(ScrollView&, Event)>;

    explicit ScrollView(const Rect& frame = {});
    ~ScrollView() override;

    std::string_view className() const override { return "ScrollView"; }

    Size contentSize() const { return m_contentSize; }
    void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset, bool animated = false);
    EdgeInsets contentInset() const { return m_contentInset; }
    void setContentInset(const EdgeInsets& insets);
    EdgeInsets scrollIndicatorInsets;

    bool pagingEnabled = false;
    bool bounces = true;
    bool alwaysBounceVertical = false;
    bool alwaysBounceHorizontal = false;
    bool scrollEnabled = true;
    bool showsHorizontalScrollIndicator = true;
    bool showsVerticalScrollIndicator = true;
    bool scrollsToTop = true;
    bool directionalLockEnabled = false;

    std::shared_ptr<ScrollViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<ScrollViewDelegate>& delegate) { m_delegate = delegate; }
    // Extra observers (pull-to-refresh and other kits) told of scrolling and dragging.
    int addListener(Listener listener);
    void removeListener(int id);

    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;
    // Whether a drag that has moved so far scrolls the view: along the axis it moved most, the view
    // scrolls (or bounces). A sideways drag over a vertical list is not the list's: it goes on to the
    // recognisers above it (a navigation controller's back swipe).
    bool scrollsAlong(Point movement) const;
    void scrollRectToVisible(const Rect& rect, bool animated);
    std::shared_ptr<PanGestureRecognizer> panGestureRecognizer();

    // The drag as the pan recogniser drives it; the test driver's drags come through touches.
    void beginDragging();
    void dragBy(Point fingerTranslation);
    void endDragging(Point fingerVelocity);

    void touchesBegan(const Touch&) override {}
    void touchesMoved(const Touch&) override {}
    void touchesEnded(const Touch&) override {}
    void touchesCancelled(const Touch&) override {}

protected:
    // Called after every change of the content offset, before the delegate hears of it.
    virtual void contentOffsetDidChange() {}
    void didMoveToSuperview() override;
    void notify(Event event);

private:
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    Point restingOffset(Point velocity) const;
    double pagedAxis(double offset, double start, double velocity, double page, double minimum,
                     double maximum) const;
    void applyOffset(Point offset);

    Size m_contentSize;
    EdgeInsets m_contentInset;
    std::weak_ptr<ScrollViewDelegate> m_delegate;
    std::shared_ptr<PanGestureRecognizer> m_pan;
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextListener = 1;
    Point m_dragStart;
    Point m_lastTranslation;
    bool m_dragging = false;
    bool m_decelerating = false;
};

} // namespace ui
