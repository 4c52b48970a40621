#pragma once

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"

#include <memory>

namespace ui {
class PanGestureRecognizer;
}

// The navigation controller of every tab: a pan anywhere on the screen drives the platform's back
// swipe, as long as there is a screen to go back to.
class QVNavigationController : public ui::NavigationController, public ui::GestureRecognizerDelegate {
public:
    using ui::NavigationController::NavigationController;

    std::string_view className() const override { return "QVNavigationController"; }

    void viewDidLoad() override;
    // Adds (again) the full-screen back swipe; the login, gesture and help screens take it away while
    // they are shown.
    void addPanGestureRecognizer();
    void removePanGestureRecognizer();
    // Adds or takes away the full-screen back swipe of the navigation controller showing `screen`,
    // when it is one of these.
    static void setFullScreenSwipeEnabled(ui::ViewController& screen, bool enabled);
    // Only when more than one screen is on the stack, so the root cannot be swiped away.
    bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override;

    // The full-screen back swipe.
    std::shared_ptr<ui::PanGestureRecognizer> pan;
};
