#pragma once

#include "core/BaseViewController.h"

#include "platform/kits/GestureLockView.h"
#include "platform/kits/LockMessageLabel.h"
#include "platform/ui/Button.h"

// Asks for the saved gesture pattern before the customer changes it or turns the lock off. The
// security centre pushes it with its title ("修改手势解锁" or "关闭手势解锁"). A right drawing removes
// the saved pattern, then either opens the setting screen or ends there with the lock off.
class GestureVerifyViewController : public BaseViewController, public kits::GestureLockViewDelegate {
public:
    std::string_view className() const override { return "GestureVerifyViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // YES: a right drawing leads to setting a new pattern; NO: it turns the lock off.
    bool isToSetNewGesture = false;

    std::shared_ptr<kits::GestureLockView> lockView;
    std::shared_ptr<kits::LockMessageLabel> msgLabel;

    void lockViewDidDrawPattern(kits::GestureLockView&, const std::string& pattern, bool right) override;
    void didClickBtn(ui::Button& sender);

    // The wrong drawings of this showing, shared by every verify screen of the process.
    static int wrongDrawings();

private:
    void verified();
};
