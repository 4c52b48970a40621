#pragma once

#include "platform/ui/Label.h"

#include <memory>
#include <string>

// A note of several lines with 5 points between its lines, as tall as its text at a fixed width (the
// bank-card pages' safety and card-change notes).
class NoteLabel : public ui::Label {
public:
    static constexpr double kLineSpacing = 5;

    // Made at `origin` with `width`, in the system font of `fontSize`, sized to fit `text`.
    static std::shared_ptr<NoteLabel> make(ui::Point origin, double width, double fontSize,
                                           const ui::Color& color, const std::string& text);

    using ui::Label::Label;

    std::string_view className() const override { return "NoteLabel"; }
};
