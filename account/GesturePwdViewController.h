#pragma once

#include "core/BaseViewController.h"

#include "platform/kits/GestureLockView.h"
#include "platform/kits/LockMessageLabel.h"
#include "platform/ui/Button.h"

// The gesture screen in two modes: type 1 sets a new pattern, drawn twice (the security centre, and
// the verify screen when the pattern is changed); type 2 unlocks the application (at launch as the
// window's root, and on the return from the background pushed over the current tab). The unlock
// screen can be left only by a right drawing, by "忘记手势密码" or after five wrong drawings.
class GesturePwdViewController : public BaseViewController, public kits::GestureLockViewDelegate {
public:
    static constexpr int kTypeSet = 1;
    static constexpr int kTypeUnlock = 2;
    // The fifth wrong drawing of one showing ends the session.
    static constexpr int kWrongDrawingLimit = 5;

    std::string_view className() const override { return "GesturePwdViewController"; }
    // Light status bar text on the dark pattern background, where no navigation bar stands over it
    // (the unlock screen hides the bar).
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int type = kTypeSet;
    // The screen is the root of the window's root navigation controller (the lock at launch).
    bool isRootVC = false;
    // After a new pattern is confirmed, pop to the root instead of one level.
    bool isGoToRootVC = false;

    std::shared_ptr<kits::GestureLockView> lockView;
    std::shared_ptr<kits::LockMessageLabel> msgLabel;
    std::shared_ptr<kits::LockPreviewView> infoView;

    // What the grid reports.
    void lockViewDidDrawTooFewNodes(kits::GestureLockView&, const std::string& pattern) override;
    void lockViewDidSetFirstPattern(kits::GestureLockView&, const std::string& pattern) override;
    void lockViewDidSetSecondPattern(kits::GestureLockView&, const std::string& pattern,
                                     bool matches) override;
    void lockViewDidDrawPattern(kits::GestureLockView&, const std::string& pattern, bool right) override;

    std::shared_ptr<ui::Button> creatButton(const ui::Rect& frame, const std::string& title,
                                            ui::TextAlignment alignment, int tag);
    void didClickBtn(ui::Button& sender);

    // The wrong drawings of this showing, shared by every unlock screen of the process.
    static int wrongDrawings();

private:
    void initUI();
    void setupSameUI();
    void setupDifferentUI();
    void setupSubViewsSettingVc();
    void setupSubViewsLoginVc();
    void setBackSwipeEnabled(bool enabled);
    void pushLogin();
    void leaveUnlocked();
};
