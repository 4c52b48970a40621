#pragma once

#include <memory>

namespace ui {
class ViewController;
}

// The account screens that the application core opens: the login screen, which the logout observer
// pushes, and the gesture lock, which start-up makes the window's root and the return from the
// background pushes. The account subsystem provides them (makeAccountScreens); a screen it does not
// provide is nothing, and the core then shows nothing in its place.
class AccountScreens {
public:
    // The gesture screen's type that unlocks with the saved pattern.
    static constexpr int kGestureTypeUnlock = 2;

    virtual ~AccountScreens() = default;

    // A new login screen (LoginViewController).
    virtual std::shared_ptr<ui::ViewController> makeLoginViewController() { return nullptr; }
    // A new gesture screen (GesturePwdViewController) of a type; `isRootVC` when it stands as the
    // window's root and must put the tab frame back once the pattern is drawn.
    virtual std::shared_ptr<ui::ViewController> makeGesturePwdViewController(int /*type*/,
                                                                             bool /*isRootVC*/) {
        return nullptr;
    }

    // The screens in use: those of the account subsystem unless others were installed.
    static AccountScreens& current();
    // Installs other screens (tests); installing nothing puts the account subsystem's back.
    static void install(std::shared_ptr<AccountScreens> screens);
};

// The account subsystem's screens; defined in account/.
std::shared_ptr<AccountScreens> makeAccountScreens();
