#pragma once

#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

namespace ui {

class GestureRecognizer;
class ScreenEdgePanGestureRecognizer;
class Window;

// A stack of screens with a navigation bar. It holds its screens; pushing and popping call the
// appearance callbacks of the screen leaving and the screen arriving when the stack is on screen.
class NavigationController : public ViewController {
public:
    static constexpr double kStatusBarHeight = 20;

    explicit NavigationController(std::shared_ptr<ViewController> root = nullptr);

    std::string_view className() const override { return "NavigationController"; }

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return m_stack; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);
    std::shared_ptr<ViewController> topViewController() const;
    // The top screen, or what it presents.
    std::shared_ptr<ViewController> visibleViewController() const;

    void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    // Pops the top screen; at the root nothing happens and nothing is returned.
    std::shared_ptr<ViewController> popViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>>
    popToViewController(const std::shared_ptr<ViewController>& controller, bool animated);

    const std::shared_ptr<NavigationBar>& navigationBar();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated);

    // The platform's back swipe from the left edge; its action pops the top screen.
    const std::shared_ptr<ScreenEdgePanGestureRecognizer>& interactivePopGestureRecognizer();
    // The action of the back swipe: a pan that ends far enough (or fast enough) to the right pops.
    void handleInteractivePop(GestureRecognizer& recognizer);

    // The control a person taps to leave the top screen: the first control of its custom left button,
    // else the bar's back button while the bar shows it; nothing when the screen has no way back.
    std::shared_ptr<View> backControl();
    // The navigation controller in front of a window: its front controller, or that one's selected tab.
    static std::shared_ptr<NavigationController> frontOf(const Window& window);

    // The frame a screen's view gets in this controller's view. The status bar is transparent and lies
    // over the screen: only a navigation bar that shows keeps a screen that does not extend under the
    // top bars below both; with the bar hidden every screen starts at the top of the screen.
    Rect contentFrameFor(const ViewController& controller) const;

    // While the bar shows, the status bar's text stands over it (its background reaches up under the
    // status bar): dark over a light bar, light over a dark one. Without the bar the top screen says.
    StatusBarStyle preferredStatusBarStyle() const override;

    void loadView() override;

protected:
    std::vector<std::shared_ptr<ViewController>> visibleChildren() const override;

private:
    void transition(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to,
                    bool animated);
    void layoutContent();
    void updateBar();
    void updateTabBar();

    std::vector<std::shared_ptr<ViewController>> m_stack;
    std::shared_ptr<NavigationBar> m_bar;
    std::shared_ptr<ScreenEdgePanGestureRecognizer> m_edgePan;
    bool m_barHidden = false;
};

} // namespace ui
