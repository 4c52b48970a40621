#pragma once

#include "core/BaseViewController.h"

#include "platform/kits/WebViewProgress.h"
#include "platform/ui/WebView.h"

#include <memory>

class QVNavigationController;

// The help page: the application's local page of frequently asked questions, with a thin load-progress
// bar under the navigation bar. Links open in the same web view, and the back button walks back
// through them before it leaves the screen.
class FAQViewController : public BaseViewController,
                          public ui::WebViewDelegate,
                          public kits::WebViewProgressDelegate {
public:
    static constexpr double kProgressBarHeight = 2;

    std::string_view className() const override { return "FAQViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void initUI();
    void loadURL();
    void webViewProgress(kits::WebViewProgress& progress, double value) override;
    // Back goes back a page while the web view can; then it leaves the screen.
    void backBtnPressed() override;

    std::shared_ptr<ui::WebView> _webView;
    std::shared_ptr<kits::WebViewProgress> _progressProxy;
    std::shared_ptr<kits::WebViewProgressView> _progressView;

private:
    // The tab navigation this screen took the back swipe from, to give it back when leaving.
    std::weak_ptr<QVNavigationController> m_swipeOwner;
};
