#pragma once

#include "platform/ui/TapGestureRecognizer.h"

// The input helper's tap recogniser on a screen's content; the helper finds its own by tag 2014.
class InputHelperTapGusture : public ui::TapGestureRecognizer {
public:
    static constexpr int kHelperTag = 2014;

    using ui::TapGestureRecognizer::TapGestureRecognizer;
    std::string_view className() const override { return "InputHelperTapGusture"; }
};
