/*
 * Turns a touch into control events and runs the actions registered for them. A touch that begins
 * on an enabled control starts tracking; without tracking, the later touch handlers fall back to
 * View. Highlighting is updated before the matching event is sent, so actions see the new state.
 * The state setters end in stateDidChange, where subclasses refresh their look.
 */
#include "platform/ui/Control.h"

#include "platform/ui/Touch.h"

#include <algorithm>

namespace ui {

Control::Control(const Rect& frame) : View(frame) {}

Control::ActionId Control::addTarget(ControlEvent events, Action action) {
    // Ids count up and are not reused, so removing an id twice does nothing the second time.
    ActionId id = m_nextId++;
    m_targets.push_back({id, events, std::move(action)});
    return id;
}

Control::ActionId Control::addTarget(ControlEvent events, std::function<void()> action) {
    return addTarget(events, Action([action = std::move(action)](Control&) { action(); }));
}

void Control::removeTarget(ActionId id) {
    std::erase_if(m_targets, [id](const Target& t) { return t.id == id; });
}

void Control::removeTargets(ControlEvent events) {
    // One shared event is enough to drop the whole entry: an action added for TouchDown |
    // TouchUpInside goes entirely when TouchDown is removed.
    std::erase_if(m_targets, [events](const Target& t) { return intersects(t.events, events); });
}

std::size_t Control::actionCount(ControlEvent event) const {
    return static_cast<std::size_t>(
        std::count_if(m_targets.begin(), m_targets.end(),
                      [event](const Target& t) { return intersects(t.events, event); }));
}

void Control::sendActions(ControlEvent events) {
    std::shared_ptr<View> keep = self(); // an action may release the control
    // Actions may add or remove targets while they run, which would invalidate a loop over
    // m_targets. Working on a copy means such changes count from the next send.
    std::vector<Target> targets = m_targets;
    for (const Target& t : targets)
        if (intersects(t.events, events)) t.action(*this);
}

void Control::setEnabled(bool enabled) {
    m_enabled = enabled;
    // Cleared directly rather than through setHighlighted, so stateDidChange runs once, with both
    // flags updated.
    if (!enabled) m_highlighted = false;
    stateDidChange();
}

void Control::setSelected(bool selected) {
    m_selected = selected;
    stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    stateDidChange();
}

ControlState Control::state() const {
    ControlState s = ControlState::Normal;
    if (m_highlighted) s = s | ControlState::Highlighted;
    if (!m_enabled) s = s | ControlState::Disabled;
    if (m_selected) s = s | ControlState::Selected;
    return s;
}

bool Control::touchInside(const Touch& touch) const {
    // The platform keeps a touch "inside" a little beyond the edges while it is tracked.
    Rect area = bounds().insetBy({-70, -70, -70, -70});
    // For a 100 by 40 control the area runs from -70 to 170 across and from -70 to 110 down.
    return area.contains(touch.locationIn(this));
}

void Control::touchesBegan(const Touch& touch) {
    if (!m_enabled) return View::touchesBegan(touch);
    m_tracking = true;
    setHighlighted(true);
    sendActions(ControlEvent::TouchDown);
}

void Control::touchesMoved(const Touch& touch) {
    if (!m_tracking) return View::touchesMoved(touch);
    bool inside = touchInside(touch);
    // Updated only when the touch crosses the edge, which spares subclasses a refresh on every
    // move.
    if (inside != m_highlighted) setHighlighted(inside);
    sendActions(inside ? ControlEvent::TouchDragInside : ControlEvent::TouchDragOutside);
}

void Control::touchesEnded(const Touch& touch) {
    if (!m_tracking) return View::touchesEnded(touch);
    m_tracking = false;
    setHighlighted(false);
    // The control may have been disabled while tracking; the touch is then reported as
    // TouchUpOutside even if it ends inside.
    if (touchInside(touch) && m_enabled) {
        // didTapInside may release the control, and sendActions takes its own reference too late
        // to cover that.
        std::shared_ptr<View> keep = self();
        didTapInside(touch);
        sendActions(ControlEvent::TouchUpInside);
    } else {
        sendActions(ControlEvent::TouchUpOutside);
    }
}

void Control::touchesCancelled(const Touch& touch) {
    if (!m_tracking) return View::touchesCancelled(touch);
    m_tracking = false;
    setHighlighted(false);
    sendActions(ControlEvent::TouchCancel);
}

} // namespace ui
