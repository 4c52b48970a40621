/*
 * Turns a test's wish to touch something into touch events on the window, then lets the
 * application settle. Taps on a view, a text, a switch or a stepper pass through tapInside(),
 * which refuses points that are out of sight or covered, and end in tap(Point). drawPattern()
 * sends its own events to the window, and tapLink() asks the web view directly. Refusals may leave
 * a reason in m_lastFailure, while touchTime() gives the events their rising times.
 */
#include "platform/testing/Driver.h"

#include "platform/testing/ViewTexts.h"

#include "platform/kits/GestureLockView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

#include "platform/foundation/ManualClock.h"

#include <algorithm>

namespace harness {

// Touches: taps on views, points, texts, controls and links, and the gesture grid.

namespace {

// The centre of the segment showing a text, in the control's coordinates.
std::optional<ui::Point> segmentCentre(const ui::SegmentedControl& control, const std::string& text) {
    const auto& items = control.items();
    auto found = std::find(items.begin(), items.end(), text);
    if (found == items.end()) return std::nullopt;
    // Segments are taken as equally wide: in a control 300 wide with three items, the second has
    // index 1 and its centre at x = 100 * 1.5 = 150. If a text occurs twice, the first segment is
    // used.
    double width = control.bounds().width() / static_cast<double>(items.size());
    double index = static_cast<double>(found - items.begin());
    return ui::Point{width * (index + 0.5), control.bounds().height() / 2};
}

} // namespace

// Keeps touch times rising while the manual clock stands still. If the last touch was at 10.05 and
// the clock still reads 10, the next is one sixtieth of a second later, about 10.067; once the
// clock has moved further ahead, its time is used.
double Driver::touchTime() {
    m_touchClock = std::max(m_touchClock + 1.0 / 60, m_clock->now());
    return m_touchClock;
}

bool Driver::tap(ui::Point windowPoint) {
    auto w = window();
    if (!w) return false;
    // Pending layout is done first, so that the touch meets the views at their current frames.
    w->layoutIfNeeded();
    double t = touchTime();
    w->touchBegan(windowPoint, t);
    w->touchEnded(windowPoint, t + 0.05);
    // Remembers the time of the lift, which touchTime() did not hand out, so the next touch comes
    // after it.
    m_touchClock = t + 0.05;
    settle();
    return true;
}

bool Driver::tap(const std::shared_ptr<ui::View>& view) {
    m_lastFailure.clear();
    if (!view) return false;
    ui::Rect area = visibleRect(*view);
    if (area.isEmpty()) {
        m_lastFailure = "not visible";
        return false;
    }
    // Aims at the middle of the visible part, not of the whole view, so a half-scrolled row can
    // still be tapped. The point goes from window to local coordinates because tapInside() expects
    // local ones.
    return tapInside(view, view->convertPointFrom(area.center(), nullptr));
}

bool Driver::tapInside(const std::shared_ptr<ui::View>& view, ui::Point local) {
    m_lastFailure.clear();
    ui::Point at = view->convertPointTo(local, nullptr);
    if (!visibleRect(*view).contains(at)) {
        m_lastFailure = "not visible";
        return false;
    }
    if (isCovered(*view, at)) return false;
    return tap(at);
}

// Whatever lies over the view at a window point (an overlay, an alert, a toast) takes the finger
// instead: true, with the reason as the last failure, when something does.
bool Driver::isCovered(const ui::View& view, ui::Point windowPoint) {
    auto hit = window()->hitTest(windowPoint);
    // A hit inside the view, or on one of its ancestors, is not a cover: a label in a button is
    // often passed over by hit testing in favour of the button.
    if (!hit || hit->isDescendantOf(&view) || view.isDescendantOf(hit.get())) return false;
    m_lastFailure = "covered by " + std::string(hit->className());
    return true;
}

// A text may show in several places (a screen's title and its button); a tap goes to the one that
// belongs to a control or to a view with a tap recogniser, else to the front one.
bool Driver::tapText(const std::string& text) {
    auto views = visibleViews();
    std::shared_ptr<ui::View> front;
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        auto texts = textsOf(**it);
        if (std::find(texts.begin(), texts.end(), text) == texts.end()) continue;
        if (auto segments = std::dynamic_pointer_cast<ui::SegmentedControl>(*it))
            return tapInside(segments, *segmentCentre(*segments, text));
        if (!front) front = *it;
        // The search for a tappable view starts at the match itself and climbs its superviews, but
        // the tap is still aimed at the view that shows the text.
        for (ui::View* v = it->get(); v; v = v->superviewPointer()) {
            bool tappable =
                std::any_of(v->gestureRecognizers().begin(), v->gestureRecognizers().end(),
                            [](const auto& r) { return dynamic_cast<ui::TapGestureRecognizer*>(r.get()); });
            if (dynamic_cast<ui::Control*>(v) || tappable) return tap(*it);
        }
    }
    // If nothing shows the text, front is null and tap() returns false with an empty failure
    // reason.
    return tap(front);
}

bool Driver::toggleSwitch(std::size_t index) {
    auto switches = visibleInOrder([](const ui::View& v) { return dynamic_cast<const ui::Switch*>(&v); });
    if (index >= switches.size()) {
        m_lastFailure = "there are " + std::to_string(switches.size()) + " switches on screen";
        return false;
    }
    return tap(switches[index]);
}

bool Driver::tapStepper(std::size_t index, bool plus) {
    auto steppers = visibleInOrder([](const ui::View& v) { return dynamic_cast<const ui::Stepper*>(&v); });
    if (index >= steppers.size()) {
        m_lastFailure = "there are " + std::to_string(steppers.size()) + " steppers on screen";
        return false;
    }
    const auto& stepper = steppers[index];
    ui::Rect b = stepper->bounds();
    // Aims at the middle of the right half for plus and of the left half for minus: x = 75 or 25
    // on a stepper 100 wide.
    return tapInside(stepper, {b.width() * (plus ? 0.75 : 0.25), b.height() / 2});
}

bool Driver::tapLink(const std::string& textOrHref) {
    m_lastFailure.clear();
    auto views = visibleViews();
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        auto page = std::dynamic_pointer_cast<ui::WebView>(*it);
        if (!page) continue;
        // The first web view met from the end of the list settles the matter: if it lacks the
        // link, other pages are not tried.
        if (!page->tapLink(textOrHref)) {
            m_lastFailure = "the page has no link \"" + textOrHref + "\"";
            return false;
        }
        settle();
        return true;
    }
    m_lastFailure = "no web page on screen";
    return false;
}

bool Driver::drawPattern(const std::string& nodes) {
    auto views = findByClass("GestureLockView");
    if (views.empty() || nodes.empty()) return false;
    auto lock = std::static_pointer_cast<kits::GestureLockView>(views.back());
    auto w = window();
    // Each character must be a digit, since its distance from '0' is the node number given to
    // nodeCenter().
    auto at = [&](char digit) { return lock->convertPointTo(lock->nodeCenter(digit - '0'), nullptr); };
    // The pattern is one unbroken touch: "125" goes down at node 1, moves to 2 and 5, and lifts at
    // 5. Each event takes its own touchTime(), so their times keep rising.
    w->touchBegan(at(nodes[0]), touchTime());
    for (std::size_t i = 1; i < nodes.size(); ++i)
        w->touchMoved(at(nodes[i]), touchTime());
    w->touchEnded(at(nodes.back()), touchTime());
    settle();
    return true;
}

} // namespace harness
