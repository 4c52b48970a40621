/*
 * Shows one child's view at a time beneath a tab bar. Taps on the bar and calls from code both go
 * through setSelectedIndex, which stores the index, passes it to the bar and has showSelected swap
 * the views. Until the controller's own view is loaded just the index changes, and loadView shows
 * the selected tab later.
 */
#include "platform/ui/TabBarController.h"

#include "platform/ui/ContainerView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"

namespace ui {

TabBarController::TabBarController() = default;

const std::shared_ptr<TabBar>& TabBarController::tabBar() {
    if (!m_tabBar) {
        Size screen = DeviceProfile::current().screenSize;
        m_tabBar = make<TabBar>(Rect{0, screen.height - TabBar::kHeight, screen.width, TabBar::kHeight});
        m_tabBar->setSelectionHandler([this](int index) { setSelectedIndex(index); });
    }
    return m_tabBar;
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers) {
    // Read before m_tabs is replaced; afterwards the same index would give one of the new
    // controllers.
    auto from = selectedViewController();
    for (auto& c : m_tabs)
        removeChild(c);
    m_tabs = std::move(controllers);
    std::vector<std::shared_ptr<TabBarItem>> items;
    for (auto& c : m_tabs) {
        addChild(c);
        items.push_back(c->tabBarItem());
    }
    tabBar()->setItems(items);
    // The index is kept when it still fits: with tab 3 selected, a new list of two controllers
    // falls back to tab 0.
    if (m_selected >= static_cast<int>(m_tabs.size())) m_selected = 0;
    tabBar()->setSelectedIndex(m_selected);
    if (isViewLoaded()) showSelected(from, false);
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    if (m_selected < 0 || m_selected >= static_cast<int>(m_tabs.size())) return nullptr;
    return m_tabs[static_cast<std::size_t>(m_selected)];
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& controller) {
    for (std::size_t i = 0; i < m_tabs.size(); ++i)
        if (m_tabs[i] == controller) setSelectedIndex(static_cast<int>(i));
}

void TabBarController::setSelectedIndex(int index) {
    if (index < 0 || index >= static_cast<int>(m_tabs.size()) || index == m_selected) return;
    auto from = selectedViewController();
    m_selected = index;
    tabBar()->setSelectedIndex(index);
    tabBar()->setNeedsLayout();
    if (isViewLoaded()) showSelected(from, false);
}

std::vector<std::shared_ptr<ViewController>> TabBarController::visibleChildren() const {
    if (auto c = selectedViewController()) return {c};
    return {};
}

void TabBarController::loadView() {
    // The view belongs to this controller, so a strong pointer in its layout callback would keep
    // both alive for good.
    std::weak_ptr<ViewController> weak = self();
    setView(make<ContainerView>(defaultViewFrame(), [weak] {
        if (auto me = std::static_pointer_cast<TabBarController>(weak.lock())) me->layoutContent();
    }));
    view()->addSubview(tabBar());
    showSelected(nullptr, false);
}

void TabBarController::showSelected(const std::shared_ptr<ViewController>& from, bool animated) {
    auto to = selectedViewController();
    // Two nulls go on, so that the bar is still updated and laid out when there is no tab.
    if (from == to && from) return;
    bool onScreen = isVisible();
    // Loads the screen's view before its appearance callbacks start.
    if (to) to->view();
    if (onScreen && from) from->beginAppearanceTransition(false, animated);
    if (onScreen && to) to->beginAppearanceTransition(true, animated);
    if (from && from->isViewLoaded() && from->view()->superviewPointer() == view().get())
        from->view()->removeFromSuperview();
    if (to) view()->insertSubviewBelow(to->view(), tabBar());
    updateTabBarVisibility();
    view()->setNeedsLayout();
    if (onScreen && from) from->endAppearanceTransition();
    if (onScreen && to) to->endAppearanceTransition();
}

bool TabBarController::isTabBarHidden() const {
    auto nav = std::dynamic_pointer_cast<NavigationController>(selectedViewController());
    if (!nav) return false;
    const auto& stack = nav->viewControllers();
    // Starts at 1 because the root was not pushed. One such screen anywhere above the root hides
    // the bar, even with others on top of it.
    for (std::size_t i = 1; i < stack.size(); ++i)
        if (stack[i]->hidesBottomBarWhenPushed) return true;
    return false;
}

void TabBarController::updateTabBarVisibility() {
    tabBar()->setHidden(isTabBarHidden());
    if (isViewLoaded()) view()->setNeedsLayout();
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(selectedViewController());
        nav && nav->isViewLoaded())
        nav->view()->setNeedsLayout();
}

void TabBarController::layoutContent() {
    Rect bounds = view()->bounds();
    tabBar()->setFrame({0, bounds.height() - TabBar::kHeight, bounds.width(), TabBar::kHeight});
    if (auto selected = selectedViewController(); selected && selected->isViewLoaded()) {
        bool isNavigation = std::dynamic_pointer_cast<NavigationController>(selected) != nullptr;
        // A navigation controller gets the full height even when the bar shows. Another screen
        // that does not extend to the bottom edge ends above the bar: 667 high bounds leave it
        // 618.
        bool coversBar = isNavigation || (selected->edgesForExtendedLayout & EdgeBottom) || isTabBarHidden();
        selected->view()->setFrame(
            {0, 0, bounds.width(), bounds.height() - (coversBar ? 0 : TabBar::kHeight)});
    }
    view()->bringSubviewToFront(tabBar());
}

} // namespace ui
