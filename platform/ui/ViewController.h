#pragma once

#include "platform/ui/NavigationItem.h"
#include "platform/ui/Responder.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class NavigationController;
class TabBarController;

// Which edges of a screen's view extend under the bars.
enum RectEdge : unsigned {
    EdgeNone = 0,
    EdgeTop = 1,
    EdgeLeft = 2,
    EdgeBottom = 4,
    EdgeRight = 8,
    EdgeAll = 15
};

// The status bar's text over a screen: dark, or light for a dark screen.
enum class StatusBarStyle { Default, LightContent };

// A screen. Its view is made on first use (loadView, then viewDidLoad), so a controller that is
// created but never shown never builds its view. Containers (navigation, tabs, presentation) call the
// appearance callbacks in the platform's order: the screen going away hears "will disappear" before
// the screen coming in hears "will appear"; then "did disappear" before "did appear".
class ViewController : public Responder {
public:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    ViewController();
    ~ViewController() override;

    virtual std::string_view className() const { return "ViewController"; }

    // The view, loaded on first access.
    std::shared_ptr<View> view();
    bool isViewLoaded() const { return m_view != nullptr; }
    void setView(std::shared_ptr<View> view);

    // Life cycle for subclasses.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void didReceiveMemoryWarning() {}
    // The status bar's text this screen asks for; a container answers with the screen it shows.
    virtual StatusBarStyle preferredStatusBarStyle() const;

    // The title also becomes the navigation item's and the tab item's title.
    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title);
    NavigationItem& navigationItem() { return m_navigationItem; }
    const std::shared_ptr<TabBarItem>& tabBarItem();
    void setTabBarItem(std::shared_ptr<TabBarItem> item);
    bool hidesBottomBarWhenPushed = false;
    unsigned edgesForExtendedLayout = EdgeAll;

    // Containment.
    std::shared_ptr<ViewController> parent() const;
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;
    const std::vector<std::shared_ptr<ViewController>>& children() const { return m_children; }

    // Modal presentation: the presented controller covers the whole window until dismissed.
    void present(const std::shared_ptr<ViewController>& controller, bool animated,
                 const std::function<void()>& completion = {});
    // Dismisses what this controller presents, or — when it presents nothing — the presented
    // controller it belongs to (closing that whole presented stack).
    void dismiss(bool animated, const std::function<void()>& completion = {});
    std::shared_ptr<ViewController> presentedViewController() const { return m_presented; }
    std::shared_ptr<ViewController> presentingViewController() const { return m_presenting.lock(); }

    // Appearance, driven by containers and the window.
    Appearance appearance() const { return m_appearance; }
    bool isVisible() const {
        return m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing;
    }
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    std::shared_ptr<Responder> nextResponder() const override;
    std::shared_ptr<ViewController> self() {
        return std::static_pointer_cast<ViewController>(shared_from_this());
    }

protected:
    void addChild(const std::shared_ptr<ViewController>& child);
    void removeChild(const std::shared_ptr<ViewController>& child);
    // The children whose views are shown now; they follow this controller's appearance.
    virtual std::vector<std::shared_ptr<ViewController>> visibleChildren() const { return {}; }
    // The frame the view gets from its container is set by the container; this is the default.
    virtual Rect defaultViewFrame() const;

private:
    std::shared_ptr<View> m_view;
    std::string m_title;
    NavigationItem m_navigationItem;
    std::shared_ptr<TabBarItem> m_tabBarItem;
    // Not owning: a parent owns its children and clears this when it goes (so that containers may
    // adopt children in their constructors).
    ViewController* m_parent = nullptr;
    std::vector<std::shared_ptr<ViewController>> m_children;
    std::shared_ptr<ViewController> m_presented;
    std::weak_ptr<ViewController> m_presenting;
    Appearance m_appearance = Appearance::Disappeared;
    bool m_loading = false;
};

} // namespace ui
