#pragma once

#include "core/BaseViewController.h"

#include <memory>
#include <string>

namespace ui {
class WebView;
}

// A news article (or any page an opener routes here) in a web view of its own: no title, no progress.
// `m_htmlString` is the page's address, set before the screen is pushed; only web addresses load.
class NewsDetaileViewController : public BaseViewController {
public:
    std::string_view className() const override { return "NewsDetaileViewController"; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    std::string m_htmlString;
    std::shared_ptr<ui::WebView> m_webView;
};
