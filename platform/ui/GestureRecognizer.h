#pragma once

#include "platform/ui/Point.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace ui {

class GestureRecognizer;
class Touch;
class View;

// Answers a recogniser asks of its owner. Every answer has a default.
class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
    // Asked when a touch begins, with the touch (whose view is the deepest view hit).
    virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch&) { return true; }
    virtual bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer&,
                                                                GestureRecognizer& /*other*/) {
        return false;
    }
};

// Turns the touches on a view into a gesture and calls its actions. The window delivers every touch
// to the recognisers of the hit view and its ancestors before the view itself sees it.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };
    using Action = std::function<void(GestureRecognizer&)>;

    GestureRecognizer() = default;
    explicit GestureRecognizer(Action action);
    virtual ~GestureRecognizer() = default;

    virtual std::string_view className() const { return "GestureRecognizer"; }
    // Discrete gestures (a tap) are recognised once; continuous ones (a pan) begin and change.
    virtual bool isContinuous() const { return false; }
    // Offered every touch before the recognisers of the views under the finger, so that it wins
    // when both would recognise (the back swipe from the screen's edge).
    virtual bool precedesOthers() const { return false; }

    void addTarget(Action action) { m_actions.push_back(std::move(action)); }
    void removeAllTargets() { m_actions.clear(); }

    std::shared_ptr<View> view() const { return m_view.lock(); }
    State state() const { return m_state; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool cancelsTouchesInView() const { return m_cancelsTouchesInView; }
    void setCancelsTouchesInView(bool cancels) { m_cancelsTouchesInView = cancels; }
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<GestureRecognizerDelegate>& delegate) { m_delegate = delegate; }
    // The location of the current (or last) touch in a view's coordinates.
    Point locationInView(const View* view) const;

    // Called by the window while it delivers touches.
    virtual void touchesBegan(const Touch& touch);
    virtual void touchesMoved(const Touch& touch);
    virtual void touchesEnded(const Touch& touch);
    virtual void touchesCancelled(const Touch& touch);
    virtual void reset();
    // Set by the window: whether this recogniser may move from Possible to recognised now.
    void setRecognitionGate(std::function<bool(GestureRecognizer&)> gate) { m_gate = std::move(gate); }
    bool isActive() const { return m_state == State::Began || m_state == State::Changed; }
    bool hasRecognized() const;
    void fail() { m_state = State::Failed; }

    // Used by View when the recogniser is attached or removed.
    void attachTo(const std::shared_ptr<View>& view) { m_view = view; }

protected:
    // Moves to a new state; entering Began, Changed or Ended calls the actions. Leaving Possible
    // first asks the delegate and the window whether the gesture may be recognised.
    void setState(State state);
    Point m_windowLocation;

private:
    std::vector<Action> m_actions;
    std::weak_ptr<View> m_view;
    std::weak_ptr<GestureRecognizerDelegate> m_delegate;
    std::function<bool(GestureRecognizer&)> m_gate;
    State m_state = State::Possible;
    bool m_enabled = true;
    bool m_cancelsTouchesInView = true;
};

} // namespace ui
