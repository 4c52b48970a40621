#pragma once

#include "platform/render/TextBlock.h"

#include "platform/ui/TextMeasurer.h"

#include <memory>
#include <unordered_map>

namespace ui {
class Label;
}

namespace render {

// The laid-out text of each label painted, kept from frame to frame until the label's text, font,
// width, lines or height change, so that an unchanged label is not shaped again on every frame.
// Entries of labels not painted in a frame are dropped at its end. User-interface thread only.
class LabelLayoutCache {
public:
    // The block kept for a label of this layout spec and height, or null when there is none.
    const TextBlock* find(const ui::Label& label, const ui::TextLayoutSpec& spec, double height);
    // Keeps the block laid out for a label of this spec and height, in place of any earlier one.
    const TextBlock& keep(const ui::Label& label, const ui::TextLayoutSpec& spec, double height,
                          std::unique_ptr<TextBlock> block);
    // Ends a frame: forgets the labels it did not paint.
    void endFrame();

private:
    struct Entry {
        ui::TextLayoutSpec spec;
        double height = 0;
        std::unique_ptr<TextBlock> block;
        unsigned long usedInFrame = 0;
    };
    std::unordered_map<const ui::Label*, Entry> m_entries;
    unsigned long m_frame = 0;
};

} // namespace render
