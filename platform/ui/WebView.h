#pragma once

#include "platform/ui/HtmlDocument.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class WebView;

enum class WebNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

// What a web view asks and tells its owner. should-start is asked for the first load, for every
// redirect and for every link followed; answering no, or stopping the web view while asked, keeps the
// navigation from happening. Every did-start is followed by exactly one did-finish or did-fail.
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

// A web page, headless: it fetches pages (files directly, web addresses through the HTTP client, whose
// redirects it follows itself after asking should-start), keeps the loaded HTML with its title and
// links, and a back list. "tel:", "sms:" and "mailto:" addresses are handed to the system. Painting the
// page belongs to the renderer. Tests tap links through the same should-start path a user's tap takes.
// As in browsers, a page from the web (http or https) leads only to web pages (and the system's
// addresses): a link to a local file or another scheme is refused before it starts, a redirect to one
// fails the load. A local page may lead to other local pages and to the web.
//
// A load that fails (no file, no connection, an HTTP status other than 2xx, a refused redirect) reports
// did-fail and leaves the page shown before it; when no page was shown yet and the page could not be
// fetched, it shows a plain error page ("网页无法打开", the address and a link that loads it again). A new
// navigation stops the load in progress first (did-fail "cancelled"), then starts its own.
class WebView : public View {
public:
    using Link = HtmlDocument::Link;

    static constexpr int kMostRedirects = 10;
    static constexpr const char* kErrorPageTitle = "网页无法打开";
    static constexpr const char* kRetryLinkText = "重新加载";

    explicit WebView(const Rect& frame = {});

    std::string_view className() const override { return "WebView"; }

    std::shared_ptr<WebViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<WebViewDelegate>& delegate) { m_delegate = delegate; }
    const std::shared_ptr<ScrollView>& scrollView() const { return m_scrollView; }

    // Loads an address: http(s), file (a "file://" URL or an absolute path), tel:, or about:blank.
    // An empty address loads nothing.
    void loadRequest(const std::string& url);
    void loadHTMLString(const std::string& html, const std::string& baseURL = {});
    // Ends the load in progress (did-fail "cancelled"); called from should-start, it also keeps the
    // navigation being asked about from starting.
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
    const std::string& title() const { return m_document->title(); }
    const std::vector<Link>& links() const { return m_document->links(); }
    // The loaded page, parsed once for all who read it (the renderer lays out its text).
    const std::shared_ptr<const HtmlDocument>& document() const { return m_document; }
    // The page's pictures that have arrived, by the address the page gives. They are fetched when a
    // page is shown, as its links are followed: a web page's from the web only, a local page's from
    // files or the web. A picture that cannot be had keeps its place, with its alternative text.
    const HtmlDocument::Pictures& pictures() const { return m_pictures; }
    // Answers the page scripts the application asks for ("document.title"); empty otherwise.
    std::string evaluateJavaScript(const std::string& script) const;
    const std::vector<std::string>& backForwardList() const { return m_history; }

    // A user's tap on a link (an address, resolved against the page), and a server redirect of the
    // load in progress (what the HTTP answers do; tests may call it for pages served from files).
    void followLink(const std::string& url);
    void redirect(const std::string& url);
    // Taps the first link of the page whose text (blanks collapsed) or address is `textOrHref`;
    // false when the page has no such link.
    bool tapLink(const std::string& textOrHref);

    // Resolves a link against the current page's address.
    std::string resolve(const std::string& href) const;

private:
    // What a finished load does to the back list.
    struct HistoryStep {
        enum class Kind { Push, MoveTo, Keep } kind = Kind::Push;
        int index = 0;
    };

    bool askShouldStart(const std::string& url, WebNavigationType type);
    void navigate(const std::string& url, WebNavigationType type, HistoryStep step);
    void startLoad(const std::string& url, HistoryStep step);
    void fetch(const std::string& url, int redirects);
    void answerArrived(unsigned generation, int redirects, const std::optional<std::string>& html,
                       const std::string& redirectURL, const std::string& error);
    void followRedirect(const std::string& url, int redirects);
    void finish(const std::string& html);
    void failToFetch(const std::string& error);
    void fail(const std::string& error);
    void show(const std::string& html);
    void loadPictures();
    void pictureArrived(unsigned generation, const std::string& source,
                        const std::optional<std::string>& bytes);

    std::weak_ptr<WebViewDelegate> m_delegate;
    std::shared_ptr<ScrollView> m_scrollView;
    std::string m_url;
    std::string m_pageURL; // the address of the page shown, which its links leave from
    std::string m_html;
    std::shared_ptr<const HtmlDocument> m_document = std::make_shared<const HtmlDocument>();
    HtmlDocument::Pictures m_pictures;
    unsigned m_pictureGeneration = 0; // identifies the page whose pictures are awaited
    std::vector<std::string> m_history;
    int m_historyIndex = -1;
    bool m_loading = false;
    HistoryStep m_pendingStep;
    unsigned m_generation = 0; // identifies the answer awaited; older answers are dropped
    int m_asking = 0;          // depth of should-start questions in progress
    bool m_stoppedWhileAsking = false;
};

} // namespace ui
