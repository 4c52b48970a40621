/*
 * Runs the gesture screen, whose `type` selects the views, the grid's mode and the way out. The
 * grid reports drawings through the delegate methods: in setting mode a first and a second
 * pattern, the second being saved when it matches, and in unlocking mode a right or wrong drawing.
 * Wrong drawings are counted in a process-wide variable that is reset whenever the screen appears
 * or disappears. Reaching the limit ends the local session and opens the login screen, which the
 * forget button also opens, but without ending the session first.
 */
#include "account/GesturePwdViewController.h"

#include "account/GestureLockLayout.h"
#include "account/GesturePattern.h"
#include "account/LocalLogout.h"
#include "account/LoginViewController.h"
#include "core/AppDelegate.h"
#include "core/AppNotifications.h"
#include "core/QVNavigationController.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"

namespace {

// The wrong drawings of the current showing, process-wide.
int g_gesturePwdWrongDrawings = 0;

constexpr double kGesturePwdNavigationBarHeight = 44;
constexpr double kSettingGridTop = 150;
constexpr double kHeadSide = 65;
constexpr double kPreviewSide = 36;
constexpr double kPreviewAboveMessage = 8;
// Room for the message line between the head and the grid.
constexpr double kUnlockGridBelowHead = 70;

} // namespace

int GesturePwdViewController::wrongDrawings() {
    return g_gesturePwdWrongDrawings;
}

// `type` must be set before the view loads, because the layout and the grid's mode are chosen here
// once.
void GesturePwdViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // The unlock screen hides the navigation bar and its picture fills the whole screen, under the
    // status bar too.
    if (type == kTypeUnlock) edgesForExtendedLayout = ui::EdgeTop;
    initUI();
}

void GesturePwdViewController::initUI() {
    setupSameUI();
    setupDifferentUI();
}

void GesturePwdViewController::setupSameUI() {
    double height = GestureLockLayout::screenHeight();
    // The setting screen lies below a visible navigation bar, so its picture is shorter by the
    // bar's height.
    if (type != kTypeUnlock) height -= kGesturePwdNavigationBarHeight;
    view()->addSubview(GestureLockLayout::background(height));
}

void GesturePwdViewController::setupDifferentUI() {
    if (type == kTypeUnlock)
        setupSubViewsLoginVc();
    else
        setupSubViewsSettingVc();
    // Comes after the branch because either setup method creates lockView; before that the pointer
    // is null.
    lockView->setDelegate(std::static_pointer_cast<GesturePwdViewController>(self()));
}

void GesturePwdViewController::setupSubViewsSettingVc() {
    setTitle("手势密码");
    lockView = GestureLockLayout::grid(kSettingGridTop, kits::GestureLockView::Mode::Set);
    // Each piece is placed from the one before it, going upwards: the grid's top at 150 puts the
    // message line's top at 113, and the preview then spans 69 to 105.
    msgLabel = GestureLockLayout::messageLabel(*lockView);
    msgLabel->showNormal("为了您的安全信息，请绘制解锁图案");
    double width = GestureLockLayout::screenWidth();
    infoView = ui::make<kits::LockPreviewView>(
        ui::Rect{(width - kPreviewSide) / 2, msgLabel->frame().y() - kPreviewAboveMessage - kPreviewSide,
                 kPreviewSide, kPreviewSide});
    view()->addSubview(infoView);
    view()->addSubview(msgLabel);
    view()->addSubview(lockView);
}

void GesturePwdViewController::setupSubViewsLoginVc() {
    double width = GestureLockLayout::screenWidth();
    double height = GestureLockLayout::screenHeight();
    auto head = ui::make<ui::ImageView>(
        ui::Rect{(width - kHeadSide) / 2, height / 5 - kHeadSide / 2, kHeadSide, kHeadSide});
    head->setImage(ui::Image::named("head"));
    view()->addSubview(head);
    lockView = GestureLockLayout::grid(head->frame().maxY() + kUnlockGridBelowHead,
                                       kits::GestureLockView::Mode::Unlock);
    msgLabel = GestureLockLayout::messageLabel(*lockView);
    view()->addSubview(msgLabel);
    view()->addSubview(lockView);
    view()->addSubview(creatButton(GestureLockLayout::forgetButtonFrame(height), "忘记手势密码",
                                   ui::TextAlignment::Center, GestureLockLayout::kForgetButtonTag));
}

std::shared_ptr<ui::Button> GesturePwdViewController::creatButton(const ui::Rect& frame,
                                                                  const std::string& title,
                                                                  ui::TextAlignment alignment, int tag) {
    return GestureLockLayout::button(frame, title, alignment, tag,
                                     bindBlock(&GesturePwdViewController::didClickBtn));
}

void GesturePwdViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (type == kTypeUnlock)
        if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
    // Each showing starts from zero, so wrong drawings do not add up over several visits.
    g_gesturePwdWrongDrawings = 0;
    setBackSwipeEnabled(false);
}

void GesturePwdViewController::viewWillDisappear(bool animated) {
    BaseViewController::viewWillDisappear(animated);
    // A first drawing that was never confirmed must not outlive the screen, or the next setting
    // would begin as if it were waiting for the second drawing. After a successful setting the
    // condition is false and nothing is removed.
    if (GesturePattern::isSettingUnfinished()) GesturePattern::removeFirstEntry();
    g_gesturePwdWrongDrawings = 0;
    setBackSwipeEnabled(true);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
}

// The full-screen swipe goes while the screen is shown; for the unlock screen the edge swipe too, so
// that the lock cannot be swiped away.
void GesturePwdViewController::setBackSwipeEnabled(bool enabled) {
    auto navigation = navigationController();
    if (!navigation) return;
    QVNavigationController::setFullScreenSwipeEnabled(*this, enabled);
    // The setting screen leaves the edge swipe alone when it appears, so the customer can still go
    // back that way. Enabling applies to both modes.
    if (type == kTypeUnlock || enabled) navigation->interactivePopGestureRecognizer()->setEnabled(enabled);
}

// --- Setting ---

void GesturePwdViewController::lockViewDidDrawTooFewNodes(kits::GestureLockView&, const std::string&) {
    // A stored first entry means this drawing was meant to confirm it, so a short one is reported
    // as a mismatch instead of asking for more nodes.
    if (GesturePattern::firstEntry() && !GesturePattern::firstEntry()->empty())
        msgLabel->showWarningWithShake("两次手势密码不一致");
    else
        msgLabel->showWarningWithShake("最少连接" + std::to_string(GesturePattern::kMinimumNodes) +
                                       "个点，请重新输入");
}

void GesturePwdViewController::lockViewDidSetFirstPattern(kits::GestureLockView&,
                                                          const std::string& pattern) {
    msgLabel->showWarning("请再次输入手势密码");
    // Shows the first pattern in the small preview as a reminder; the unlock screen creates no
    // preview, hence the check.
    if (infoView) infoView->markPattern(pattern);
}

void GesturePwdViewController::lockViewDidSetSecondPattern(kits::GestureLockView&, const std::string& pattern,
                                                           bool matches) {
    // A mismatch changes nothing in the store here; only the message is shown.
    if (!matches) return msgLabel->showWarningWithShake("两次手势密码不一致");
    msgLabel->showWarning("设置成功");
    // Saved before the notification goes out, so that an observer asking GesturePattern finds the
    // lock already on.
    GesturePattern::saveFinal(pattern);
    foundation::Environment::current().notificationCenter->post(AppNotifications::kUpdateGesture);
    auto navigation = navigationController();
    if (!navigation) return;
    // After a change of pattern the verify screen lies directly below, and popping one level would
    // return to it; the flag skips it.
    if (isGoToRootVC)
        navigation->popToRootViewController(true);
    else
        navigation->popViewController(true);
}

// --- Unlocking ---

void GesturePwdViewController::lockViewDidDrawPattern(kits::GestureLockView&, const std::string&,
                                                      bool right) {
    if (right) return leaveUnlocked();
    msgLabel->showWarningWithShake("密码错误");
    // The count is raised before the comparison: with a limit of 5, drawings one to four return
    // here and the fifth goes on.
    if (++g_gesturePwdWrongDrawings < kWrongDrawingLimit) return;
    // The logout comes first and does not depend on navigation, so the session ends even when
    // there is no controller to push the login screen.
    LocalLogout::perform();
    pushLogin();
}

void GesturePwdViewController::leaveUnlocked() {
    // As the root of the window the lock has no screen beneath it to pop to, so the application
    // delegate has to install the normal root instead.
    if (isRootVC) {
        if (auto delegate = AppDelegate::shareInstance()) delegate->setRootViewController();
        return;
    }
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

void GesturePwdViewController::didClickBtn(ui::Button& sender) {
    if (sender.tag() == GestureLockLayout::kForgetButtonTag) pushLogin();
}

// Serves both the forget button and the wrong-drawing limit. popToRootVC keeps the login screen
// from popping back to the lock, and isRootVC is handed on because the login screen must know
// whether this lock is the window's root. After the forget button the session is still intact; it
// is the login screen's back button that ends it.
void GesturePwdViewController::pushLogin() {
    auto navigation = navigationController();
    if (!navigation) return;
    auto login = ui::make<LoginViewController>();
    login->hidesBottomBarWhenPushed = true;
    login->popToRootVC = true;
    login->isRootVC = isRootVC;
    navigation->pushViewController(login, true);
}
