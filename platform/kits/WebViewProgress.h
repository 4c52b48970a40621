#pragma once

#include "platform/ui/WebView.h"

#include <memory>

namespace kits {

class WebViewProgress;

class WebViewProgressDelegate {
public:
    virtual ~WebViewProgressDelegate() = default;
    virtual void webViewProgress(WebViewProgress&, double progress) = 0;
};

// Stands between a web view and its owner: it is the web view's delegate, passes every call on to
// the owner, and reports the load's progress from 0 to 1 (a little at the start, all at the end).
class WebViewProgress : public ui::WebViewDelegate {
public:
    static constexpr double kInitialProgress = 0.1;

    std::shared_ptr<ui::WebViewDelegate> webViewProxyDelegate() const { return m_proxied.lock(); }
    void setWebViewProxyDelegate(const std::shared_ptr<ui::WebViewDelegate>& delegate) {
        m_proxied = delegate;
    }
    std::shared_ptr<WebViewProgressDelegate> progressDelegate() const { return m_progressDelegate.lock(); }
    void setProgressDelegate(const std::shared_ptr<WebViewProgressDelegate>& delegate) {
        m_progressDelegate = delegate;
    }
    double progress() const { return m_progress; }
    void reset() { report(0); }

    bool webViewShouldStartLoad(ui::WebView& view, const std::string& url,
                                ui::WebNavigationType type) override;
    void webViewDidStartLoad(ui::WebView& view) override;
    void webViewDidFinishLoad(ui::WebView& view) override;
    void webViewDidFailLoad(ui::WebView& view, const std::string& error) override;

private:
    void report(double progress);

    std::weak_ptr<ui::WebViewDelegate> m_proxied;
    std::weak_ptr<WebViewProgressDelegate> m_progressDelegate;
    double m_progress = 0;
    int m_loadsInFlight = 0;
};

// The thin load-progress bar: a bar whose filled part follows the progress; it fades once complete.
class WebViewProgressView : public ui::View {
public:
    explicit WebViewProgressView(const ui::Rect& frame = {});

    std::string_view className() const override { return "WebViewProgressView"; }

    double progress() const { return m_progress; }
    void setProgress(double progress, bool animated);
    const std::shared_ptr<ui::View>& progressBarView() const { return m_bar; }

    void layoutSubviews() override;

private:
    std::shared_ptr<ui::View> m_bar;
    double m_progress = 0;
};

} // namespace kits
