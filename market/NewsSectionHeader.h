#pragma once

#include "platform/ui/View.h"

#include <string>

// The 30-point heading of a section of the native news lists: a small icon and a title.
class NewsSectionHeader : public ui::View {
public:
    static constexpr double kHeight = 30;

    NewsSectionHeader(const std::string& icon, const std::string& title);

    std::string_view className() const override { return "NewsSectionHeader"; }
};
