#pragma once

#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Rect.h"

#include <vector>

namespace ui {

enum class CollectionViewScrollDirection { Vertical, Horizontal };

// Places items in lines, line after line along the scroll direction: a vertical layout fills rows
// left to right and stacks them downwards; a horizontal one fills columns top to bottom and stacks
// them rightwards. Items of a line are packed from its start, `minimumInteritemSpacing` apart, and
// centred across the line; lines are `minimumLineSpacing` apart; each section sits inside its insets,
// after the section before it. Delegates may give per-item sizes and per-section insets and spacings.
class CollectionViewFlowLayout {
public:
    struct SectionMetrics {
        EdgeInsets inset;
        double lineSpacing = 10;
        double interitemSpacing = 10;
        std::vector<Size> itemSizes;
    };
    struct Result {
        std::vector<std::vector<Rect>> itemFrames; // by section, then item
        Size contentSize;
    };

    CollectionViewScrollDirection scrollDirection = CollectionViewScrollDirection::Vertical;
    Size itemSize{50, 50};
    double minimumLineSpacing = 10;
    double minimumInteritemSpacing = 10;
    EdgeInsets sectionInset;

    // The frames of every item for a collection view of the given size, and the content size.
    Result layout(const std::vector<SectionMetrics>& sections, Size viewSize) const;
};

} // namespace ui
