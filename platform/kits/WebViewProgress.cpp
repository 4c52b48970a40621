/*
 * Turns a web view's load callbacks into a progress value and draws that value as a bar. The proxy
 * counts loads in flight: the first start reports 0.1 and the last finish or failure reports 1,
 * with the owner's own delegate called in between. The bar takes its width from the value at
 * layout time and hides itself after completion.
 */
#include "platform/kits/WebViewProgress.h"

#include "platform/ui/Animation.h"

#include <algorithm>

namespace kits {

void WebViewProgress::report(double progress) {
    // The value is stored before the delegate is told, so progress() read inside the callback
    // agrees with the argument.
    m_progress = progress;
    if (auto d = progressDelegate()) d->webViewProgress(*this, progress);
}

bool WebViewProgress::webViewShouldStartLoad(ui::WebView& view, const std::string& url,
                                             ui::WebNavigationType type) {
    auto owner = webViewProxyDelegate();
    // With no owner set, or one already destroyed, every load is allowed.
    return !owner || owner->webViewShouldStartLoad(view, url, type);
}

void WebViewProgress::webViewDidStartLoad(ui::WebView& view) {
    // Overlapping loads, such as frames in a page, raise the count without sending the progress
    // back to 0.1.
    if (m_loadsInFlight++ == 0) report(kInitialProgress);
    if (auto owner = webViewProxyDelegate()) owner->webViewDidStartLoad(view);
}

void WebViewProgress::webViewDidFinishLoad(ui::WebView& view) {
    // Stopping at zero keeps an end without a matching start from making the count negative, which
    // would spoil the test for the next first load.
    m_loadsInFlight = std::max(0, m_loadsInFlight - 1);
    if (auto owner = webViewProxyDelegate()) owner->webViewDidFinishLoad(view);
    // The count is read after the owner's callback, so a load that starts inside it holds back the
    // report of 1.
    if (m_loadsInFlight == 0) report(1.0);
}

void WebViewProgress::webViewDidFailLoad(ui::WebView& view, const std::string& error) {
    m_loadsInFlight = std::max(0, m_loadsInFlight - 1);
    if (auto owner = webViewProxyDelegate()) owner->webViewDidFailLoad(view, error);
    if (m_loadsInFlight == 0) report(1.0);
}

WebViewProgressView::WebViewProgressView(const ui::Rect& frame) : ui::View(frame) {
    setUserInteractionEnabled(false);
    setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleTopMargin);
    m_bar = ui::make<ui::View>(ui::Rect{0, 0, 0, frame.height()});
    m_bar->setBackgroundColor(ui::Color::rgb(22, 126, 251));
    addSubview(m_bar);
}

void WebViewProgressView::setProgress(double progress, bool animated) {
    m_progress = std::clamp(progress, 0.0, 1.0);
    // An earlier completion may have left the bar invisible.
    setAlpha(1);
    setNeedsLayout();
    if (m_progress >= 1.0) {
        std::weak_ptr<ui::View> weak = self();
        ui::Animation::animate(
            animated ? 0.27 : 0, 0.1, [] {},
            [weak](bool) {
                auto me = std::static_pointer_cast<WebViewProgressView>(weak.lock());
                // A new load may have lowered the progress before this runs; the bar then has to
                // stay visible.
                if (me && me->m_progress >= 1.0) me->setAlpha(0);
            });
    }
}

void WebViewProgressView::layoutSubviews() {
    m_bar->setFrame({0, 0, bounds().width() * m_progress, bounds().height()});
}

} // namespace kits
