/*
 * Computes item frames by walking the sections with one running position along the scroll
 * direction, so each section starts where the previous one ended. Axes maps width and height to
 * main and cross, which lets the same loop serve both directions. Each line is gathered first,
 * because its depth must be known before its items can be centred. No state is kept between calls.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include <algorithm>

namespace ui {

namespace {

// Sizes and insets seen along the scroll direction ("main") and across it ("cross").
struct Axes {
    bool horizontal;
    double main(Size s) const { return horizontal ? s.width : s.height; }
    double cross(Size s) const { return horizontal ? s.height : s.width; }
    double mainStart(const EdgeInsets& i) const { return horizontal ? i.left : i.top; }
    double mainEnd(const EdgeInsets& i) const { return horizontal ? i.right : i.bottom; }
    double crossStart(const EdgeInsets& i) const { return horizontal ? i.top : i.left; }
    double crossEnd(const EdgeInsets& i) const { return horizontal ? i.bottom : i.right; }
    Rect rect(double main, double cross, Size size) const {
        return horizontal ? Rect{main, cross, size.width, size.height}
                          : Rect{cross, main, size.width, size.height};
    }
};

} // namespace

CollectionViewFlowLayout::Result CollectionViewFlowLayout::layout(const std::vector<SectionMetrics>& sections,
                                                                  Size viewSize) const {
    Axes axes{scrollDirection == CollectionViewScrollDirection::Horizontal};
    Result result;
    double position = 0; // along the main axis
    for (const SectionMetrics& section : sections) {
        std::vector<Rect> frames(section.itemSizes.size());
        double crossStart = axes.crossStart(section.inset);
        double available = axes.cross(viewSize) - crossStart - axes.crossEnd(section.inset);
        position += axes.mainStart(section.inset);
        std::size_t first = 0;
        while (first < section.itemSizes.size()) {
            // Gather one line: always its first item, then whatever fits across.
            std::size_t end = first + 1;
            double used = axes.cross(section.itemSizes[first]);
            double depth = axes.main(section.itemSizes[first]);
            // With 320 available, items 100 across and spacing 10, `used` goes 100, 210, 320 and a
            // fourth item would need 430, so the line holds three. An item larger than the line
            // still gets one to itself, so `first` moves on every round.
            while (end < section.itemSizes.size() &&
                   used + section.interitemSpacing + axes.cross(section.itemSizes[end]) <= available) {
                used += section.interitemSpacing + axes.cross(section.itemSizes[end]);
                depth = std::max(depth, axes.main(section.itemSizes[end]));
                ++end;
            }
            double cross = crossStart;
            for (std::size_t i = first; i < end; ++i) {
                Size size = section.itemSizes[i];
                frames[i] = axes.rect(position + (depth - axes.main(size)) / 2, cross, size);
                cross += axes.cross(size) + section.interitemSpacing;
            }
            position += depth;
            first = end;
            // Spacing goes between lines only; the last line is followed directly by the section's
            // end inset.
            if (first < section.itemSizes.size()) position += section.lineSpacing;
        }
        position += axes.mainEnd(section.inset);
        result.itemFrames.push_back(std::move(frames));
    }
    // Across the scroll direction the content takes the view's own extent, even if an item is
    // larger.
    result.contentSize = axes.horizontal ? Size{position, viewSize.height} : Size{viewSize.width, position};
    return result;
}

} // namespace ui
