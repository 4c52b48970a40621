/*
 * Paints a view tree by recursion: paint places a view in its superview's coordinates, and
 * paintBody draws its background, content, subviews, what lies above them, and the border, in that
 * order. The drawing of each kind of view is handed to a painter chosen by its dynamic type. With
 * a presentation time set, origin, scroll offset and alpha come from ui::Presentation at that
 * time, otherwise from the view itself. Hidden, nearly transparent, clipped-away and covered views
 * are skipped to save work, under conditions meant to leave the picture unchanged.
 */
#include "platform/render/ViewPainter.h"

#include "platform/render/BarPainter.h"
#include "platform/render/BlurPainter.h"
#include "platform/render/ButtonPainter.h"
#include "platform/render/ControlPainter.h"
#include "platform/render/ImagePainter.h"
#include "platform/render/LabelPainter.h"
#include "platform/render/LineChartPainter.h"
#include "platform/render/LockPainter.h"
#include "platform/render/OverlayPainter.h"
#include "platform/render/TablePainter.h"
#include "platform/render/TextInputPainter.h"
#include "platform/render/WebPagePainter.h"

#include "platform/kits/GestureLockView.h"
#include "platform/kits/HighlightLabel.h"
#include "platform/kits/LineChartView.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/kits/RefreshControl.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Presentation.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/VisualEffectView.h"
#include "platform/ui/WebView.h"

#include <algorithm>

