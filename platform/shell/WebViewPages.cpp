/*
 * Lays out a web view's document at the width of its scroll view, to measure the page and to find
 * links in it. Measuring and link lookup build their layouts from the same inputs, so a point is
 * tested against the page as it was measured.
 */
#include "platform/shell/WebViewPages.h"

#include "platform/render/WebPageLayout.h"

#include "platform/ui/WebView.h"

#include <cmath>

namespace shell {

double WebViewPages::pageHeight(const ui::WebView& web) {
    double width = web.scrollView()->bounds().width();
    render::WebPageLayout layout(web.document(), width, m_text.get(), web.pictures());
    // Rounded up so that a fraction of a point stays reachable by scrolling: 812.3 becomes 813.
    return std::ceil(layout.height());
}

bool WebViewPages::updateContentSizes(ui::View& root) {
    bool changed = false;
    if (auto* web = dynamic_cast<ui::WebView*>(&root); web && !web->isHidden()) {
        const auto& page = web->scrollView();
        ui::Size size{page->bounds().width(), pageHeight(*web)};
        // An equal size is not set again, so a result of true means that some size really
        // differed.
        if (!(page->contentSize() == size)) {
            page->setContentSize(size);
            changed = true;
        }
    }
    // The recursive call stands left of `||` so that it runs even when `changed` is already true;
    // the other way round, later subviews would be skipped.
    for (const auto& subview : root.subviews())
        changed = updateContentSizes(*subview) || changed;
    return changed;
}

std::optional<std::string> WebViewPages::linkAt(const ui::WebView& web, ui::Point pagePoint) {
    double width = web.scrollView()->bounds().width();
    render::WebPageLayout layout(web.document(), width, m_text.get(), web.pictures());
    return layout.linkAt(pagePoint);
}

} // namespace shell
