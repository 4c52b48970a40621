#pragma once

#include "platform/render/Canvas.h"

#include "platform/ui/PageControl.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/Switch.h"

namespace render {

// Paints the platform's small controls: the switch (track in its on tint, thumb at its side), the
// page dots, the segmented control (selected segment filled with the tint) and the stepper.
class ControlPainter {
public:
    static void paint(const ui::Switch& control, Canvas& canvas);
    static void paint(const ui::PageControl& control, Canvas& canvas);
    static void paint(const ui::SegmentedControl& control, Canvas& canvas);
    static void paint(const ui::Stepper& control, Canvas& canvas);

    static const ui::Color kSwitchOnTint;
};

} // namespace render
