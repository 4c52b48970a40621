#pragma once

#include "platform/render/TextContext.h"

#include <optional>
#include <string>

namespace ui {
class View;
class WebView;
struct Point;
} // namespace ui

namespace shell {

// What the desktop window does as a web engine would: it lays out the pages of the window's web views
// as the renderer draws them, so that their scroll views can scroll the whole page and a click finds
// the link drawn under it.
class WebViewPages {
public:
    // Gives every web view under `root` a scroll content size of its page's height. True when any changed.
    bool updateContentSizes(ui::View& root);
    // The link at a point of a web view's page (in its scroll view's content coordinates).
    std::optional<std::string> linkAt(const ui::WebView& web, ui::Point pagePoint);

private:
    double pageHeight(const ui::WebView& web);

    render::TextContext m_text;
};

} // namespace shell
