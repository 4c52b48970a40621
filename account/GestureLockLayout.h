#pragma once

#include "platform/kits/GestureLockView.h"
#include "platform/kits/LockMessageLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

#include <functional>
#include <memory>
#include <string>

// The pieces the two gesture screens share: the background picture, the grid, the message line
// above it and the button "忘记手势密码".
class GestureLockLayout {
public:
    // The grid's side is the screen's width less this.
    static constexpr double kGridInset = 80;
    static constexpr double kMessageHeight = 14;
    // The message line's centre lies this far above the grid.
    static constexpr double kMessageAboveGrid = 30;
    static constexpr double kForgetButtonHeight = 20;
    // The forget button's top lies this far above the bottom edge.
    static constexpr double kForgetButtonAboveBottom = 60;
    static constexpr int kForgetButtonTag = 2;

    static double screenWidth();
    static double screenHeight();

    // "手势背景" over the screen's width and `height`.
    static std::shared_ptr<ui::ImageView> background(double height);
    // The grid, centred horizontally with its top at `top`.
    static std::shared_ptr<kits::GestureLockView> grid(double top, kits::GestureLockView::Mode mode);
    // The message line as wide as the screen, centred `kMessageAboveGrid` above the grid.
    static std::shared_ptr<kits::LockMessageLabel> messageLabel(const ui::View& grid);
    // The white title in the system font of 14 points; `action` on touch-up.
    static std::shared_ptr<ui::Button> button(const ui::Rect& frame, const std::string& title,
                                              ui::TextAlignment alignment, int tag,
                                              std::function<void(ui::Button&)> action);
    // "忘记手势密码": half the screen wide, centred, `kForgetButtonAboveBottom` above the bottom.
    static ui::Rect forgetButtonFrame(double bottom);
};
