#pragma once

#include "platform/render/KeyboardLayout.h"

#include "platform/ui/Point.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class ScrollView;
class View;
class WebView;
class Window;
} // namespace ui

namespace shell {

class WebViewPages;

// Turns a desktop's input into the phone's: a mouse press, drag and release become one finger's
// touches (taps, scrolling and paging, pans, the gesture pattern, pull to refresh); a click on the
// keyboard stand-in types its key; a click on a web page's link follows it through the web view's
// delegate; the wheel scrolls the scroll view under the pointer as a short drag would; typed and
// composed text, return and backspace go to the first responder. Positions are in window points.
class InputRouter {
public:
    enum class Key { Return, Backspace };

    explicit InputRouter(WebViewPages& pages) : m_pages(pages) {}

    void pointerDown(ui::Window& window, ui::Point point, double time);
    void pointerMoved(ui::Window& window, ui::Point point, double time);
    void pointerUp(ui::Window& window, ui::Point point, double time);
    // Scrolls by a distance in points (positive: the content moves right or down, as a finger would move it).
    void wheel(ui::Window& window, ui::Point point, double dx, double dy);
    // Text the input method has committed (or a typed character).
    void text(ui::Window& window, const std::string& text);
    // Text the input method is still composing (empty when the composition is abandoned).
    void composition(ui::Window& window, const std::string& text);
    void key(ui::Window& window, Key key);
    void paste(ui::Window& window, const std::string& text);
    // The desktop's way back (Escape, Alt+Left): a tap on the front navigation bar's back button, when
    // there is one and nothing lies over it.
    void goBack(ui::Window& window, double time);

    bool isTouching() const { return m_touching; }

    // A press that moves less than this is a tap.
    static constexpr double kTapSlop = 8;

private:
    struct Link {
        std::weak_ptr<ui::WebView> web;
        std::string href;
    };

    void type(ui::Window& window, const render::KeyboardLayout::Key& key);
    std::optional<Link> linkUnder(ui::Window& window, ui::Point point);
    static ui::ScrollView* scrollViewUnder(ui::Window& window, ui::Point point, bool vertical);

    WebViewPages& m_pages;
    bool m_touching = false;
    bool m_moved = false;
    ui::Point m_downAt;
    std::optional<render::KeyboardLayout::Key> m_keyPress;
};

} // namespace shell
