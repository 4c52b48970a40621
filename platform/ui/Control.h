#pragma once

#include "platform/ui/ControlEvent.h"
#include "platform/ui/View.h"

#include <functional>
#include <vector>

namespace ui {

// A view that turns touches into events and calls the actions registered for them (target-action).
// Actions are kept in the order they were added; each has an id for removal.
class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;
    using ActionId = int;

    explicit Control(const Rect& frame = {});

    std::string_view className() const override { return "Control"; }

    ActionId addTarget(ControlEvent events, Action action);
    ActionId addTarget(ControlEvent events, std::function<void()> action);
    void removeTarget(ActionId id);
    // Removes every action registered for any of the events.
    void removeTargets(ControlEvent events);
    void removeAllTargets() { m_targets.clear(); }
    std::size_t actionCount(ControlEvent event) const;
    void sendActions(ControlEvent events);

    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);
    ControlState state() const;
    bool isTracking() const { return m_tracking; }

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

protected:
    // Called when a touch that began on the control ends inside it, before TouchUpInside is sent.
    virtual void didTapInside(const Touch&) {}
    virtual void stateDidChange() {}

private:
    struct Target {
        ActionId id;
        ControlEvent events;
        Action action;
    };

    bool touchInside(const Touch& touch) const;

    std::vector<Target> m_targets;
    ActionId m_nextId = 1;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_tracking = false;
};

} // namespace ui
