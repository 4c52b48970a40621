/*
 * Keeps a stack of screens and shows the last one under a navigation bar in a container view.
 * Push, pop and replacement edit m_stack first and then go through transition(), which swaps the
 * views, refreshes both bars and pairs the appearance callbacks. Before the view is loaded,
 * transition() does nothing, and loadView() later builds the container from the stack as it
 * stands. Layout runs separately, when the container calls layoutContent(). The back button and
 * the edge swipe both end in popViewController().
 */
#include "platform/ui/NavigationController.h"

#include "platform/ui/Button.h"
#include "platform/ui/ContainerView.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

namespace ui {

// A null root leaves the stack empty, which the other methods allow for. addChild() comes before
// the move because root is empty afterwards.
NavigationController::NavigationController(std::shared_ptr<ViewController> root) {
    if (!root) return;
    addChild(root);
    m_stack.push_back(std::move(root));
}

const std::shared_ptr<NavigationBar>& NavigationController::navigationBar() {
    // Created on first use, so hiding the bar works before the view is loaded. layoutContent()
    // later replaces this first frame with one from the container's real width.
    if (!m_bar) {
        double width = DeviceProfile::current().screenSize.width;
        m_bar = make<NavigationBar>(Rect{0, kStatusBarHeight, width, NavigationBar::kHeight});
    }
    return m_bar;
}

void NavigationController::loadView() {
    // The callback holds a weak pointer, so it does not keep the controller alive and does nothing
    // once the controller is gone.
    std::weak_ptr<ViewController> weak = self();
    auto container = make<ContainerView>(defaultViewFrame(), [weak] {
        if (auto me = std::static_pointer_cast<NavigationController>(weak.lock())) me->layoutContent();
    });
    // Must come before the recogniser is fetched below, since that calls view() on this
    // controller.
    setView(container);
    if (auto top = topViewController()) container->addSubview(top->view());
    container->addSubview(navigationBar());
    interactivePopGestureRecognizer();
    updateBar();
}

const std::shared_ptr<ScreenEdgePanGestureRecognizer>&
NavigationController::interactivePopGestureRecognizer() {
    if (!m_edgePan) {
        std::weak_ptr<ViewController> weak = self();
        // m_edgePan is set before view() is called. If that call loads the view, loadView() comes
        // back here, finds the recogniser and does not add a second one.
        m_edgePan = std::make_shared<ScreenEdgePanGestureRecognizer>([weak](GestureRecognizer& r) {
            if (auto me = std::static_pointer_cast<NavigationController>(weak.lock()))
                me->handleInteractivePop(r);
        });
        view()->addGestureRecognizer(m_edgePan);
    }
    return m_edgePan;
}

void NavigationController::handleInteractivePop(GestureRecognizer& recognizer) {
    auto* pan = dynamic_cast<PanGestureRecognizer*>(&recognizer);
    // Acts only once the pan has ended, and never at the root, where there is nothing to go back
    // to.
    if (!pan || recognizer.state() != GestureRecognizer::State::Ended || m_stack.size() < 2) return;
    double width = isViewLoaded() ? view()->bounds().width() : DeviceProfile::current().screenSize.width;
    // Either test is enough. In a view 375 wide, a drag of more than 125 pops however slow it was,
    // and a shorter one pops if its last speed was above 300 points per second.
    if (pan->translationInView(nullptr).x > width / 3 || pan->velocityInView(nullptr).x > 300)
        popViewController(true);
}

std::vector<std::shared_ptr<ViewController>> NavigationController::visibleChildren() const {
    if (auto top = topViewController()) return {top};
    return {};
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    return m_stack.empty() ? nullptr : m_stack.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    auto top = topViewController();
    if (!top) return nullptr;
    auto shown = top;
    // Follows the whole chain: if the top screen presents A and A presents B, the result is B.
    while (auto presented = shown->presentedViewController())
        shown = presented;
    return shown;
}

// Expects m_stack to be changed already, because updateBar() reads the new top and the screen
// below it from there. Either screen may be null.
void NavigationController::transition(const std::shared_ptr<ViewController>& from,
                                      const std::shared_ptr<ViewController>& to, bool animated) {
    if (!isViewLoaded()) return;
    // The same screen stays on top, but the screens below may have changed and with them the back
    // title, so only the bar is refreshed.
    if (from == to) {
        updateBar();
        return;
    }
    // Read once, so that the begin and end callbacks stay paired even if the swap changes the
    // answer.
    bool onScreen = isVisible();
    if (to) to->view(); // the arriving screen loads before anything else is said
    if (onScreen && from) from->beginAppearanceTransition(false, animated);
    if (onScreen && to) to->beginAppearanceTransition(true, animated);
    // Removes the leaving view only while it is still in this container; a view that has been put
    // elsewhere stays there.
    if (from && from->isViewLoaded() && from->view()->superviewPointer() == view().get())
        from->view()->removeFromSuperview();
    // Inserted below the bar, so that the bar stays visible and tappable over a screen that
    // extends under it.
    if (to) view()->insertSubviewBelow(to->view(), navigationBar());
    updateBar();
    updateTabBar();
    view()->setNeedsLayout();
    if (onScreen && from) from->endAppearanceTransition();
    if (onScreen && to) to->endAppearanceTransition();
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller,
                                              bool animated) {
    if (!controller) return;
    // The old top must be read before the push, or from and to would be the same screen and no
    // views would be swapped.
    auto from = topViewController();
    m_stack.push_back(controller);
    addChild(controller);
    transition(from, controller, animated);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
    if (m_stack.size() < 2) return nullptr;
    auto popped = m_stack.back();
    m_stack.pop_back();
    // The popped screen stays a child until its disappearance callbacks have run. The local
    // pointer keeps it alive after it has left the stack.
    transition(popped, topViewController(), animated);
    removeChild(popped);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated) {
    if (m_stack.empty()) return {};
    // Passing a reference into m_stack works because popToViewController() erases only behind the
    // element it finds, so the first one stays in place.
    return popToViewController(m_stack.front(), animated);
}

std::vector<std::shared_ptr<ViewController>>
NavigationController::popToViewController(const std::shared_ptr<ViewController>& controller, bool animated) {
    auto it = std::find(m_stack.begin(), m_stack.end(), controller);
    // Nothing is popped when the controller is not in the stack or is already on top.
    if (it == m_stack.end() || it + 1 == m_stack.end()) return {};
    auto from = topViewController();
    // Copied before the erase, in stack order: popping [A, B, C] to A returns [B, C]. There is one
    // transition, from C to A, so B gets no appearance callbacks from it.
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, m_stack.end());
    m_stack.erase(it + 1, m_stack.end());
    transition(from, topViewController(), animated);
    for (auto& c : popped)
        removeChild(c);
    return popped;
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers,
                                              bool animated) {
    auto from = topViewController();
    // The old stack is kept to find the screens that drop out. Going from [A, B] to [A, C] removes
    // B, passes both A and C to addChild() and then moves from B to C.
    auto old = m_stack;
    m_stack = std::move(controllers);
    for (auto& c : old)
        if (std::find(m_stack.begin(), m_stack.end(), c) == m_stack.end()) removeChild(c);
    for (auto& c : m_stack)
        addChild(c);
    transition(from, topViewController(), animated);
}

