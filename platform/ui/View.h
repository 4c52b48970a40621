#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Responder.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace ui {

class GestureRecognizer;
class ViewController;
class Window;

enum class ContentMode { ScaleToFill, AspectFit, AspectFill, Redraw, Center, Top, Bottom, Left, Right };

// Which edges and sizes follow the superview when its size changes.
enum AutoresizingMask : unsigned {
    AutoresizingNone = 0,
    FlexibleLeftMargin = 1 << 0,
    FlexibleWidth = 1 << 1,
    FlexibleRightMargin = 1 << 2,
    FlexibleTopMargin = 1 << 3,
    FlexibleHeight = 1 << 4,
    FlexibleBottomMargin = 1 << 5,
};

// A rectangle in the view tree: geometry, looks, subviews, layout and hit-testing. Views hold state
// only; the renderer reads them and paints. Create views with `make<T>(...)`; the tree owns its
// subviews, and a view knows its superview without owning it.
class View : public Responder {
public:
    explicit View(const Rect& frame = {});
    ~View() override;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // The class name the test driver and scripts match views by.
    virtual std::string_view className() const { return "View"; }

    // Geometry. The frame is in the superview's coordinates; the bounds' origin is the offset of
    // this view's own coordinates (a scroll view's content offset).
    Rect frame() const { return m_frame; }
    virtual void setFrame(const Rect& frame);
    Rect bounds() const { return {m_boundsOrigin, m_frame.size}; }
    void setBounds(const Rect& bounds);
    Point center() const { return m_frame.center(); }
    void setCenter(Point center);
    // Rotation in radians about the centre (the only transform the platform keeps).
    double rotation() const { return m_rotation; }
    void setRotation(double radians) { m_rotation = radians; }

    // Identity and looks.
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    bool isHidden() const { return m_hidden; }
    virtual void setHidden(bool hidden);
    double alpha() const { return m_alpha; }
    // In an animation block the view is shown fading to the new alpha (see Presentation).
    void setAlpha(double alpha);
    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled) { m_userInteractionEnabled = enabled; }
    const std::optional<Color>& backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(std::optional<Color> color) { m_backgroundColor = std::move(color); }
    bool clipsToBounds() const { return m_layer.masksToBounds(); }
    void setClipsToBounds(bool clips) { m_layer.setMasksToBounds(clips); }
    bool isOpaque() const { return m_opaque; }
    void setOpaque(bool opaque) { m_opaque = opaque; }
    ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode mode) { m_contentMode = mode; }
    unsigned autoresizingMask() const { return m_autoresizingMask; }
    void setAutoresizingMask(unsigned mask) { m_autoresizingMask = mask; }
    const std::optional<Color>& tintColor() const { return m_tintColor; }
    void setTintColor(std::optional<Color> color) { m_tintColor = std::move(color); }
    Layer& layer() { return m_layer; }
    const Layer& layer() const { return m_layer; }

    // The tree. Adding a view that has a superview moves it: it leaves the old one first.
    std::shared_ptr<View> superview() const;
    View* superviewPointer() const { return m_superview; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return m_subviews; }
    void addSubview(const std::shared_ptr<View>& view);
    void insertSubview(const std::shared_ptr<View>& view, std::size_t index);
    void insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const std::shared_ptr<View>& view);
    void sendSubviewToBack(const std::shared_ptr<View>& view);
    bool isDescendantOf(const View* ancestor) const;
    // This view when its tag matches, else the first match among its descendants, depth first.
    std::shared_ptr<View> viewWithTag(int tag);
    // The window at the root of the tree, or nothing when the view is not in a window.
    std::shared_ptr<Window> window() const;
    std::shared_ptr<View> self() { return std::static_pointer_cast<View>(shared_from_this()); }

    // The controller whose root view this is, if any.
    std::shared_ptr<ViewController> viewController() const { return m_viewController.lock(); }
    void setViewController(const std::shared_ptr<ViewController>& controller) {
        m_viewController = controller;
    }

    // Conversion between coordinate spaces; an empty view means the window (the tree's root).
    Point convertPointTo(Point point, const View* view) const;
    Point convertPointFrom(Point point, const View* view) const;
    Rect convertRectTo(const Rect& rect, const View* view) const;
    Rect convertRectFrom(const Rect& rect, const View* view) const;

    // Layout. setNeedsLayout marks the view; layoutIfNeeded lays out every marked view below it,
    // parents before children. Changing a view's size marks it.
    void setNeedsLayout();
    bool needsLayout() const { return m_needsLayout; }
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();

    // Hit-testing, in this view's coordinates. Hidden views, views that take no touches and nearly
    // transparent views are skipped; later subviews lie above earlier ones.
    virtual std::shared_ptr<View> hitTest(Point point);
    virtual bool pointInside(Point point) const;
    // True for a hit view that is nearly transparent, hidden, or takes no touches.
    bool ignoresTouches() const;

    // Gesture recognisers attached to this view, in the order they were added.
    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const {
        return m_recognizers;
    }

    // Editing: ends the editing of the first responder inside this view. Returns true when none is left.
    bool endEditing(bool force);
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    // Resigns whatever the view answers (endEditing with force).
    virtual void forceResignFirstResponder();
    bool isFirstResponder() const;

    std::shared_ptr<Responder> nextResponder() const override;

protected:
    // Hooks for subclasses.
    virtual void didMoveToSuperview() {}
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(View&) {}
    virtual void willRemoveSubview(View&) {}

private:
    void attach(const std::shared_ptr<View>& view, std::size_t index);
    void detachFromSuperview();
    void resizeSubviews(Size oldSize);
    void markSubtreeDirty();
    void runLayout();
    void notifyMovedToWindow();
    Point pointToRoot(Point point) const;
    Point pointFromRoot(Point point) const;
    const View* root() const;

    Rect m_frame;
    Point m_boundsOrigin;
    double m_rotation = 0;
    int m_tag = 0;
    bool m_hidden = false;
    double m_alpha = 1;
    bool m_userInteractionEnabled = true;
    bool m_opaque = true;
    std::optional<Color> m_backgroundColor;
    std::optional<Color> m_tintColor;
    ContentMode m_contentMode = ContentMode::ScaleToFill;
    unsigned m_autoresizingMask = AutoresizingNone;
    Layer m_layer{*this};
    View* m_superview = nullptr;
    std::vector<std::shared_ptr<View>> m_subviews;
    std::weak_ptr<ViewController> m_viewController;
    std::vector<std::shared_ptr<GestureRecognizer>> m_recognizers;
    bool m_needsLayout = true;
    bool m_subtreeNeedsLayout = true;
};

// Creates a view (or controller) owned by a shared pointer.
template <class T, class... Args> std::shared_ptr<T> make(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

} // namespace ui
