#include "platform/testing/Driver.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

namespace harness {

// Drags: swipes of the front scroll view, paging, pulling a list at its ends, scrolling to a text.

void Driver::drag(ui::Point from, ui::Point to, Release release) {
    auto w = window();
    if (!w) return;
    w->layoutIfNeeded();
    const int steps = 8;
    w->touchBegan(from, touchTime());
    for (int i = 1; i <= steps; ++i) {
        double f = static_cast<double>(i) / steps;
        w->touchMoved({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}, touchTime());
    }
    if (release == Release::Stop) {
        m_touchClock += 0.3; // the finger rests before it lifts
        w->touchMoved(to, touchTime());
    }
    w->touchEnded(to, touchTime());
    settle();
}

std::shared_ptr<ui::ScrollView> Driver::frontScrollView(bool vertical) const {
    std::shared_ptr<ui::ScrollView> best;
    double bestArea = 0;
    for (const auto& v : visibleViews()) {
        auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(v);
        if (!scroll || !scroll->scrollEnabled || !scroll->isUserInteractionEnabled()) continue;
        ui::Point lo = scroll->minimumContentOffset(), hi = scroll->maximumContentOffset();
        bool scrolls = vertical ? (hi.y > lo.y || scroll->alwaysBounceVertical)
                                : (hi.x > lo.x || scroll->alwaysBounceHorizontal);
        if (!scrolls) continue;
        ui::Rect area = visibleRect(*scroll);
        if (area.width() * area.height() >= bestArea) {
            best = scroll;
            bestArea = area.width() * area.height();
        }
    }
    return best;
}

bool Driver::dragScroll(double dx, double dy, Release release) {
    auto scroll = frontScrollView(dy != 0);
    if (!scroll) return false;
    ui::Point c = visibleRect(*scroll).center();
    drag({c.x - dx / 2, c.y - dy / 2}, {c.x + dx / 2, c.y + dy / 2}, release);
    return true;
}

bool Driver::page(int pages) {
    m_lastFailure.clear();
    auto scroll = frontScrollView(false);
    if (!scroll) return false;
    for (int i = 0; i < std::abs(pages); ++i) {
        ui::Rect area = visibleRect(*scroll);
        double reach = area.width() * 0.3;
        double x0 = area.midX() + (pages > 0 ? reach : -reach),
               x1 = area.midX() - (pages > 0 ? reach : -reach);
        if (isCovered(*scroll, {x0, area.midY()})) return false;
        drag({x0, area.midY()}, {x1, area.midY()}, Release::Fling);
    }
    return true;
}

// Whether a view stands in sight from its top to its bottom (scrolling a list up or down can do no
// more) and nothing lies over its middle.
bool Driver::standsInSight(const ui::View& view) {
    ui::Rect whole = view.convertRectTo(view.bounds(), nullptr);
    ui::Rect seen = visibleRect(view);
    if (seen.isEmpty() || seen.height() < whole.height() - 0.5) return false;
    const bool covered = isCovered(view, seen.center());
    m_lastFailure.clear();
    return !covered;
}

bool Driver::scrollTo(const std::string& text) {
    m_lastFailure.clear();
    // Down the list first (the finger drags it up), then, once its end came, back up to its top.
    int direction = 1;
    for (int step = 0; step < 200; ++step) {
        auto view = findByText(text);
        if (!view) view = findByPlaceholder(text);
        if (view && standsInSight(*view)) return true;
        auto scroll = frontScrollView(true);
        if (!scroll) {
            m_lastFailure = "nothing on screen scrolls vertically to \"" + text + "\"";
            return false;
        }
        // By what is missing of the view when part of it shows (a keyboard bar over its bottom is
        // passed the same way), else by half the list's height.
        ui::Rect area = visibleRect(*scroll);
        double distance = area.height() / 2;
        if (view && view->isDescendantOf(scroll.get())) {
            ui::Rect whole = view->convertRectTo(view->bounds(), nullptr);
            direction = whole.minY() < area.minY() ? -1 : 1;
            double missing = direction > 0 ? whole.maxY() - area.maxY() : area.minY() - whole.minY();
            distance = std::clamp(missing + 20, 20.0, area.height() / 2);
        }
        // Never past either end, where the drag would pull to refresh or load more.
        const double before = scroll->contentOffset().y;
        distance = std::min(distance, direction > 0 ? scroll->maximumContentOffset().y - before
                                                    : before - scroll->minimumContentOffset().y);
        if (distance >= 1) {
            auto from = grabPoint(scroll, direction > 0 ? 0.75 : 0.25);
            if (!from) {
                if (!isCovered(*scroll, area.center())) m_lastFailure = "no place to drag the list by";
                return false;
            }
            drag(*from, {from->x, from->y - direction * distance}, Release::Stop);
        }
        if (std::abs(scroll->contentOffset().y - before) >= 1) continue;
        // The list goes no further: as much of the view as shows then is what a person gets to see.
        if (view) {
            ui::Rect seen = visibleRect(*view);
            if (!seen.isEmpty() && !isCovered(*view, seen.center())) return true;
            if (m_lastFailure.empty())
                m_lastFailure = "the list ends before \"" + text + "\" comes into sight";
            return false;
        }
        if (direction < 0) break;
        direction = -1;
    }
    m_lastFailure = "\"" + text + "\" is nowhere in the list";
    return false;
}

// A place on the scroll view where a finger lands on the scroll view itself (or its content, but not
// on a control), searched along its middle line from `fraction` of its height.
std::optional<ui::Point> Driver::grabPoint(const std::shared_ptr<ui::ScrollView>& scroll,
                                           double fraction) const {
    auto w = window();
    ui::Rect area = visibleRect(*scroll);
    for (int step = 0; step < 10; ++step) {
        double f = fraction + (fraction < 0.5 ? 0.05 : -0.05) * step;
        ui::Point p{area.midX(), area.minY() + area.height() * f};
        auto hit = w->hitTest(p);
        if (hit && hit->isDescendantOf(scroll.get()) && !dynamic_cast<ui::Control*>(hit.get())) return p;
    }
    return std::nullopt;
}

bool Driver::pullDown() {
    m_lastFailure.clear();
    auto scroll = frontScrollView(true);
    if (!scroll) return false;
    scroll->setContentOffset(scroll->minimumContentOffset());
    auto from = grabPoint(scroll, 0.25);
    if (!from) {
        isCovered(*scroll, visibleRect(*scroll).center()); // the reason, when something lies over it
        return false;
    }
    drag(*from, {from->x, from->y + 200}, Release::Stop);
    return true;
}

bool Driver::pullUp() {
    m_lastFailure.clear();
    auto scroll = frontScrollView(true);
    if (!scroll) return false;
    scroll->setContentOffset({scroll->contentOffset().x, scroll->maximumContentOffset().y});
    auto from = grabPoint(scroll, 0.75);
    if (!from) {
        isCovered(*scroll, visibleRect(*scroll).center()); // the reason, when something lies over it
        return false;
    }
    drag(*from, {from->x, from->y - 200}, Release::Stop);
    return true;
}

} // namespace harness
