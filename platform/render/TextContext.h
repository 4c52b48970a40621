#pragma once

#include <pango/pango.h>

#include <cairo.h>

#include <optional>

namespace render {

// A Pango context set up as the UI layer measures with (the same font options), for laying out text
// outside a frame (the desktop window finding links) and, updated for a frame's scale, for painting.
class TextContext {
public:
    TextContext();
    ~TextContext();
    TextContext(const TextContext&) = delete;
    TextContext& operator=(const TextContext&) = delete;

    PangoContext* get() const { return m_context; }
    // Sets the context up for painting through `cr`, scaled by `scale` pixels a point. Pango marks
    // the context changed on every update, which lays every kept layout out again, so the update is
    // made only when the scale is not the one last painted at.
    void prepareForFrame(cairo_t* cr, double scale);

private:
    PangoContext* m_context;
    std::optional<double> m_frameScale;
};

} // namespace render
