#include "account/AccountScreenProvider.h"

std::shared_ptr<AccountScreens> makeAccountScreens() {
    return std::make_shared<AccountScreenProvider>();
}
