/*
 * Measures text by building a short-lived Pango layout from a TextLayoutSpec and reading its
 * extents or line count. Layouts come from layoutFor, which uses one context per thread, and Pango
 * units become points through PANGO_SCALE. fittingPointSize repeats the measurement at falling
 * sizes, while lineHeight remembers its results per thread.
 */
#include "platform/ui/TextMeasurer.h"

#include "platform/ui/PangoTextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace ui {

namespace {

struct ContextDeleter {
    void operator()(PangoContext* c) const { g_object_unref(c); }
};

// One Pango context per thread (the user-interface thread in practice), made on first use.
PangoContext* measuringContext() {
    thread_local std::unique_ptr<PangoContext, ContextDeleter> context = [] {
        PangoFontMap* map = pango_cairo_font_map_new();
        PangoContext* c = pango_font_map_create_context(map);
        // The context holds its own reference to the font map, so the local one can be dropped
        // here.
        g_object_unref(map);
        PangoTextLayout::configureContext(c);
        return std::unique_ptr<PangoContext, ContextDeleter>(c);
    }();
    return context.get();
}

struct LayoutDeleter {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};

std::unique_ptr<PangoLayout, LayoutDeleter> layoutFor(const TextLayoutSpec& spec) {
    return std::unique_ptr<PangoLayout, LayoutDeleter>(PangoTextLayout::create(measuringContext(), spec));
}

} // namespace

Size TextMeasurer::measure(const TextLayoutSpec& spec) {
    // Answered without Pango, which gives even an empty layout one line with a height.
    if (spec.text.text().empty()) return {0, 0};
    auto layout = layoutFor(spec);
    PangoRectangle logical;
    // Takes the logical rectangle, which covers advances and line height, not the ink rectangle,
    // which hugs the drawn glyphs.
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    double width = static_cast<double>(logical.width) / PANGO_SCALE;
    if (spec.maxWidth > 0) width = std::min(width, spec.maxWidth);
    return {width, static_cast<double>(logical.height) / PANGO_SCALE};
}

int TextMeasurer::lineCount(const TextLayoutSpec& spec) {
    if (spec.text.text().empty()) return 0;
    return pango_layout_get_line_count(layoutFor(spec).get());
}

Size TextMeasurer::measure(std::string_view text, const Font& font, double maxWidth) {
    TextLayoutSpec spec;
    spec.text = AttributedString(std::string(text));
    spec.font = font;
    spec.maxWidth = maxWidth;
    return measure(spec);
}

double TextMeasurer::lineHeight(const Font& font) {
    // A font's line height never changes; painters ask for it on every frame.
    thread_local std::map<std::pair<double, double>, double> heights;
    auto key = std::make_pair(font.pointSize(), font.weight());
    if (auto found = heights.find(key); found != heights.end()) return found->second;
    // The sample must not be empty, since measure returns a zero height for empty text.
    double height = measure("国", font).height;
    heights.emplace(key, height);
    return height;
}

double TextMeasurer::fittingPointSize(const AttributedString& text, const Font& font, double width,
                                      double minimumSize) {
    TextLayoutSpec spec;
    spec.text = text;
    spec.font = font;
    // maxWidth is still 0, so this is the unwrapped width.
    double full = measure(spec).width;
    if (full <= width || full <= 0) return font.pointSize();
    // The first guess is proportional: text 200 points wide at size 20 that must fit 150 starts at
    // 15. If that is still too wide, the loop tries 14.5, then 14, and so on.
    double size = std::max(minimumSize, font.pointSize() * width / full);
    // Text widths scale nearly linearly with size; step down for what rounding leaves over.
    for (;;) {
        spec.font = font.withSize(size);
        // Stops at minimumSize even if the text is still too wide, so callers must be ready for a
        // result that does not fit.
        if (measure(spec).width <= width || size <= minimumSize) break;
        size = std::max(minimumSize, size - 0.5);
    }
    return size;
}

} // namespace ui
