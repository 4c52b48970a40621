#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {

class Button;
class View;

// An item of a navigation bar or toolbar: a titled or image button, a custom view, or a space.
class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
public:
    enum class Style { Plain, Done };
    enum class Kind { Button, CustomView, FlexibleSpace, FixedSpace };
    using Action = std::function<void()>;

    static std::shared_ptr<BarButtonItem> withTitle(std::string title, Style style, Action action);
    static std::shared_ptr<BarButtonItem> withImage(std::shared_ptr<const Image> image, Style style,
                                                    Action action);
    static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);
    static std::shared_ptr<BarButtonItem> flexibleSpace();
    static std::shared_ptr<BarButtonItem> fixedSpace(double width);

    BarButtonItem() = default;

    Kind kind() const { return m_kind; }
    const std::string& title() const { return m_title; }
    void setTitle(std::string title);
    Style style() const { return m_style; }
    const std::shared_ptr<const Image>& image() const { return m_image; }
    const std::shared_ptr<View>& customView() const { return m_customView; }
    double width() const { return m_width; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    std::optional<Color> tintColor;
    int tag = 0;

    void setAction(Action action) { m_action = std::move(action); }
    // What a tap on the item does.
    void trigger();
    // The view a bar shows for the item: the custom view, or a button made once for it.
    std::shared_ptr<View> barView();

private:
    Kind m_kind = Kind::Button;
    std::string m_title;
    Style m_style = Style::Plain;
    std::shared_ptr<const Image> m_image;
    std::shared_ptr<View> m_customView;
    std::shared_ptr<Button> m_button;
    double m_width = 0;
    bool m_enabled = true;
    Action m_action;
};

} // namespace ui
