#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/WebView.h"

#include <memory>
#include <string>

// The payment page of a registered order. It loads `m_url` (set by the opener) and watches every
// navigation the page starts: each one posts "getHomeData" first; one whose address contains
// "END_URL_FLAG" ends the payment: loading stops, the navigation controller pops to its root and
// "支付成功" shows. Only web addresses (http, https) are loaded. The screen sets no title of its own:
// the bar shows the title its opener gave, or none.
class PayWebViewController : public BaseViewController, public ui::WebViewDelegate {
public:
    static constexpr const char* kEndMarker = "END_URL_FLAG";
    static constexpr double kToastSeconds = 1.0;

    std::string_view className() const override { return "PayWebViewController"; }

    void viewDidLoad() override;
    bool webViewShouldStartLoad(ui::WebView& webView, const std::string& url,
                                ui::WebNavigationType type) override;

    std::string m_url;
    std::shared_ptr<ui::WebView> m_web;

private:
    void endPayment(ui::WebView& webView);
};
