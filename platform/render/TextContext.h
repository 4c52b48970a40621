#pragma once

#include <pango/pango.h>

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

private:
    PangoContext* m_context;
};

} // namespace render
