#include "platform/ui/Layer.h"

#include "platform/ui/BasicAnimation.h"
#include "platform/ui/View.h"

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

void Layer::addAnimation(std::shared_ptr<BasicAnimation> animation, const std::string& key) {
    if (!animation) return;
    m_animations[key] = std::move(animation);
}

std::shared_ptr<BasicAnimation> Layer::animationForKey(const std::string& key) const {
    auto it = m_animations.find(key);
    return it == m_animations.end() ? nullptr : it->second;
}

std::vector<std::string> Layer::animationKeys() const {
    std::vector<std::string> keys;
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
