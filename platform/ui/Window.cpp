/*
 * Keeps one root controller's view, and the views presented over it, as children of the window,
 * and passes the screen's touches on to its TouchDelivery. Changing the root and presenting both
 * swap views at a fixed place among the children, so views lying above keep their order. The
 * visible flag decides when controllers hear of appearing: a root set earlier is told by
 * makeKeyAndVisible, a later one during the swap itself.
 */
#include "platform/ui/Window.h"

#include "platform/ui/Application.h"
#include "platform/ui/TouchDelivery.h"
#include "platform/ui/ViewController.h"

#include <algorithm>

namespace ui {

Window::Window(const Rect& frame) : View(frame), m_touches(std::make_unique<TouchDelivery>(*this)) {}

Window::~Window() = default;

void Window::setRootViewController(const std::shared_ptr<ViewController>& controller) {
    // Setting the same controller again does nothing, so it gets no second round of appearance
    // calls.
    if (controller == m_root) return;
    std::shared_ptr<ViewController> old = m_root;
    if (controller) controller->view(); // the new root loads before the old one is told anything
    if (m_visible && old) old->beginAppearanceTransition(false, false);
    if (m_visible && controller) controller->beginAppearanceTransition(true, false);
    // The new view goes in at the bottom unless the old root's view is found in the window, in
    // which case it takes that view's place. With children [old root, toast] the index is 0, so
    // the toast stays on top.
    std::size_t index = 0;
    if (old) {
        // The old root leaves with whatever it presents.
        for (auto p = old->presentedViewController(); p; p = p->presentedViewController())
            if (p->isViewLoaded() && p->view()->superviewPointer() == this) p->view()->removeFromSuperview();
        if (old->isViewLoaded() && old->view()->superviewPointer() == this) {
            // The index is counted after the presented views have left and before the old view
            // does; counted earlier, it could include views that are gone by the time of the
            // insertion.
            auto& children = subviews();
            auto it = std::find(children.begin(), children.end(), old->view());
            index = static_cast<std::size_t>(it - children.begin());
            old->view()->removeFromSuperview();
        }
    }
    m_root = controller;
    if (controller) {
        controller->view()->setFrame(bounds());
        insertSubview(controller->view(), index);
    }
    // Both transitions end only after the views have been exchanged, the old root's first,
    // matching the order in which they began.
    if (m_visible && old) old->endAppearanceTransition();
    if (m_visible && controller) controller->endAppearanceTransition();
}

void Window::makeKeyAndVisible() {
    m_key = true;
    Application::shared().setKeyWindow(std::static_pointer_cast<Window>(self()));
    // A repeated call makes this the key window again but must not tell the root a second time
    // that it appears.
    if (m_visible) return;
    m_visible = true;
    if (m_root) {
        m_root->beginAppearanceTransition(true, false);
        m_root->endAppearanceTransition();
    }
}

std::shared_ptr<ViewController> Window::frontController() const {
    auto front = m_root;
    // Follows the chain of presentations to its last screen; without a root the result is null,
    // which statusBarStyle answers with the default style.
    while (front && front->presentedViewController())
        front = front->presentedViewController();
    return front;
}

StatusBarStyle Window::statusBarStyle() const {
    auto front = frontController();
    return front ? front->preferredStatusBarStyle() : StatusBarStyle::Default;
}

void Window::coverWithPresented(const std::shared_ptr<View>& presenterView,
                                const std::shared_ptr<View>& presentedView) {
    presentedView->setFrame(bounds());
    auto& children = subviews();
    auto it = std::find(children.begin(), children.end(), presenterView);
    if (it != children.end()) {
        // The presenter's view marks the place, so the presented view is inserted before the
        // presenter leaves. A presenter that is not a direct child stays where it is, and the
        // presented view goes on top.
        insertSubviewAbove(presentedView, presenterView);
        presenterView->removeFromSuperview();
    } else {
        addSubview(presentedView);
    }
}

void Window::uncoverPresented(const std::shared_ptr<View>& presenterView,
                              const std::shared_ptr<View>& presentedView) {
    auto& children = subviews();
    auto it = std::find(children.begin(), children.end(), presentedView);
    // When the presented view is no longer in the window, nothing changes and the presenter's view
    // is not put back here.
    if (it != children.end()) {
        insertSubviewBelow(presenterView, presentedView);
        presentedView->removeFromSuperview();
    }
}

bool Window::handOverFirstResponder() {
    auto current = firstResponder();
    if (!current) return true;
    // The flag is up only while resignFirstResponder runs, so code called from there can tell a
    // handover from a plain resignation. Having no first responder counts as success.
    m_handingOver = true;
    bool resigned = current->resignFirstResponder();
    m_handingOver = false;
    return resigned;
}

void Window::touchBegan(Point location, double timestamp) {
    // Pending layout is done first so that the touch meets views at their current frames; later
    // moves of the same touch do not repeat this.
    layoutIfNeeded();
    m_touches->began(location, timestamp);
}

void Window::touchMoved(Point location, double timestamp) {
    m_touches->moved(location, timestamp);
}

void Window::touchEnded(Point location, double timestamp) {
    m_touches->ended(location, timestamp);
}

void Window::touchCancelled() {
    m_touches->cancelled();
}

void Window::layoutSubviews() {
    // A root view covered by a presented screen is not a child of the window and is left alone
    // here.
    if (m_root && m_root->isViewLoaded() && m_root->view()->superviewPointer() == this)
        m_root->view()->setFrame(bounds());
}

} // namespace ui
