#pragma once

#include "core/BaseViewController.h"

#include "platform/kits/WebViewProgress.h"
#include "platform/ui/WebView.h"

#include <memory>

// The service agreement: the local page "qvlProtocol.html" of the application's resources in a web
// view, with a thin load-progress bar along the bottom of the navigation bar while it is shown. The
// opener sets the title ("用户协议"). No request goes to the gateway.
class DisclaimerViewController : public BaseViewController,
                                 public ui::WebViewDelegate,
                                 public kits::WebViewProgressDelegate {
public:
    std::string_view className() const override { return "DisclaimerViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // Pops; presented as the root of a navigation controller of its own, closes that presentation.
    void backBtnPressed() override;

    // The proxy's report of the load's progress.
    void webViewProgress(kits::WebViewProgress& progress, double value) override;

    // The address of the agreement page.
    static std::string protocolPageURL();

    std::shared_ptr<ui::WebView> _webView;
    std::shared_ptr<kits::WebViewProgress> _progressProxy;
    std::shared_ptr<kits::WebViewProgressView> _progressView;
};
