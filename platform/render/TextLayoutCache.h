#pragma once

#include "platform/ui/TextMeasurer.h"

#include <pango/pango.h>

#include <unordered_map>

namespace render {

// The Pango layouts of the texts painted, kept from frame to frame, so that a text whose spec (text,
// runs, font, width, lines, alignment) has not changed is not shaped again on every frame. Layouts not
// used in a frame are let go at its end. Layouts follow their context's changes (Pango lays a layout
// out again when its context changed). User-interface thread only.
class TextLayoutCache {
public:
    TextLayoutCache() = default;
    ~TextLayoutCache();
    TextLayoutCache(const TextLayoutCache&) = delete;
    TextLayoutCache& operator=(const TextLayoutCache&) = delete;

    // A layout of `spec` in `context`, kept or new; the caller owns the reference returned.
    PangoLayout* layout(PangoContext* context, const ui::TextLayoutSpec& spec);
    // Ends a frame: lets go the layouts it did not use.
    void endFrame();

private:
    struct Entry {
        ui::TextLayoutSpec spec;
        PangoContext* context = nullptr;
        PangoLayout* layout = nullptr;
        unsigned long usedInFrame = 0;
    };
    std::unordered_multimap<std::size_t, Entry> m_entries; // by the hash of the text
    unsigned long m_frame = 0;
};

} // namespace render
