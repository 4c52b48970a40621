#include "account/AccountScreenProvider.h"

#include "account/LoginViewController.h"

std::shared_ptr<AccountScreens> makeAccountScreens() {
    return std::make_shared<AccountScreenProvider>();
}

std::shared_ptr<ui::ViewController> AccountScreenProvider::makeLoginViewController() {
    return ui::make<LoginViewController>();
}
