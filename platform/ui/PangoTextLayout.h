#pragma once

// Only for the measurer and the renderer: builds the Pango layout that both use for a text, so
// that measured and painted sizes agree. Includes Pango; keep it out of widely included headers.

#include "platform/ui/TextMeasurer.h"

#include <pango/pango.h>

namespace ui {

class PangoTextLayout {
public:
    // Sets the font options every context must share (no hinting of metrics).
    static void configureContext(PangoContext* context);
    // A new layout of the text layout description in the context; the caller owns it (g_object_unref).
    static PangoLayout* create(PangoContext* context, const TextLayoutSpec& spec);
    // The Pango description of a font, sized in points as absolute units.
    static PangoFontDescription* describe(const Font& font);
};

} // namespace ui
