#pragma once

#include "platform/ui/Keyboard.h"
#include "platform/ui/View.h"

#include <memory>

namespace ui {

class TouchDelivery;
class ViewController;
enum class StatusBarStyle;

// The one window: the root controller's view fills it, other views may lie on top of the root
// (welcome pages, overlays, toasts), and presented screens cover it. It keeps the first responder and
// takes the touches of the screen.
class Window : public View {
public:
    explicit Window(const Rect& frame);
    ~Window() override;

    std::string_view className() const override { return "Window"; }

    std::shared_ptr<ViewController> rootViewController() const { return m_root; }
    // Replaces the root: the old root's view leaves, the new one's fills the window; when the window
    // is visible the old root disappears and the new one appears.
    void setRootViewController(const std::shared_ptr<ViewController>& controller);
    void makeKeyAndVisible();
    bool isKeyWindow() const { return m_key; }
    bool isVisible() const { return m_visible; }
    // The controller whose screen is in front: the root, or the last screen presented over it.
    std::shared_ptr<ViewController> frontController() const;
    // The status bar's text over the front screen, as that screen asks.
    StatusBarStyle statusBarStyle() const;

    std::shared_ptr<View> firstResponder() const { return m_firstResponder.lock(); }
    void setFirstResponder(const std::shared_ptr<View>& view) { m_firstResponder = view; }
    // Asks the current first responder to resign so that another view may take over; the keyboard
    // stays up meanwhile. False when it refuses.
    bool handOverFirstResponder();
    bool isHandingOverFirstResponder() const { return m_handingOver; }
    Keyboard& keyboard() { return m_keyboard; }
    const Keyboard& keyboard() const { return m_keyboard; }

    // Presentation: the presented view covers the window above the presenter's, which leaves it.
    void coverWithPresented(const std::shared_ptr<View>& presenterView,
                            const std::shared_ptr<View>& presentedView);
    void uncoverPresented(const std::shared_ptr<View>& presenterView,
                          const std::shared_ptr<View>& presentedView);

    // One finger's touches, in window coordinates; times in seconds.
    void touchBegan(Point location, double timestamp);
    void touchMoved(Point location, double timestamp);
    void touchEnded(Point location, double timestamp);
    void touchCancelled();

    void layoutSubviews() override;

private:
    std::shared_ptr<ViewController> m_root;
    std::weak_ptr<View> m_firstResponder;
    std::unique_ptr<TouchDelivery> m_touches;
    Keyboard m_keyboard{*this};
    bool m_handingOver = false;
    bool m_key = false;
    bool m_visible = false;
};

} // namespace ui
