/*
 * Creates the login and gesture screens behind the AccountScreens interface, so callers get each
 * one as a plain ui::ViewController.
 */
#include "account/AccountScreenProvider.h"

#include "account/GesturePwdViewController.h"
#include "account/LoginViewController.h"

std::shared_ptr<AccountScreens> makeAccountScreens() {
    return std::make_shared<AccountScreenProvider>();
}

std::shared_ptr<ui::ViewController> AccountScreenProvider::makeLoginViewController() {
    return ui::make<LoginViewController>();
}

std::shared_ptr<ui::ViewController> AccountScreenProvider::makeGesturePwdViewController(int type,
                                                                                        bool isRootVC) {
    auto gesture = ui::make<GesturePwdViewController>();
    // Both values are set before the caller receives the screen and can show it.
    gesture->type = type;
    gesture->isRootVC = isRootVC;
    return gesture;
}
