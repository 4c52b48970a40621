#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ui {
class BarButtonItem;
}

// The text button that the account pages put on the right of their navigation bar: a clear 90 x 30
// view holding a 90 x 30 button at x = 10 titled in orange (234, 110, 9).
class OrangeBarButton {
public:
    static std::shared_ptr<ui::BarButtonItem> make(const std::string& title, std::function<void()> action);
};
