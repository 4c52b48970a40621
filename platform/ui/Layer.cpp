/*
 * Forwards background and position to the view, which holds the real values, and keeps explicit
 * animations in a map by key. Adding an animation stamps its start time and, if it is to be
 * removed on completion, schedules a one-shot timer to erase it. Without a run loop it starts at 0
 * and stays until removed or replaced.
 */
#include "platform/ui/Layer.h"

#include "platform/ui/BasicAnimation.h"
#include "platform/ui/View.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"

namespace ui {

Layer::~Layer() = default;

std::optional<Color> Layer::backgroundColor() const {
    return m_view.backgroundColor();
}

void Layer::setBackgroundColor(std::optional<Color> color) {
    m_view.setBackgroundColor(std::move(color));
}

Point Layer::position() const {
    return m_view.center();
}

void Layer::addAnimation(const std::shared_ptr<BasicAnimation>& animation, const std::string& key) {
    if (!animation) return;
    auto loop = foundation::Environment::current().runLoop;
    animation->beginTime = loop ? loop->now() : 0;
    m_animations[key] = animation;
    if (!loop || !animation->removedOnCompletion) return;
    // The animation leaves the layer when it has run its course, unless replaced meanwhile.
    std::weak_ptr<BasicAnimation> weak = animation;
    // The timer captures a raw this, so the view's weak pointer guards against the layer having
    // gone with its view.
    std::weak_ptr<Responder> owner = m_view.weak_from_this();
    loop->scheduleTimer(animation->totalDuration(), false, [this, weak, owner, key] {
        if (owner.expired()) return;
        auto it = m_animations.find(key);
        // Compares identity, not just the key: if a one-second animation is replaced after half a
        // second, its timer leaves the replacement alone.
        if (it != m_animations.end() && it->second == weak.lock()) m_animations.erase(it);
    });
}

std::shared_ptr<BasicAnimation> Layer::animationForKey(const std::string& key) const {
    auto it = m_animations.find(key);
    return it == m_animations.end() ? nullptr : it->second;
}

std::vector<std::string> Layer::animationKeys() const {
    std::vector<std::string> keys;
    // The map is ordered, so keys come out sorted, not in the order of adding.
    for (const auto& [key, animation] : m_animations)
        keys.push_back(key);
    return keys;
}

void Layer::removeAnimation(const std::string& key) {
    m_animations.erase(key);
}

void Layer::removeAllAnimations() {
    m_animations.clear();
}

} // namespace ui
