/*
 * Puts a pan recogniser on the navigation view that runs the platform's interactive pop, and
 * serves as its delegate to decide whether a pan may begin. Screens switch it on and off through
 * the static function, which finds the controller from the screen.
 */
#include "core/QVNavigationController.h"

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/WeakBinding.h"

void QVNavigationController::viewDidLoad() {
    ui::NavigationController::viewDidLoad();
    addPanGestureRecognizer();
}

void QVNavigationController::addPanGestureRecognizer() {
    // The earlier recogniser goes first, so repeated calls leave one attached instead of piling
    // them up.
    if (pan) view()->removeGestureRecognizer(pan);
    // The platform's own back-swipe action, so a pan anywhere runs the standard interactive pop.
    pan = std::make_shared<ui::PanGestureRecognizer>(
        ui::bindBlock(self(), &QVNavigationController::handleInteractivePop));
    pan->setDelegate(std::static_pointer_cast<QVNavigationController>(self()));
    view()->addGestureRecognizer(pan);
    interactivePopGestureRecognizer()->setEnabled(true);
}

void QVNavigationController::removePanGestureRecognizer() {
    // `pan` keeps its value, so a non-null `pan` does not mean the swipe is attached. The
    // platform's own recogniser stays enabled.
    if (pan) view()->removeGestureRecognizer(pan);
}

void QVNavigationController::setFullScreenSwipeEnabled(ui::ViewController& screen, bool enabled) {
    auto navigation = std::dynamic_pointer_cast<QVNavigationController>(screen.navigationController());
    if (!navigation) return;
    if (enabled)
        navigation->addPanGestureRecognizer();
    else
        navigation->removePanGestureRecognizer();
}

bool QVNavigationController::gestureRecognizerShouldBegin(ui::GestureRecognizer&) {
    return viewControllers().size() > 1;
}
