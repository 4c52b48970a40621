#pragma once

#include "platform/ui/Point.h"

#include <memory>
#include <vector>

namespace ui {

class GestureRecognizer;
class Touch;
class View;
class Window;

// Delivers one finger's touches in a window: first to the gesture recognisers of the hit view and its
// ancestors (those that precede others first, then deepest first), then to the hit view, which passes
// what it does not take up the responder chain. A recogniser that recognises fails the others unless
// one of the two delegates allows both, and, when it cancels touches in the view, the view is told the
// touch was cancelled. A tap recogniser above an enabled control leaves the tap to the control.
class TouchDelivery {
public:
    explicit TouchDelivery(Window& window) : m_window(window) {}

    void began(Point windowLocation, double timestamp);
    void moved(Point windowLocation, double timestamp);
    void ended(Point windowLocation, double timestamp);
    void cancelled();
    bool isTracking() const { return m_touch != nullptr; }

private:
    void collectRecognizers();
    bool mayRecognize(GestureRecognizer& candidate);
    void settleRecognizers();
    void finish();

    Window& m_window;
    std::shared_ptr<Touch> m_touch;
    std::shared_ptr<View> m_hitView;
    std::vector<std::shared_ptr<GestureRecognizer>> m_recognizers;
    bool m_viewCancelled = false;
};

} // namespace ui
