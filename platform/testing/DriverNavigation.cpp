/*
 * Answers the front alert, goes back, changes tabs and pushes screens by class name, tapping the
 * control a person would tap where there is one. The overloads that take a title look up its index
 * and hand over to the one that takes an index. Failure is a false result; selectTab() and open()
 * also leave a reason in m_lastFailure.
 */
#include "platform/testing/Driver.h"

#include "platform/testing/ScreenRegistry.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

namespace harness {

// Answering alerts and moving between screens: back, tabs, and screens opened by class name.

std::shared_ptr<ui::AlertView> Driver::frontAlert() const {
    // The last of the visible alerts counts as the front one.
    auto alerts = ui::AlertView::visibleAlerts();
    return alerts.empty() ? nullptr : alerts.back();
}

bool Driver::tapAlertButton(int index) {
    auto alert = frontAlert();
    if (!alert || index < 0 || index >= alert->numberOfButtons()) return false;
    auto button = alert->buttonAtIndex(index);
    // A button that is out of sight or cannot be tapped is pressed through the alert itself, and
    // so is one whose tap left the alert standing.
    if (!isVisible(button) || !tap(button)) alert->tapButton(index);
    if (alert->isVisible()) alert->tapButton(index);
    settle();
    return true;
}

bool Driver::tapAlertButton(const std::string& title) {
    auto alert = frontAlert();
    if (!alert) return false;
    // When two buttons share a title, the lower index is taken.
    for (int i = 0; i < alert->numberOfButtons(); ++i)
        if (alert->buttonTitleAtIndex(i) == title) return tapAlertButton(i);
    return false;
}

bool Driver::typeInAlertField(int fieldIndex, const std::string& text) {
    auto alert = frontAlert();
    return alert && type(alert->textFieldAtIndex(fieldIndex), text);
}

// Navigation.

bool Driver::goBack() {
    // False when the back control is missing or out of sight.
    auto nav = frontNavigation();
    if (!nav || nav->viewControllers().empty()) return false;
    auto control = nav->backControl();
    if (!control || !isVisible(control)) return false;
    return tap(control);
}

bool Driver::selectTab(int index) {
    m_lastFailure.clear();
    std::shared_ptr<ui::TabBarController> tabs;
    // Goes from the front controller back through those that presented it, so a tab bar beneath a
    // presented screen is found too.
    for (auto c = frontController(); c; c = c->presentingViewController())
        if ((tabs = std::dynamic_pointer_cast<ui::TabBarController>(c))) break;
    if (!tabs) {
        m_lastFailure = "no tab bar on screen";
        return false;
    }
    if (index < 0 || index >= static_cast<int>(tabs->viewControllers().size())) {
        m_lastFailure = "the tab bar has " + std::to_string(tabs->viewControllers().size()) + " tabs";
        return false;
    }
    auto button = tabs->tabBar()->buttons()[static_cast<std::size_t>(index)];
    // Tested before the tap, to give a hidden bar its own reason.
    if (!isVisible(button)) {
        m_lastFailure = "the tab bar is hidden";
        return false;
    }
    return tap(button);
}

bool Driver::open(const std::string& className) {
    m_lastFailure.clear();
    // The class is looked up first, so an unknown name is reported even when no navigation
    // controller is in front.
    auto screen = ScreenRegistry::make(className);
    if (!screen) {
        m_lastFailure = "no screen class \"" + className + "\" is registered";
        return false;
    }
    auto nav = frontNavigation();
    if (!nav) {
        m_lastFailure = "no navigation controller in front";
        return false;
    }
    nav->pushViewController(screen, true);
    settle();
    return true;
}

bool Driver::selectTab(const std::string& title) {
    m_lastFailure.clear();
    auto root = rootController();
    auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(root);
    if (!tabs) {
        m_lastFailure = "no tab bar on screen";
        return false;
    }
    const auto& items = tabs->tabBar()->items();
    // The first tab with the title is taken, and from there the other overload sets the result and
    // the reason.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]->title == title) return selectTab(static_cast<int>(i));
    m_lastFailure = "the tab bar has no such tab";
    return false;
}

} // namespace harness
