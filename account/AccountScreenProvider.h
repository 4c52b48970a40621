#pragma once

#include "core/AccountScreens.h"

// The account subsystem's screens as the application core opens them: the login screen and the
// gesture lock.
class AccountScreenProvider : public AccountScreens {
public:
    std::shared_ptr<ui::ViewController> makeLoginViewController() override;
    std::shared_ptr<ui::ViewController> makeGesturePwdViewController(int type, bool isRootVC) override;
};
