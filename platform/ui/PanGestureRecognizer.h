#pragma once

#include "platform/ui/GestureRecognizer.h"

#include <cmath>

namespace ui {

// A drag: begins once the finger has moved a few points, changes with every move, ends when it lifts.
class PanGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;

    std::string_view className() const override { return "PanGestureRecognizer"; }
    bool isContinuous() const override { return true; }

    // The movement since the touch went down (or since the last setTranslation), in a view's
    // coordinate directions; the window's when the view is empty.
    Point translationInView(const View* view) const;
    void setTranslation(Point translation, const View* view);
    // Points per second of the last movement.
    Point velocityInView(const View* view) const;

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;

protected:
    // Whether a touch that went down at this window location may start the pan at all.
    virtual bool acceptsStart(Point) const { return true; }
    // Whether the pan takes a drag that has moved this far from where the finger went down, when it
    // would begin; one that does not fails and leaves the drag to the other recognisers.
    virtual bool acceptsMovement(Point) const { return true; }

private:
    Point m_start;
    Point m_last;
    double m_lastTime = 0;
    Point m_velocity;
};

// A pan that starts only from near the left edge of the screen and moves away from it, to the right
// (the back swipe). As on a phone, it goes before the drags of the content under the finger: a list
// or a pager that the swipe starts on does not take it.
class ScreenEdgePanGestureRecognizer : public PanGestureRecognizer {
public:
    using PanGestureRecognizer::PanGestureRecognizer;
    std::string_view className() const override { return "ScreenEdgePanGestureRecognizer"; }
    bool precedesOthers() const override { return true; }

protected:
    bool acceptsStart(Point windowLocation) const override { return windowLocation.x <= 20; }
    bool acceptsMovement(Point moved) const override { return moved.x > std::fabs(moved.y); }
};

} // namespace ui