void NavigationController::setNavigationBarHidden(bool hidden, bool) {
    m_barHidden = hidden;
    navigationBar()->setHidden(hidden);
    // The content frame depends on m_barHidden, so the top screen has to be laid out again.
    if (isViewLoaded()) view()->setNeedsLayout();
}

void NavigationController::updateBar() {
    auto top = topViewController();
    if (!top) {
        navigationBar()->showItem(nullptr, std::nullopt, {});
        return;
    }
    std::optional<std::string> backTitle;
    // The back title comes from the screen below the top, at index size - 2. Its back item wins,
    // then its own title if not empty, then the fixed text. At the root backTitle stays unset.
    if (m_stack.size() > 1) {
        auto& below = m_stack[m_stack.size() - 2];
        if (auto back = below->navigationItem().backBarButtonItem())
            backTitle = back->title();
        else if (!below->navigationItem().title().empty())
            backTitle = below->navigationItem().title();
        else
            backTitle = "返回";
    }
    std::weak_ptr<ViewController> weak = self();
    navigationBar()->showItem(&top->navigationItem(), backTitle, [weak] {
        if (auto me = std::static_pointer_cast<NavigationController>(weak.lock()))
            me->popViewController(true);
    });
}

void NavigationController::updateTabBar() {
    if (auto tabs = tabBarController()) tabs->updateTabBarVisibility();
}

