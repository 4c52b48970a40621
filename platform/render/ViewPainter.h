#pragma once

#include "platform/render/Canvas.h"

#include "platform/ui/View.h"

#include <optional>

namespace render {

// Walks a view tree and paints it, back to front: for each view its shadow, background and corners,
// what its kind shows, its subviews in order (moved by its bounds' origin, a scroll view's content
// offset), what its kind shows above them (table separators), then its border. Hidden views and
// views of alpha 0 paint nothing; clipping views clip their content and subviews. Given a time, views
// that an animation is moving or fading are painted where and as it shows them then (see
// ui::Presentation); otherwise at their final places and alphas. It only reads views.
class ViewPainter {
public:
    explicit ViewPainter(Canvas& canvas, std::optional<double> presentationTime = std::nullopt)
        : m_canvas(canvas), m_presentationTime(presentationTime) {}

    // Paints a view at its frame in the current coordinates (its superview's content).
    void paint(const ui::View& view);
    // Paints a view that is not placed in the tree (a text field's left view) with its top left at `origin`.
    void paintAt(const ui::View& view, ui::Point origin);

    Canvas& canvas() { return m_canvas; }
    // The tint in force for a view: its own, else the nearest ancestor's.
    static std::optional<ui::Color> inheritedTint(const ui::View& view);
    // The tint a view is drawn in: the inherited one, else the system blue.
    static ui::Color tintOf(const ui::View& view);
    // Where a view's top left lies in its window.
    static ui::Point windowOrigin(const ui::View& view);

private:
    void paintBody(const ui::View& view);
    // Paints the shadow, and the background fill unless `hidden` (a subview covers it whole).
    void paintBackground(const ui::View& view, bool hidden);
    void paintContent(const ui::View& view);
    void paintAboveSubviews(const ui::View& view);
    // Where the view's top left and its content offset are shown.
    ui::Point originOf(const ui::View& view) const;
    bool liesOutsideClip(const ui::View& view, const ui::Rect& frame) const;
    ui::Point offsetOf(const ui::View& view) const;
    // How opaque the view is shown.
    double alphaOf(const ui::View& view) const;
    // Whether the view or one of its subviews is moving or fading, so that what covers what may change.
    bool coverageMayChange(const ui::View& view) const;

    Canvas& m_canvas;
    std::optional<double> m_presentationTime;
};

} // namespace render
