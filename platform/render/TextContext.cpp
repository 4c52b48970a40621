/*
 * Owns a Pango context on a font map of its own; the context keeps the map alive after the
 * constructor drops its reference.
 */
#include "platform/render/TextContext.h"

#include "platform/ui/PangoTextLayout.h"

#include <pango/pangocairo.h>

namespace render {

TextContext::TextContext() {
    PangoFontMap* map = pango_cairo_font_map_new();
    m_context = pango_font_map_create_context(map);
    g_object_unref(map);
    ui::PangoTextLayout::configureContext(m_context);
}

TextContext::~TextContext() {
    g_object_unref(m_context);
}

void TextContext::prepareForFrame(cairo_t* cr, double scale) {
    // The scale is empty before the first frame, so the first call goes on to update.
    if (m_frameScale == scale) return;
    pango_cairo_update_context(cr, m_context);
    m_frameScale = scale;
}

} // namespace render
