/*
 * Keeps one process-wide set of account screens, built on first use and replaceable, with the base
 * class as last resort so current() always has an object.
 */
#include "core/AccountScreens.h"

namespace {

std::shared_ptr<AccountScreens>& installed() {
    static std::shared_ptr<AccountScreens> screens;
    return screens;
}

} // namespace

AccountScreens& AccountScreens::current() {
    auto& screens = installed();
    if (!screens) screens = makeAccountScreens();
    if (!screens) screens = std::make_shared<AccountScreens>();
    return *screens;
}

void AccountScreens::install(std::shared_ptr<AccountScreens> screens) {
    installed() = std::move(screens);
}