namespace render {

namespace {

// Views this transparent are not painted at all.
constexpr double kInvisibleAlpha = 0.001;

// Whether a subview, painted over its superview, hides every pixel of `area` (in the superview's
// content coordinates): shown whole, unrotated, square-cornered, with an opaque plain background
// whose frame holds the area.
bool hidesArea(const ui::View& parent, const ui::View& subview, const ui::Rect& area) {
    // These are the view's own values, not those of an animation under way, so paintBody asks
    // coverageMayChange before relying on the answer.
    if (subview.isHidden() || subview.alpha() < 1 || subview.rotation() != 0) return false;
    // Rounded corners let what is below show through at the corners, and a subview left to its
    // parent's painter is not painted in the ordinary subview loop.
    if (subview.layer().cornerRadius > 0 || OverlayPainter::paintedByParent(parent, subview)) return false;
    const auto& background = subview.backgroundColor();
    if (!background || background->isPattern() || background->alpha() < 1) return false;
    ui::Rect frame = subview.frame();
    return frame.minX() <= area.minX() && frame.minY() <= area.minY() && frame.maxX() >= area.maxX() &&
           frame.maxY() >= area.maxY();
}

// The index of the topmost subview that hides the whole of the view's bounds, or 0 when none does:
// what lies below it there is never seen.
std::size_t firstVisibleSubview(const ui::View& view) {
    const auto& subviews = view.subviews();
    // The index is tested before it is lowered, so three subviews are visited as 2, 1, 0 and the
    // unsigned index is not used after it wraps. Later subviews are painted on top, hence the
    // search from the end.
    for (std::size_t i = subviews.size(); i-- > 0;)
        if (hidesArea(view, *subviews[i], view.bounds())) return i;
    return 0;
}

} // namespace

std::optional<ui::Color> ViewPainter::inheritedTint(const ui::View& view) {
    // The search starts at the view itself, so its own tint wins over those of its superviews, and
    // the nearest one set is used.
    for (const ui::View* v = &view; v; v = v->superviewPointer())
        if (v->tintColor()) return v->tintColor();
    return std::nullopt;
}

ui::Color ViewPainter::tintOf(const ui::View& view) {
    return inheritedTint(view).value_or(ui::Color::systemBlue());
}

ui::Point ViewPainter::windowOrigin(const ui::View& view) {
    return view.convertPointTo({0, 0}, nullptr);
}

void ViewPainter::paint(const ui::View& view) {
    if (view.isHidden() || alphaOf(view) <= kInvisibleAlpha) return;
    ui::Size size = view.frame().size;
    ui::Point origin = originOf(view);
    // Tested before the canvas is moved, while the clip and the frame are both in the superview's
    // coordinates.
    if (liesOutsideClip(view, {origin, size})) return;
    cairo_t* cr = m_canvas.cr();
    m_canvas.save();
    if (view.rotation() != 0) {
        // Turns the view about its centre: move to the centre, rotate, then step back by half the
        // size. A view 100 by 40 at (10, 10) turns about (60, 30), and its body is then drawn from
        // (0, 0) as usual.
        cairo_translate(cr, origin.x + size.width / 2, origin.y + size.height / 2);
        cairo_rotate(cr, view.rotation());
        cairo_translate(cr, -size.width / 2, -size.height / 2);
    } else {
        cairo_translate(cr, origin.x, origin.y);
    }
    paintBody(view);
    m_canvas.restore();
}

// A view that shows nothing outside its frame (it clips, or holds no subviews and casts no shadow) and
// lies wholly outside the clip is not painted: a pager's pages off screen, a list's rows scrolled away.
// Nothing of it would show, and its pictures need not be decoded.
bool ViewPainter::liesOutsideClip(const ui::View& view, const ui::Rect& frame) const {
    // A rotated view can cover places outside its frame, and a shadow reaches beyond it, so the
    // frame alone cannot rule them out.
    if (view.rotation() != 0 || view.layer().shadowOpacity > 0) return false;
    if (!view.clipsToBounds() && !view.subviews().empty()) return false;
    double left = 0, top = 0, right = 0, bottom = 0;
    // Cairo gives the clip in current user coordinates, so it can be compared with the frame
    // directly.
    cairo_clip_extents(m_canvas.cr(), &left, &top, &right, &bottom);
    return frame.maxX() <= left || frame.minX() >= right || frame.maxY() <= top || frame.minY() >= bottom;
}

// For a parent's painter that chooses the place itself: the view's own origin and rotation are not
// applied, and there is no test against the clip.
void ViewPainter::paintAt(const ui::View& view, ui::Point origin) {
    if (view.isHidden() || alphaOf(view) <= kInvisibleAlpha) return;
    m_canvas.save();
    m_canvas.translate(origin.x, origin.y);
    paintBody(view);
    m_canvas.restore();
}

void ViewPainter::paintBody(const ui::View& view) {
    cairo_t* cr = m_canvas.cr();
    const double alpha = alphaOf(view);
    bool translucent = alpha < 1;
    // The view and its subviews are drawn into a group that is faded once at the end. Fading the
    // pieces one by one would let overlapping parts show through each other: two opaque layers at
    // alpha 0.5 would show both, where the group shows only the upper one.
    if (translucent) cairo_push_group(cr);
    const ui::Layer& layer = view.layer();
    ui::Rect local{{0, 0}, view.frame().size};
    // Set before anything is drawn, so that it bounds the background, the content, the subviews
    // and the border alike.
    if (view.clipsToBounds()) m_canvas.clip(local, layer.cornerRadius);
    // A subview that hides the whole view makes the view's own fill, and (when the view clips, so
    // that nothing below can show outside it) the subviews below it, work that is never seen.
    bool still = !coverageMayChange(view);
    // An index of 0 can mean the first subview or that none was found, which is why the next
    // statement tests that subview again. The check for an empty list there has to come before the
    // indexing.
    std::size_t covering = still ? firstVisibleSubview(view) : 0;
    bool covered =
        still && !view.subviews().empty() && hidesArea(view, *view.subviews()[covering], view.bounds());
    // Being covered drops only the fill; a shadow is still painted, since it can show outside the
    // frame.
    paintBackground(view, covered);
    paintContent(view);
    // Subviews live in scrolled content coordinates. The inner save and restore keep the shift
    // away from the border below, which must stay at the view's edge while the content scrolls.
    m_canvas.save();
    ui::Point offset = offsetOf(view);
    m_canvas.translate(-offset.x, -offset.y);
    const auto& subviews = view.subviews();
    // If subview 3 covers a clipping view, subviews 0 to 2 are skipped and painting starts at 3.
    // Without clipping the loop starts at 0, because lower subviews may stick out of the view.
    for (std::size_t i = covered && view.clipsToBounds() ? covering : 0; i < subviews.size(); ++i)
        if (!OverlayPainter::paintedByParent(view, *subviews[i])) paint(*subviews[i]);
    paintAboveSubviews(view);
    m_canvas.restore();
    // Drawn after the subviews, so the border lies over them.
    m_canvas.strokeRect(local, layer.borderColor, layer.borderWidth, layer.cornerRadius);
    if (translucent) {
        // Ends the group begun above and must run under the same condition, or Cairo's group stack
        // is left unbalanced.
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
}

ui::Point ViewPainter::originOf(const ui::View& view) const {
    return m_presentationTime ? ui::Presentation::origin(view, *m_presentationTime) : view.frame().origin;
}

ui::Point ViewPainter::offsetOf(const ui::View& view) const {
    return m_presentationTime ? ui::Presentation::boundsOrigin(view, *m_presentationTime)
                              : view.bounds().origin;
}

double ViewPainter::alphaOf(const ui::View& view) const {
    return m_presentationTime ? ui::Presentation::alpha(view, *m_presentationTime) : view.alpha();
}

// While the view or one of its direct subviews is moving, what is drawn can differ from the frames
// hidesArea reads, and skipping covered parts could leave a hole. Without a presentation time the
// views' own values are drawn, so the test holds.
bool ViewPainter::coverageMayChange(const ui::View& view) const {
    if (!m_presentationTime) return false;
    if (ui::Presentation::isMoving(view, *m_presentationTime)) return true;
    return std::any_of(view.subviews().begin(), view.subviews().end(), [this](const auto& subview) {
        return ui::Presentation::isMoving(*subview, *m_presentationTime);
    });
}

void ViewPainter::paintBackground(const ui::View& view, bool hidden) {
    const ui::Layer& layer = view.layer();
    ui::Rect local{{0, 0}, view.frame().size};
    const auto& background = view.backgroundColor();
    // A pattern counts as a background without a look at its alpha. A view with no background
    // casts no shadow here.
    bool hasBackground = background && (background->isPattern() || background->alpha() > 0);
    if (layer.shadowOpacity > 0 && hasBackground) {
        // A soft shadow: the shape, offset, in a few widening rings of fading colour.
        ui::Color shadow = layer.shadowColor;
        // A radius of 3 gives four shapes, grown by 3, 2, 1 and 0 points, each with a quarter of
        // the opacity: 0.4 becomes 0.1 apiece for an opaque shadow colour. They overlap most in
        // the middle, so the shadow fades outwards. The minimum of 1 keeps at least two shapes for
        // a radius of 0.
        double rings = std::max(1.0, layer.shadowRadius);
        for (int i = static_cast<int>(rings); i >= 0; --i) {
            double grow = i;
            ui::Rect ring = local.offsetBy(layer.shadowOffset.width, layer.shadowOffset.height)
                                .insetBy({-grow, -grow, -grow, -grow});
            // The corner radius grows with the shape, which keeps the rounded edges parallel.
            m_canvas.fillRect(ring, shadow.withAlpha(layer.shadowOpacity * shadow.alpha() / (rings + 1)),
                              layer.cornerRadius + grow);
        }
    }
    if (hasBackground && !hidden) m_canvas.fillRect(local, *background, layer.cornerRadius);
}

// The first matching type wins and ends the search, so a type derived from another one tested here
// must come before it or be handled inside its branch. A view that matches nothing adds no content
// of its own.
void ViewPainter::paintContent(const ui::View& view) {
    if (auto* label = dynamic_cast<const ui::Label*>(&view)) {
        LabelPainter::paint(*label, m_canvas);
        // Tested inside the label branch because the return below would otherwise keep a highlight
        // label from reaching its second painter.
        if (auto* highlight = dynamic_cast<const kits::HighlightLabel*>(&view))
            LockPainter::paint(*highlight, m_canvas);
        return;
    }
    if (auto* image = dynamic_cast<const ui::ImageView*>(&view)) return ImagePainter::paint(*image, m_canvas);
    if (auto* blur = dynamic_cast<const ui::VisualEffectView*>(&view))
        return BlurPainter::paint(*blur, m_canvas);
    if (auto* button = dynamic_cast<const ui::Button*>(&view)) return ButtonPainter::paint(*button, m_canvas);
    // Text fields receive this painter and not just the canvas, since their left view is painted
    // through paintAt.
    if (auto* field = dynamic_cast<const ui::TextField*>(&view))
        return TextInputPainter::paint(*field, *this);
    if (auto* text = dynamic_cast<const ui::TextView*>(&view))
        return TextInputPainter::paint(*text, m_canvas);
    if (auto* control = dynamic_cast<const ui::Switch*>(&view))
        return ControlPainter::paint(*control, m_canvas);
    if (auto* control = dynamic_cast<const ui::PageControl*>(&view))
        return ControlPainter::paint(*control, m_canvas);
    if (auto* control = dynamic_cast<const ui::SegmentedControl*>(&view))
        return ControlPainter::paint(*control, m_canvas);
    if (auto* control = dynamic_cast<const ui::Stepper*>(&view))
        return ControlPainter::paint(*control, m_canvas);
    if (auto* cell = dynamic_cast<const ui::TableViewCell*>(&view))
        return TablePainter::paint(*cell, m_canvas);
    if (auto* bar = dynamic_cast<const ui::NavigationBar*>(&view)) return BarPainter::paint(*bar, m_canvas);
    if (auto* bar = dynamic_cast<const ui::TabBar*>(&view)) return BarPainter::paint(*bar, m_canvas);
    if (auto* item = dynamic_cast<const ui::TabBarButton*>(&view)) return BarPainter::paint(*item, m_canvas);
    if (auto* bar = dynamic_cast<const ui::Toolbar*>(&view)) return BarPainter::paint(*bar, m_canvas);
    if (auto* hud = dynamic_cast<const kits::ProgressHUD*>(&view)) return OverlayPainter::paint(*hud, *this);
    if (auto* mark = dynamic_cast<const kits::ErrorMarkView*>(&view))
        return OverlayPainter::paint(*mark, m_canvas);
    if (auto* refresh = dynamic_cast<const kits::RefreshControl*>(&view))
        return OverlayPainter::paint(*refresh, m_canvas);
    if (auto* lock = dynamic_cast<const kits::GestureLockView*>(&view))
        return LockPainter::paint(*lock, m_canvas);
    if (auto* preview = dynamic_cast<const kits::LockPreviewView*>(&view))
        return LockPainter::paint(*preview, m_canvas);
    if (auto* chart = dynamic_cast<const kits::LineChartView*>(&view))
        return LineChartPainter::paint(*chart, m_canvas);
    // A scroll view has content of its own only when it is the one belonging to the web view
    // directly above it; others show just their background and subviews.
    if (auto* page = dynamic_cast<const ui::ScrollView*>(&view))
        if (auto* web = dynamic_cast<const ui::WebView*>(view.superviewPointer());
            web && web->scrollView().get() == page)
            return WebPagePainter::paint(*web, *page, m_canvas);
}

// Runs while the canvas is still shifted by the scroll offset, so separators placed by cell frames
// move with the rows.
void ViewPainter::paintAboveSubviews(const ui::View& view) {
    if (auto* table = dynamic_cast<const ui::TableView*>(&view))
        return TablePainter::paintSeparators(*table, m_canvas);
    if (auto* cell = dynamic_cast<const ui::TableViewCell*>(&view))
        return TablePainter::paintAccessory(*cell, m_canvas);
    if (auto* alert = dynamic_cast<const ui::AlertView*>(&view))
        return OverlayPainter::paintSeparators(*alert, m_canvas);
}

} // namespace render
