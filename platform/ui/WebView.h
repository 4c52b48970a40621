#pragma once

#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class WebView;

enum class WebNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

// What a web view asks and tells its owner. should-start is asked for the first load, for redirects
// and for every link followed; a start is always paired with a finish or a failure.
class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual bool webViewShouldStartLoad(WebView&, const std::string& /*url*/, WebNavigationType) {
        return true;
    }
    virtual void webViewDidStartLoad(WebView&) {}
    virtual void webViewDidFinishLoad(WebView&) {}
    virtual void webViewDidFailLoad(WebView&, const std::string& /*error*/) {}
};

// A web page, headless: it fetches pages (files directly, web addresses through the HTTP client),
// keeps the loaded HTML, its title and links, and a back list. "tel:" addresses are handed to the
// system. Painting the page belongs to the renderer. Tests follow links and redirects through the
// same should-start path a user's tap takes.
class WebView : public View {
public:
    struct Link {
        std::string href;
        std::string text;
    };

    explicit WebView(const Rect& frame = {});

    std::string_view className() const override { return "WebView"; }

    std::shared_ptr<WebViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<WebViewDelegate>& delegate) { m_delegate = delegate; }
    const std::shared_ptr<ScrollView>& scrollView() const { return m_scrollView; }

    // Loads an address: http(s), file (a "file://" URL or an absolute path), tel:, or about:blank.
    void loadRequest(const std::string& url);
    void loadHTMLString(const std::string& html, const std::string& baseURL = {});
    void stopLoading();
    void reload();
    bool canGoBack() const { return m_historyIndex > 0; }
    bool canGoForward() const { return m_historyIndex + 1 < static_cast<int>(m_history.size()); }
    void goBack();
    void goForward();
    bool isLoading() const { return m_loading; }

    // The address of the page shown (or being loaded).
    const std::string& currentURL() const { return m_url; }
    const std::string& html() const { return m_html; }
    std::string title() const;
    std::vector<Link> links() const;
    // Answers the page scripts the application asks for ("document.title"); empty otherwise.
    std::string evaluateJavaScript(const std::string& script) const;
    const std::vector<std::string>& backForwardList() const { return m_history; }

    // A user's tap on a link, and a server redirect of the load in progress.
    void followLink(const std::string& url);
    void redirect(const std::string& url);

    // Resolves a link against the current page's address.
    std::string resolve(const std::string& href) const;

private:
    void navigate(const std::string& url, WebNavigationType type, bool addToHistory);
    void startLoad(const std::string& url, bool addToHistory);
    void finish(unsigned generation, const std::string& url, const std::string& html, bool addToHistory);
    void fail(unsigned generation, const std::string& error);

    std::weak_ptr<WebViewDelegate> m_delegate;
    std::shared_ptr<ScrollView> m_scrollView;
    std::string m_url;
    std::string m_html;
    std::vector<std::string> m_history;
    int m_historyIndex = -1;
    bool m_loading = false;
    unsigned m_generation = 0;
};

} // namespace ui
