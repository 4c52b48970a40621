#pragma once

#include <functional>
#include <memory>

namespace ui {
class Toolbar;
}

// The keyboard bar of the order forms' number fields: black, translucent, a flexible space and a
// "完成" button that runs `done` (the screen ends the field's editing).
class DoneKeyboardBar {
public:
    static std::shared_ptr<ui::Toolbar> make(std::function<void()> done);
};
