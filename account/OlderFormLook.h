#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"

#include <memory>
#include <string>

namespace ui {
class Button;
class TableViewCell;
class TextField;
class View;
} // namespace ui

// The look shared by the older, code-built login and registration screens: a patterned background,
// form rows of an icon and a centred field underlined in grey, an orange action colour, and the
// keyboard bar with its "确定" button.
class OlderFormLook {
public:
    static constexpr double kRowHeight = 71;
    static constexpr double kSmallScreenRowHeight = 61;
    static constexpr double kKeyboardBarHeight = 40;
    static constexpr double kKeyboardBarDuration = 0.35;

    static ui::Color actionColor();
    // The background pattern: "dmv_bgImage" on a 640 x 960 screen, "dmv_bg4Image" elsewhere.
    static ui::Color backgroundColor();
    static bool isSmallScreen();

    // A centred black field on the number pad with a grey 16-point placeholder.
    static std::shared_ptr<ui::TextField> makeField(const std::string& placeholder, bool secure);
    // A row holding the icon and the field, underlined 20 points in from both sides.
    static std::shared_ptr<ui::TableViewCell> makeRow(const std::string& icon,
                                                      const std::shared_ptr<ui::TextField>& field,
                                                      double width, double height);
    // The bar that follows the keyboard, waiting below `top`, with its "确定" button.
    static std::shared_ptr<ui::View> makeKeyboardBar(double width, double top,
                                                     std::shared_ptr<ui::Button>& finishButton);
    // A button whose title is in the action colour.
    static std::shared_ptr<ui::Button> makeLinkButton(const ui::Rect& frame, const std::string& title);
    // A button filled with the action colour, rounded.
    static std::shared_ptr<ui::Button> makeActionButton(const ui::Rect& frame, const std::string& title);
};
