/*
 * Runs a screen's life: it builds the view on demand, keeps the tree of parent and child
 * controllers, and steps each screen through its appearance states. Containers and the modal code
 * drive a change as a begin call followed by an end call, and both pass it down to the visible
 * children. Ownership runs downwards, from parent to children and from presenter to presented
 * screen, while the links back up do not own. Presenting and dismissing record those links first
 * and touch callbacks and the window only when a loaded view is in one.
 */
#include "platform/ui/ViewController.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

ViewController::ViewController() = default;

// Children are shared, so one may outlive its parent; its plain back pointer must be cleared here
// or it would dangle.
ViewController::~ViewController() {
    for (auto& child : m_children)
        if (child->m_parent == this) child->m_parent = nullptr;
}

std::shared_ptr<ViewController> ViewController::parent() const {
    // Also null while no shared pointer owns the parent, as during its constructor, because the
    // weak pointer then has nothing to lock.
    if (!m_parent) return nullptr;
    return std::static_pointer_cast<ViewController>(m_parent->weak_from_this().lock());
}

std::shared_ptr<View> ViewController::view() {
    // The flag stops a loadView that calls view() from starting a second load; such a call gets
    // whatever is set so far, possibly null.
    if (!m_view && !m_loading) {
        m_loading = true;
        loadView();
        if (!m_view) m_view = make<View>(defaultViewFrame());
        m_view->setViewController(self());
        // Cleared before viewDidLoad, which can then use view() and get the finished view.
        m_loading = false;
        viewDidLoad();
    }
    return m_view;
}

void ViewController::setView(std::shared_ptr<View> view) {
    if (m_view) m_view->setViewController(nullptr);
    m_view = std::move(view);
    // self() throws when no shared pointer owns this controller, hence the check.
    if (m_view && !weak_from_this().expired()) m_view->setViewController(self());
}

void ViewController::loadView() {
    setView(make<View>(defaultViewFrame()));
}

Rect ViewController::defaultViewFrame() const {
    return DeviceProfile::current().screenBounds();
}

void ViewController::setTitle(const std::string& title) {
    m_title = title;
    m_navigationItem.setTitle(title);
    if (m_tabBarItem) m_tabBarItem->title = title;
}

const std::shared_ptr<TabBarItem>& ViewController::tabBarItem() {
    if (!m_tabBarItem) {
        m_tabBarItem = std::make_shared<TabBarItem>();
        m_tabBarItem->title = m_title;
    }
    return m_tabBarItem;
}

void ViewController::setTabBarItem(std::shared_ptr<TabBarItem> item) {
    m_tabBarItem = std::move(item);
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    // The search starts at the parent, so a navigation controller does not find itself.
    for (auto p = parent(); p; p = p->parent())
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(p)) return nav;
    return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
    for (auto p = parent(); p; p = p->parent())
        if (auto tabs = std::dynamic_pointer_cast<TabBarController>(p)) return tabs;
    return nullptr;
}

void ViewController::addChild(const std::shared_ptr<ViewController>& child) {
    if (!child) return;
    // A controller has one parent at a time, so it leaves the old one's list before joining this
    // one.
    if (child->m_parent && child->m_parent != this) child->m_parent->removeChild(child);
    if (std::find(m_children.begin(), m_children.end(), child) == m_children.end())
        m_children.push_back(child);
    child->m_parent = this;
}

void ViewController::removeChild(const std::shared_ptr<ViewController>& child) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    (*it)->m_parent = nullptr;
    m_children.erase(it);
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    if (appearing) {
        // A repeated begin is ignored, so the will callbacks are not doubled.
        if (m_appearance == Appearance::Appeared || m_appearance == Appearance::Appearing) return;
        view(); // a screen loads before it first appears
        m_appearance = Appearance::Appearing;
        viewWillAppear(animated);
    } else {
        if (m_appearance == Appearance::Disappeared || m_appearance == Appearance::Disappearing) return;
        // The state changes before the callback, so isVisible() is already false inside
        // viewWillDisappear.
        m_appearance = Appearance::Disappearing;
        viewWillDisappear(animated);
    }
    for (auto& child : visibleChildren())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
    // The end follows the latest begin: appearing, then disappearing, then one end gives only
    // viewDidDisappear.
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(false);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(false);
    } else {
        return;
    }
    for (auto& child : visibleChildren())
        child->endAppearanceTransition();
}

void ViewController::present(const std::shared_ptr<ViewController>& controller, bool animated,
                             const std::function<void()>& completion) {
    if (!controller) return;
    // Presentation happens from the top of this screen's chain of containers and presented screens.
    std::shared_ptr<ViewController> presenter = self();
    while (auto up = presenter->parent())
        presenter = up;
    while (presenter->m_presented)
        presenter = presenter->m_presented;
    // Asking isViewLoaded() first avoids building a view merely to look for its window.
    auto window = presenter->isViewLoaded() ? presenter->view()->window() : nullptr;
    presenter->m_presented = controller;
    controller->m_presenting = presenter;
    if (window) {
        controller->view(); // the presented screen loads before anything else is said
        // Read before the transition begins, since beginning it makes isVisible() false and the
        // matching end would be skipped.
        bool visible = presenter->isVisible();
        if (visible) presenter->beginAppearanceTransition(false, animated);
        controller->beginAppearanceTransition(true, animated);
        window->coverWithPresented(presenter->view(), controller->view());
        if (visible) presenter->endAppearanceTransition();
        controller->endAppearanceTransition();
    }
    if (completion) completion();
}

void ViewController::dismiss(bool animated, const std::function<void()>& completion) {
    std::shared_ptr<ViewController> presenter;
    if (m_presented) {
        presenter = self();
    } else {
        // If A presents a container holding B, B climbs to the container, finds A there and
        // dismisses from A.
        for (auto c = self(); c; c = c->parent())
            if (auto p = c->presentingViewController()) {
                presenter = p;
                break;
            }
    }
    if (!presenter || !presenter->m_presented) {
        if (completion) completion();
        return;
    }
    // This local reference keeps the screen alive after the presenter lets go, so it still hears
    // its did callbacks.
    std::shared_ptr<ViewController> presented = presenter->m_presented;
    // Whatever the presented screen presents goes with it.
    if (presented->m_presented) presented->dismiss(false);
    auto window = presented->isViewLoaded() ? presented->view()->window() : nullptr;
    if (window) {
        presented->beginAppearanceTransition(false, animated);
        presenter->beginAppearanceTransition(true, animated);
        window->uncoverPresented(presenter->view(), presented->view());
    }
    // The links go before the did callbacks, which therefore see the presentation as over.
    presenter->m_presented.reset();
    presented->m_presenting.reset();
    if (window) {
        presented->endAppearanceTransition();
        presenter->endAppearanceTransition();
    }
    if (completion) completion();
}

std::shared_ptr<Responder> ViewController::nextResponder() const {
    if (m_view) return m_view->superview();
    return nullptr;
}

StatusBarStyle ViewController::preferredStatusBarStyle() const {
    // The last visible child decides, and it may ask its own children in turn.
    auto shown = visibleChildren();
    return shown.empty() ? StatusBarStyle::Default : shown.back()->preferredStatusBarStyle();
}

} // namespace ui
