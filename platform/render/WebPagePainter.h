#pragma once

#include "platform/render/Canvas.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"

namespace render {

// Paints a web view's page in its scroll view, at the scroll view's content offset: its background, the
// boxes of its styled elements, its text laid out simply in its colours, links underlined unless their style
// says otherwise, its pictures (or a grey place with their alternative text while they load); the address
// while nothing is loaded.
class WebPagePainter {
public:
    static void paint(const ui::WebView& web, const ui::ScrollView& page, Canvas& canvas);

private:
    static void paintBox(const ui::HtmlDocument::Box& box, const ui::Rect& frame, Canvas& canvas);
};

} // namespace render
