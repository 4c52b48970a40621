#pragma once

#include "platform/ui/GestureRecognizer.h"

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

private:
    Point m_start;
    Point m_last;
    double m_lastTime = 0;
    Point m_velocity;
};

// A pan that starts only from near the left edge of the screen (the back swipe).
class ScreenEdgePanGestureRecognizer : public PanGestureRecognizer {
public:
    using PanGestureRecognizer::PanGestureRecognizer;
    std::string_view className() const override { return "ScreenEdgePanGestureRecognizer"; }

protected:
    bool acceptsStart(Point windowLocation) const override { return windowLocation.x <= 20; }
};

} // namespace ui