Rect NavigationController::contentFrameFor(const ViewController& controller) const {
    // view() is not const, hence the cast; it is called only when the view is already loaded, so
    // asking for a frame does not load it.
    Rect bounds = isViewLoaded() ? const_cast<NavigationController*>(this)->view()->bounds()
                                 : DeviceProfile::current().screenBounds();
    double top = 0, bottom = 0;
    // Each edge is reserved only if the screen does not extend under it and the bar there shows.
    // What is reserved at the top moves the frame down and also shortens it.
    if (!(controller.edgesForExtendedLayout & EdgeTop) && !m_barHidden)
        top = kStatusBarHeight + NavigationBar::kHeight;
    if (!(controller.edgesForExtendedLayout & EdgeBottom))
        if (auto tabs = tabBarController(); tabs && !tabs->isTabBarHidden()) bottom = TabBar::kHeight;
    return {0, top, bounds.width(), bounds.height() - top - bottom};
}

StatusBarStyle NavigationController::preferredStatusBarStyle() const {
    // This method is const and cannot create the bar, so a bar not yet made counts as hidden.
    if (m_barHidden || !m_bar) return ViewController::preferredStatusBarStyle();
    return m_bar->hasDarkBackground() ? StatusBarStyle::LightContent : StatusBarStyle::Default;
}

void NavigationController::layoutContent() {
    auto container = view();
    Rect bounds = container->bounds();
    navigationBar()->setFrame({0, kStatusBarHeight, bounds.width(), NavigationBar::kHeight});
    navigationBar()->setHidden(m_barHidden);
    if (auto top = topViewController(); top && top->isViewLoaded())
        top->view()->setFrame(contentFrameFor(*top));
    // Keeps the bar above the content whatever subviews were added since the last layout.
    container->bringSubviewToFront(navigationBar());
}

namespace {

// Depth-first search that tests the view itself before its children, in subview order. The view
// must not be null.
std::shared_ptr<View> firstControl(const std::shared_ptr<View>& view) {
    if (std::dynamic_pointer_cast<Control>(view)) return view;
    for (const auto& child : view->subviews())
        if (auto found = firstControl(child)) return found;
    return nullptr;
}

} // namespace

std::shared_ptr<View> NavigationController::backControl() {
    auto top = topViewController();
    if (!top) return nullptr;
    // A custom left item takes the place of the back button entirely: if it has no view the result
    // is null, with no fallback to the bar's button.
    if (auto left = top->navigationItem().leftBarButtonItem()) {
        auto view = left->barView();
        if (!view) return nullptr;
        auto control = firstControl(view);
        return control ? control : view;
    }
    auto bar = navigationBar();
    if (!bar->showsBackButton() || bar->isHidden()) return nullptr;
    return bar->backButton();
}

std::shared_ptr<NavigationController> NavigationController::frontOf(const Window& window) {
    auto front = window.frontController();
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(front)) return nav;
    if (auto tabs = std::dynamic_pointer_cast<TabBarController>(front))
        return std::dynamic_pointer_cast<NavigationController>(tabs->selectedViewController());
    return nullptr;
}

} // namespace ui
