#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <map>
#include <optional>

namespace ui {

enum class ButtonType { Custom, System };

// A control with a title, an image and a background image per state. A state without its own value
// shows the normal one. The title label and image view are subviews kept up to date with the state.
class Button : public Control {
public:
    explicit Button(ButtonType type = ButtonType::Custom, const Rect& frame = {});

    std::string_view className() const override { return "Button"; }
    ButtonType buttonType() const { return m_type; }

    void setTitle(std::optional<std::string> title, ControlState state = ControlState::Normal);
    std::optional<std::string> title(ControlState state) const;
    void setTitleColor(std::optional<Color> color, ControlState state = ControlState::Normal);
    std::optional<Color> titleColor(ControlState state) const;
    void setImage(std::shared_ptr<const Image> image, ControlState state = ControlState::Normal);
    std::shared_ptr<const Image> image(ControlState state) const;
    void setBackgroundImage(std::shared_ptr<const Image> image, ControlState state = ControlState::Normal);
    std::shared_ptr<const Image> backgroundImage(ControlState state) const;

    // What the button shows in its current state.
    std::optional<std::string> currentTitle() const;
    Color currentTitleColor() const;
    std::shared_ptr<const Image> currentImage() const;
    std::shared_ptr<const Image> currentBackgroundImage() const;

    const std::shared_ptr<Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<ImageView>& imageView() const { return m_imageView; }

    EdgeInsets contentEdgeInsets;
    EdgeInsets titleEdgeInsets;
    EdgeInsets imageEdgeInsets;

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;

protected:
    void stateDidChange() override;

private:
    template <class T>
    static std::optional<T> lookup(const std::map<ControlState, T>& table, ControlState state);
    void updateContent();

    ButtonType m_type;
    std::map<ControlState, std::string> m_titles;
    std::map<ControlState, Color> m_titleColors;
    std::map<ControlState, std::shared_ptr<const Image>> m_images;
    std::map<ControlState, std::shared_ptr<const Image>> m_backgroundImages;
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<ImageView> m_imageView;
};

} // namespace ui
