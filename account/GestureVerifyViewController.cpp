/*
 * Checks the old gesture pattern before a change or a switch-off. The grid reports each drawing to
 * the delegate method: a right one goes to verified(), which removes the stored patterns and then
 * branches on isToSetNewGesture, while a wrong one raises a process-wide count that is reset
 * whenever the screen appears or disappears. At the limit the local session ends and the login
 * screen opens. If the screen appears again with no pattern left, it returns to the root.
 */
#include "account/GestureVerifyViewController.h"

#include "account/GestureLockLayout.h"
#include "account/GesturePattern.h"
#include "account/GesturePwdViewController.h"
#include "account/LocalLogout.h"
#include "account/LoginViewController.h"
#include "core/AppNotifications.h"
#include "core/QVNavigationController.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"

namespace {

// The wrong drawings of the current showing, process-wide.
int g_gestureVerifyWrongDrawings = 0;

constexpr double kGestureVerifyNavigationBarHeight = 44;
constexpr double kGridTop = 150;

} // namespace

int GestureVerifyViewController::wrongDrawings() {
    return g_gestureVerifyWrongDrawings;
}

void GestureVerifyViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // The navigation bar stays visible on this screen, so the picture covers only the height below
    // it.
    double height = GestureLockLayout::screenHeight() - kGestureVerifyNavigationBarHeight;
    view()->addSubview(GestureLockLayout::background(height));
    lockView = GestureLockLayout::grid(kGridTop, kits::GestureLockView::Mode::Verify);
    lockView->setDelegate(std::static_pointer_cast<GestureVerifyViewController>(self()));
    // Needs the finished grid, because the label's position is taken from the grid's frame.
    msgLabel = GestureLockLayout::messageLabel(*lockView);
    msgLabel->showNormal("请输入原手势密码");
    view()->addSubview(msgLabel);
    view()->addSubview(lockView);
    // Near the bottom of the part of the screen below the navigation bar.
    double bottom = height - ui::NavigationController::kStatusBarHeight;
    view()->addSubview(GestureLockLayout::button(
        GestureLockLayout::forgetButtonFrame(bottom), "忘记手势密码", ui::TextAlignment::Center,
        GestureLockLayout::kForgetButtonTag, bindBlock(&GestureVerifyViewController::didClickBtn)));
}

void GestureVerifyViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    auto navigation = navigationController();
    if (navigation) navigation->setNavigationBarHidden(false, animated);
    // Only the full-screen swipe is turned off here; viewWillDisappear turns it on again for the
    // screens that follow.
    QVNavigationController::setFullScreenSwipeEnabled(*this, false);
    g_gestureVerifyWrongDrawings = 0;
}

void GestureVerifyViewController::viewDidAppear(bool animated) {
    BaseViewController::viewDidAppear(animated);
    // Nothing to verify (a change abandoned after the old pattern was removed): back to the tab.
    auto navigation = navigationController();
    // Also covers the return from the login screen opened after too many wrong drawings: the
    // logout has removed the patterns by then, and the login screen pops just one level, to here.
    // Waiting until the screen has appeared keeps this pop from starting during the transition
    // that brought it back.
    if (!GesturePattern::isLockOn() && navigation) navigation->popToRootViewController(true);
}

void GestureVerifyViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    QVNavigationController::setFullScreenSwipeEnabled(*this, true);
    g_gestureVerifyWrongDrawings = 0;
}

void GestureVerifyViewController::lockViewDidDrawPattern(kits::GestureLockView&, const std::string&,
                                                         bool right) {
    if (right) return verified();
    msgLabel->showWarningWithShake("密码错误");
    // Uses the unlock screen's limit: four wrong drawings return here, the fifth ends the session.
    if (++g_gestureVerifyWrongDrawings < GesturePwdViewController::kWrongDrawingLimit) return;
    LocalLogout::perform();
    auto navigation = navigationController();
    if (!navigation) return;
    auto login = ui::make<LoginViewController>();
    login->hidesBottomBarWhenPushed = true;
    navigation->pushViewController(login, true);
}

void GestureVerifyViewController::verified() {
    // Removed in both cases, and before the new screen opens. A setting abandoned after this point
    // therefore leaves the lock off, not the old pattern in force.
    GesturePattern::removeAll();
    auto navigation = navigationController();
    if (isToSetNewGesture) {
        auto setting = ui::make<GesturePwdViewController>();
        setting->type = GesturePwdViewController::kTypeSet;
        // Makes the setting screen pop past this one, which has nothing left to verify.
        setting->isGoToRootVC = true;
        if (navigation) navigation->pushViewController(setting, true);
        // No notification is posted on this path; the setting screen posts it once the new pattern
        // is saved.
        return;
    }
    foundation::Environment::current().notificationCenter->post(AppNotifications::kUpdateGesture);
    if (navigation) navigation->popViewController(true);
}

void GestureVerifyViewController::didClickBtn(ui::Button& sender) {
    if (sender.tag() != GestureLockLayout::kForgetButtonTag) return;
    auto navigation = navigationController();
    if (!navigation) return;
    auto login = ui::make<LoginViewController>();
    // Sends the customer to the root after a login. The back button is not affected by this flag
    // and returns here with the session and the pattern unchanged.
    login->isFromGesture = true;
    navigation->pushViewController(login, true);
}
