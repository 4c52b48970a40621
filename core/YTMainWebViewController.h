#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/WebView.h"

#include <memory>
#include <string>

// A web page in a screen: titled "加载中..." until the page has loaded, then `titleStr`.
// `webURL` is a web address, or the path of a page among the application's resources (a text that
// begins with "/"), set before the screen is pushed.
class YTMainWebViewController : public BaseViewController, public ui::WebViewDelegate {
public:
    std::string_view className() const override { return "YTMainWebViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void webViewDidFinishLoad(ui::WebView& webView) override;

    std::string webURL;
    std::string titleStr;
    std::shared_ptr<ui::WebView> _webView;
};
