#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/WebView.h"

#include <memory>
#include <string>

// One news article of the native news screens in a web page, titled "加载中..." until it has loaded,
// then "新闻". Only web addresses load.
class YTNewsViewController : public BaseViewController, public ui::WebViewDelegate {
public:
    std::string_view className() const override { return "YTNewsViewController"; }

    void viewDidLoad() override;
    void webViewDidFinishLoad(ui::WebView& webView) override;

    std::string webURL;
    std::shared_ptr<ui::WebView> _webView;
};
