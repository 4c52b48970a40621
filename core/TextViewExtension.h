#pragma once

#include "platform/ui/AttributedString.h"

#include <functional>

namespace ui {
class TextView;
}

// Inserting attributed text into a text view: the selection is replaced, an optional block adjusts
// the whole new text, and the caret goes one character after where the selection began.
class TextViewExtension {
public:
    using SettingBlock = std::function<void(ui::AttributedString&)>;

    static void insertAttributedText(ui::TextView& view, const ui::AttributedString& text);
    static void insertAttributedText(ui::TextView& view, const ui::AttributedString& text,
                                     const SettingBlock& settingBlock);
};
