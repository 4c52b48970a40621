#pragma once

#include "platform/ui/Image.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

// A tab's entry in the tab bar: title, image, selected image, tag and badge.
class TabBarItem {
public:
    TabBarItem() = default;
    TabBarItem(std::string title, std::shared_ptr<const Image> image, int tag)
        : title(std::move(title)), image(std::move(image)), tag(tag) {}

    std::string title;
    std::shared_ptr<const Image> image;
    std::shared_ptr<const Image> selectedImage;
    int tag = 0;
    std::optional<std::string> badgeValue;
    bool enabled = true;
};

} // namespace ui
