/*
 * Keeps one text block per label, keyed by the label's address and stamped with the frame that
 * last used it. Finding or keeping a block renews the stamp, and ending the frame drops entries
 * with an older one.
 */
#include "platform/render/LabelLayoutCache.h"

#include <iterator>

namespace render {

const TextBlock* LabelLayoutCache::find(const ui::Label& label, const ui::TextLayoutSpec& spec,
                                        double height) {
    auto it = m_entries.find(&label);
    if (it == m_entries.end()) return nullptr;
    Entry& entry = it->second;
    // The outdated entry stays until a new block replaces it or the frame ends.
    if (entry.height != height || !(entry.spec == spec)) return nullptr;
    entry.usedInFrame = m_frame;
    return entry.block.get();
}

const TextBlock& LabelLayoutCache::keep(const ui::Label& label, const ui::TextLayoutSpec& spec, double height,
                                        std::unique_ptr<TextBlock> block) {
    Entry& entry = m_entries[&label];
    entry.spec = spec;
    entry.height = height;
    entry.block = std::move(block);
    entry.usedInFrame = m_frame;
    // Valid until this label's block is replaced or dropped.
    return *entry.block;
}

void LabelLayoutCache::endFrame() {
    // A label not painted in this frame may be gone; another may later be made at its address.
    std::erase_if(m_entries, [this](const auto& entry) { return entry.second.usedInFrame != m_frame; });
    ++m_frame;
}

} // namespace render
