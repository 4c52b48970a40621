#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Point.h"
#include "platform/ui/Size.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class View;
class BasicAnimation;

// The drawing attributes of a view that the platform keeps on its layer: corners, border, clipping,
// shadow, and explicit property animations (which change what is shown, never the model value).
class Layer {
public:
    explicit Layer(View& view) : m_view(view) {}
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;
    ~Layer();

    double cornerRadius = 0;
    double borderWidth = 0;
    Color borderColor = Color::black();
    double shadowOpacity = 0;
    double shadowRadius = 3;
    Size shadowOffset{0, -3};
    Color shadowColor = Color::black();

    bool masksToBounds() const { return m_masksToBounds; }
    void setMasksToBounds(bool masks) { m_masksToBounds = masks; }
    // The layer's background is the view's background colour.
    std::optional<Color> backgroundColor() const;
    void setBackgroundColor(std::optional<Color> color);
    // The layer's position is the view's centre.
    Point position() const;

    // Adds an animation under a key, replacing one under the same key. It runs on the run loop's
    // clock and is removed when it ends (unless it is told to stay).
    void addAnimation(const std::shared_ptr<BasicAnimation>& animation, const std::string& key);
    std::shared_ptr<BasicAnimation> animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    void removeAnimation(const std::string& key);
    void removeAllAnimations();

private:
    View& m_view;
    bool m_masksToBounds = false;
    std::map<std::string, std::shared_ptr<BasicAnimation>> m_animations;
};

} // namespace ui
