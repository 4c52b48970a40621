#pragma once

#include "platform/ui/Keyboard.h"
#include "platform/ui/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {
class Window;
}

namespace render {

// The keys of the on-screen keyboard stand-in, shared by the painter (which draws them) and the
// desktop window (which types what a click on one means into the first responder).
class KeyboardLayout {
public:
    struct Key {
        enum class Kind { Character, Backspace, Return, Space };
        ui::Rect frame;
        Kind kind = Kind::Character;
        std::string label; // what the key shows
        std::string text;  // what it types (characters and space)
    };

    // The keys of a keyboard type laid out in `area`: a number pad for the number, decimal and phone
    // pads, otherwise digits, letters, backspace, space and return.
    static std::vector<Key> keys(ui::KeyboardType type, const ui::Rect& area);
    static std::optional<Key> keyAt(ui::KeyboardType type, const ui::Rect& area, ui::Point point);
    // Where the keyboard itself (without the input accessory view above it) lies in a window, while it is up.
    static std::optional<ui::Rect> area(const ui::Window& window);
    static bool isNumberPad(ui::KeyboardType type);
};

} // namespace render
