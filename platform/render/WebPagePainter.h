#pragma once

#include "platform/render/Canvas.h"

#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"

namespace render {

// Paints a web view's page in its scroll view, at the scroll view's content offset: the text of the
// page laid out simply, links in link colour and underlined; the address while nothing is loaded.
class WebPagePainter {
public:
    static void paint(const ui::WebView& web, const ui::ScrollView& page, Canvas& canvas);
};

} // namespace render
