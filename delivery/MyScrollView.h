#pragma once

#include "platform/ui/KeyboardAvoidingScrollView.h"

// The keyboard-avoiding scroll view of the address form, the delivery order detail and the older order
// form.
class MyScrollView : public ui::KeyboardAvoidingScrollView {
public:
    explicit MyScrollView(const ui::Rect& frame = {}) : ui::KeyboardAvoidingScrollView(frame) {}

    std::string_view className() const override { return "MyScrollView"; }
};
