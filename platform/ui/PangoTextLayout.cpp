/*
 * Turns a text description into a configured Pango layout. create() sets the base font, text,
 * width, spacing and alignment, then applyLineBreak() sets wrapping and truncation, and
 * applyRuns() lays the fonts and colours of single runs over the base. Contexts need
 * configureContext() first, or measured and painted text may differ.
 */
#include "platform/ui/PangoTextLayout.h"

#include <pango/pangocairo.h>

#include <cmath>

namespace ui {

namespace {

guint16 channel(double component) {
    // Maps 0 to 1 onto the 16-bit range: 0.5 gives 32768 and 1 gives 65535. Components outside 0
    // to 1 would not fit the type.
    return static_cast<guint16>(std::lround(component * 65535.0));
}

PangoAlignment pangoAlignment(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Center:
        return PANGO_ALIGN_CENTER;
    case TextAlignment::Right:
        return PANGO_ALIGN_RIGHT;
    default:
        return PANGO_ALIGN_LEFT;
    }
}

void applyLineBreak(PangoLayout* layout, const TextLayoutSpec& spec) {
    bool singleLine = spec.maxLines == 1;
    switch (spec.lineBreak) {
    case LineBreakMode::CharWrap:
        pango_layout_set_wrap(layout, PANGO_WRAP_CHAR);
        break;
    default:
        // Breaks between words, and inside a word only when it does not fit on a line by itself.
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        break;
    }
    PangoEllipsizeMode ellipsize = PANGO_ELLIPSIZE_NONE;
    if (spec.lineBreak == LineBreakMode::TruncateTail) ellipsize = PANGO_ELLIPSIZE_END;
    if (spec.lineBreak == LineBreakMode::TruncateHead) ellipsize = PANGO_ELLIPSIZE_START;
    if (spec.lineBreak == LineBreakMode::TruncateMiddle) ellipsize = PANGO_ELLIPSIZE_MIDDLE;
    // Wrapping modes still cut the last allowed line when lines are limited.
    if (ellipsize == PANGO_ELLIPSIZE_NONE && spec.maxLines > 0 && spec.lineBreak != LineBreakMode::Clip)
        ellipsize = PANGO_ELLIPSIZE_END;
    // Truncation needs both a width and a line limit. With ellipsizing on and no height set, Pango
    // would cut each paragraph to one line, so unlimited text must not turn it on.
    if (spec.maxWidth > 0 && (singleLine || spec.maxLines > 1)) pango_layout_set_ellipsize(layout, ellipsize);
    // Pango reads a negative height as a number of lines per paragraph and a positive one as a
    // size, so a limit of 2 is passed as -2.
    if (spec.maxLines > 0 && spec.maxWidth > 0) pango_layout_set_height(layout, -spec.maxLines);
}

void applyRuns(PangoLayout* layout, const TextLayoutSpec& spec) {
    PangoAttrList* list = pango_attr_list_new();
    for (const AttributedString::Run& run : spec.text.runs()) {
        // Pango counts in bytes with an exclusive end: a run at byte 6 of length 5 gets 6 and 11.
        guint start = static_cast<guint>(run.byteStart);
        guint end = static_cast<guint>(run.byteStart + run.byteLength);
        if (run.font) {
            PangoFontDescription* desc = PangoTextLayout::describe(*run.font);
            PangoAttribute* attr = pango_attr_font_desc_new(desc);
            // The attribute holds its own copy of the description, so this one is freed here. The
            // attribute itself belongs to the list once inserted.
            pango_font_description_free(desc);
            attr->start_index = start;
            attr->end_index = end;
            pango_attr_list_insert(list, attr);
        }
        if (run.color) {
            PangoAttribute* attr = pango_attr_foreground_new(
                channel(run.color->red()), channel(run.color->green()), channel(run.color->blue()));
            attr->start_index = start;
            attr->end_index = end;
            pango_attr_list_insert(list, attr);
        }
    }
    pango_layout_set_attributes(layout, list);
    // The layout holds its own reference to the list.
    pango_attr_list_unref(list);
}

} // namespace

void PangoTextLayout::configureContext(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    // Without hinting and rounding, glyph advances keep their fractions, so text widths scale
    // evenly with the font size.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
}

PangoFontDescription* PangoTextLayout::describe(const Font& font) {
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, Font::kFamily);
    pango_font_description_set_weight(desc, font.isBold() ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is not scaled by the context's resolution: 17 points become 17 * 1024 =
    // 17408 Pango units.
    pango_font_description_set_absolute_size(desc, font.pointSize() * PANGO_SCALE);
    return desc;
}

PangoLayout* PangoTextLayout::create(PangoContext* context, const TextLayoutSpec& spec) {
    PangoLayout* layout = pango_layout_new(context);
    PangoFontDescription* desc = describe(spec.font);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    const std::string& text = spec.text.text();
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    // Without a width the layout stays unbounded and breaks only at line breaks in the text.
    if (spec.maxWidth > 0) pango_layout_set_width(layout, static_cast<int>(spec.maxWidth * PANGO_SCALE));
    pango_layout_set_spacing(layout, static_cast<int>(spec.text.lineSpacing() * PANGO_SCALE));
    // An alignment set on the text itself wins over the one in the spec.
    pango_layout_set_alignment(layout, pangoAlignment(spec.text.alignment().value_or(spec.alignment)));
    applyLineBreak(layout, spec);
    applyRuns(layout, spec);
    return layout;
}

} // namespace ui
