/*
 * Loads pages from the web, from files or from a string, and keeps the back list and the pictures
 * of the page shown. A navigation asks the delegate, starts the load and fetches; the answer then
 * leads to a redirect, a finished page or a failure. Each fetch, finish and failure raises a
 * generation number, so an answer to an older fetch is recognised and dropped. The delegate may
 * stop or replace a load from inside its callbacks, so state is settled before it is called and
 * checked again afterwards where work remains. The back list changes only when a page finishes.
 */
#include "platform/ui/WebView.h"

#include "platform/ui/Application.h"
#include "platform/ui/Image.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/HtmlText.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"

#include <fstream>
#include <sstream>

namespace ui {

namespace {

// The page shown in place of one that could not be loaded: what happened, the address, and a link
// that tries again.
std::string errorPage(const std::string& url) {
    // Escaped because the address is placed both in the text and inside the quoted href.
    std::string address = foundation::escapeHtml(url);
    return "<html><head><title>" + std::string(WebView::kErrorPageTitle) + "</title></head><body><h1>" +
           WebView::kErrorPageTitle + "</h1><p>" + address + "</p><p><a href=\"" + address + "\">" +
           WebView::kRetryLinkText + "</a></p></body></html>";
}

bool startsWith(const std::string& text, const std::string& head) {
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(head, 0) == 0;
}

bool isWebAddress(const std::string& url) {
    return startsWith(url, "http://") || startsWith(url, "https://");
}

bool isSystemAddress(const std::string& url) {
    return startsWith(url, "tel:") || startsWith(url, "mailto:") || startsWith(url, "sms:");
}

// As browsers do, a page from the web may lead only to other web pages (links and redirects), so it
// cannot open local files; a local page may lead to other local pages and to the web.
bool mayLeadTo(const std::string& from, const std::string& to) {
    return !isWebAddress(from) || isWebAddress(to);
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // No value means the file could not be opened; an empty file still counts as a page.
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The file a file address names: scheme, query and fragment taken off.
std::string filePathOf(const std::string& url) {
    std::string path = startsWith(url, "file://") ? url.substr(7) : url;
    // With no query or fragment the search gives npos and the whole path stays;
    // "/docs/a.html?x=1#top" becomes "/docs/a.html".
    return path.substr(0, path.find_first_of("?#"));
}

} // namespace

WebView::WebView(const Rect& frame) : View(frame) {
    m_scrollView = make<ScrollView>(bounds());
    m_scrollView->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    m_scrollView->alwaysBounceVertical = true;
    addSubview(m_scrollView);
}

void WebView::loadRequest(const std::string& url) {
    if (url.empty()) return;
    navigate(url, WebNavigationType::Other, {});
}

void WebView::followLink(const std::string& url) {
    navigate(resolve(url), WebNavigationType::LinkClicked, {});
}

bool WebView::tapLink(const std::string& textOrHref) {
    for (const Link& link : links()) {
        // A link matches by its text, its href as written or its full address, and the first match
        // wins.
        if (link.text == textOrHref || link.href == textOrHref || resolve(link.href) == textOrHref) {
            followLink(link.href);
            return true;
        }
    }
    return false;
}

void WebView::reload() {
    // Keep makes the reloaded page overwrite its own entry in the back list instead of adding one.
    if (!m_url.empty()) navigate(m_url, WebNavigationType::Reload, {HistoryStep::Kind::Keep});
}

void WebView::goBack() {
    // The target index only travels with the load; finish() applies it, so a failed step back
    // leaves the position as it was.
    if (canGoBack())
        navigate(m_history[static_cast<std::size_t>(m_historyIndex) - 1], WebNavigationType::BackForward,
                 {HistoryStep::Kind::MoveTo, m_historyIndex - 1});
}

void WebView::goForward() {
    if (canGoForward())
        navigate(m_history[static_cast<std::size_t>(m_historyIndex) + 1], WebNavigationType::BackForward,
                 {HistoryStep::Kind::MoveTo, m_historyIndex + 1});
}

// Asks the delegate; a stop while it decides counts as a refusal.
bool WebView::askShouldStart(const std::string& url, WebNavigationType type) {
    auto d = delegate();
    if (!d) return true;
    // The delegate may start another navigation while it decides, so questions can nest. The flag
    // is cleared only at the outermost one: a stop during an inner question refuses the outer one
    // too.
    if (m_asking++ == 0) m_stoppedWhileAsking = false;
    bool allowed = d->webViewShouldStartLoad(*this, url, type);
    bool stopped = m_stoppedWhileAsking;
    if (--m_asking == 0) m_stoppedWhileAsking = false;
    return allowed && !stopped;
}

void WebView::navigate(const std::string& url, WebNavigationType type, HistoryStep step) {
    // Delegate code may drop the last outside reference to this view, so one is held until the
    // method ends.
    std::shared_ptr<View> keep = self();
    if (!askShouldStart(url, type)) return;
    // Handled before startLoad, so the page shown, its address and the back list stay untouched.
    if (isSystemAddress(url)) {
        Application::shared().openURL(url); // the system offers the call
        return;
    }
    // Only followed links are held to this rule; loadRequest() may go from a web page to a file.
    // The test uses the page shown, since m_url may already name a load under way.
    if (type == WebNavigationType::LinkClicked && !mayLeadTo(m_pageURL, url)) {
        foundation::Log::write("WebView: a web page may not open " + url);
        return;
    }
    startLoad(url, step);
}

void WebView::startLoad(const std::string& url, HistoryStep step) {
    // The old load ends first, and its delegate hears "cancelled" before the new one is announced.
    // Doing this later would cancel the new load instead.
    if (m_loading) stopLoading();
    m_loading = true;
    m_url = url;
    m_pendingStep = step;
    if (auto d = delegate()) d->webViewDidStartLoad(*this);
    if (m_loading && m_url == url) fetch(url, 0); // the delegate may have stopped or replaced the load
}

// Fetches one address for the load in progress; its answer arrives on the run loop.
void WebView::fetch(const std::string& url, int redirects) {
    // Taking a new number makes answers to earlier fetches stale, including those of the previous
    // hop in a redirect chain.
    unsigned generation = ++m_generation;
    auto loop = foundation::Environment::current().runLoop;
    // Held weakly so that a slow request does not keep a discarded view alive.
    std::weak_ptr<View> weak = self();
    auto deliver = [weak, generation, redirects](const std::optional<std::string>& html,
                                                 const std::string& redirectURL, const std::string& error) {
        if (auto me = std::static_pointer_cast<WebView>(weak.lock()))
            me->answerArrived(generation, redirects, html, redirectURL, error);
    };
    if (isWebAddress(url)) {
        auto client = foundation::Environment::current().httpClient;
        if (!client) {
            // Posted, so the failure reaches the delegate after the call that began the load has
            // returned.
            if (loop) loop->post([deliver] { deliver(std::nullopt, {}, "no network"); });
            return;
        }
        client->get(
            url,
            [deliver](const net::HttpResult& result) {
                // The client is told to report redirects, not follow them, so that every hop
                // passes the checks in followRedirect().
                if (result.isRedirect())
                    deliver(std::nullopt, result.redirectURL, {});
                else if (result.succeeded())
                    deliver(result.body, {}, {});
                else
                    deliver(std::nullopt, {},
                            result.transportFailed() ? result.error
                                                     : "HTTP " + std::to_string(result.status));
            },
            net::HttpClient::Redirects::Report);
        return;
    }
    // The blank page is an empty string, not a missing one, so it finishes as a normal load.
    std::optional<std::string> html =
        url == "about:blank" ? std::optional<std::string>("") : readFile(filePathOf(url));
    std::string error = html ? "" : "file not found: " + filePathOf(url);
    if (loop)
        loop->post([deliver, html, error] { deliver(html, {}, error); });
    else
        deliver(html, {}, error);
}

void WebView::answerArrived(unsigned generation, int redirects, const std::optional<std::string>& html,
                            const std::string& redirectURL, const std::string& error) {
    if (generation != m_generation || !m_loading) return; // stopped or replaced meanwhile
    std::shared_ptr<View> keep = self();
    if (!redirectURL.empty())
        followRedirect(redirectURL, redirects + 1);
    else if (html)
        finish(*html);
    else
        failToFetch(error);
}

void WebView::redirect(const std::string& url) {
    // Counting starts again at 1 here, and the address is resolved against the load in progress.
    if (m_loading) followRedirect(resolve(url), 1);
}

// The load in progress moves on to another address, if the delegate agrees; otherwise it fails.
void WebView::followRedirect(const std::string& url, int redirects) {
    std::shared_ptr<View> keep = self();
    // The first hop counts as 1, so exactly kMostRedirects hops are allowed and the next one
    // fails.
    if (redirects > kMostRedirects) {
        fail("too many redirects");
        return;
    }
    // Remembered before asking: if the delegate starts another load, m_loading is true again and
    // only the number shows that this one was replaced.
    unsigned generation = m_generation;
    bool allowed = askShouldStart(url, WebNavigationType::Other);
    if (!m_loading || generation != m_generation) return; // stopped or replaced while asked
    if (!allowed) {
        fail("frame load interrupted");
        return;
    }
    // System addresses and about: pages are not accepted as redirect targets, unlike in
    // navigate().
    if (!(isWebAddress(url) || startsWith(url, "file:") || startsWith(url, "/"))) {
        fail("unsupported redirect: " + url);
        return;
    }
    // m_url still names the redirecting address here; it must not change until all the checks have
    // passed.
    if (!mayLeadTo(m_url, url)) {
        fail("a web page may not redirect to " + url);
        return;
    }
    if (startsWith(m_url, "https://") && !startsWith(url, "https://")) {
        fail("a secure page may not redirect to " + url);
        return;
    }
    // From here relative links resolve against the new address, and the back list will record it
    // in place of the one first asked for.
    m_url = url;
    fetch(url, redirects);
}

void WebView::finish(const std::string& html) {
    m_loading = false;
    ++m_generation;
    // Set before show(), because loading the pictures depends on whether the page is from the web.
    m_pageURL = m_url;
    show(html);
    switch (m_pendingStep.kind) {
    case HistoryStep::Kind::Push:
        // Entries ahead of the current one are dropped: with a, b, c and index 1, pushing d leaves
        // a, b, d and index 2. An empty list has index -1, so the resize is to 0.
        m_history.resize(static_cast<std::size_t>(m_historyIndex) + 1);
        m_history.push_back(m_url);
        m_historyIndex = static_cast<int>(m_history.size()) - 1;
        break;
    case HistoryStep::Kind::MoveTo:
        m_historyIndex = m_pendingStep.index;
        // Written again because a redirect may have led to a different address than the entry
        // held.
        m_history[static_cast<std::size_t>(m_historyIndex)] = m_url;
        break;
    case HistoryStep::Kind::Keep:
        // With no entry yet there is nothing to overwrite, so the page stays out of the back list.
        if (m_historyIndex >= 0) m_history[static_cast<std::size_t>(m_historyIndex)] = m_url;
        break;
    }
    std::shared_ptr<View> keep = self();
    // Called last, so a delegate that asks about the back list or starts a new load finds this one
    // complete.
    if (auto d = delegate()) d->webViewDidFinishLoad(*this);
}

// The page could not be had (no file, no connection, an HTTP error): with nothing shown yet, a plain
// error page with a way to try again takes the place of an empty view.
void WebView::failToFetch(const std::string& error) {
    // The error page gets no entry in the back list. As the list is empty, fail() leaves m_url
    // alone and reload() tries the same address again.
    if (m_historyIndex < 0 && !m_url.empty()) {
        m_pageURL = m_url;
        show(errorPage(m_url));
    }
    fail(error);
}

void WebView::fail(const std::string& error) {
    // The load is closed before the delegate hears of it, so it may start another from the
    // callback. The pending history step is not applied.
    m_loading = false;
    ++m_generation;
    // The page shown stays: its address is the one of the back list's current entry.
    if (m_historyIndex >= 0) m_url = m_history[static_cast<std::size_t>(m_historyIndex)];
    std::shared_ptr<View> keep = self();
    if (auto d = delegate()) d->webViewDidFailLoad(*this, error);
}

// Makes a page the one shown, and fetches its pictures.
void WebView::show(const std::string& html) {
    m_html = html;
    m_document = std::make_shared<const HtmlDocument>(html);
    loadPictures();
}

void WebView::loadPictures() {
    // Raising the number before clearing keeps late pictures of the previous page out of the new
    // page's map.
    unsigned generation = ++m_pictureGeneration;
    m_pictures.clear();
    auto loop = foundation::Environment::current().runLoop;
    std::weak_ptr<View> weak = self();
    for (const std::string& source : m_document->pictureSources()) {
        auto deliver = [weak, generation, source](const std::optional<std::string>& bytes) {
            if (auto me = std::static_pointer_cast<WebView>(weak.lock()))
                me->pictureArrived(generation, source, bytes);
        };
        // The resolved address is used for fetching only; the picture is stored under the source
        // as the page wrote it.
        std::string url = resolve(source);
        if (isWebAddress(url)) {
            if (auto client = foundation::Environment::current().httpClient)
                client->get(url, [deliver](const net::HttpResult& result) {
                    deliver(result.succeeded() ? std::optional<std::string>(result.body) : std::nullopt);
                });
        } else if (!isWebAddress(m_pageURL) && (startsWith(url, "file:") || startsWith(url, "/"))) {
            std::optional<std::string> bytes = readFile(filePathOf(url));
            if (loop)
                loop->post([deliver, bytes] { deliver(bytes); });
            else
                deliver(bytes);
        }
    }
}

void WebView::pictureArrived(unsigned generation, const std::string& source,
                             const std::optional<std::string>& bytes) {
    if (generation != m_pictureGeneration || !bytes) return; // another page is shown by now
    // Kept encoded: the renderer decodes a picture while it is on screen.
    if (auto picture = Image::fromEncoded(*bytes)) m_pictures[source] = std::move(picture);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    if (m_loading) stopLoading();
    m_loading = true;
    m_url = baseURL.empty() ? "about:blank" : baseURL;
    // The delegate is not asked for permission here, only told of the start, and the page finishes
    // within this call.
    m_pendingStep = {HistoryStep::Kind::Keep};
    std::shared_ptr<View> keep = self();
    if (auto d = delegate()) d->webViewDidStartLoad(*this);
    if (m_loading) finish(html);
}

void WebView::stopLoading() {
    // Recorded even when nothing is loading, because navigate() asks the delegate before the load
    // begins.
    if (m_asking > 0) m_stoppedWhileAsking = true;
    if (!m_loading) return;
    fail("cancelled");
}

std::string WebView::evaluateJavaScript(const std::string& script) const {
    // No script is run: these few expressions are recognised by their exact text, and anything
    // else gives an empty string.
    if (script == "document.title") return title();
    if (script == "document.location.href" || script == "window.location.href") return m_url;
    return {};
}

std::string WebView::resolve(const std::string& href) const {
    if (href.find("://") != std::string::npos || startsWith(href, "tel:") || startsWith(href, "about:") ||
        startsWith(href, "mailto:") || startsWith(href, "sms:"))
        return href;
    std::string base = m_url;
    // A fragment replaces the old one: "a.html#top" with "#end" gives "a.html#end".
    if (startsWith(href, "#")) return base.substr(0, base.find('#')) + href;
    if (startsWith(href, "/")) {
        auto scheme = base.find("://");
        if (scheme == std::string::npos || startsWith(base, "file://"))
            return startsWith(base, "file://") ? "file://" + href : href;
        // Starting 3 past the scheme skips the "://", so the slash found is the one ending the
        // host. Without such a slash the whole base is kept.
        auto hostEnd = base.find('/', scheme + 3);
        return base.substr(0, hostEnd) + href;
    }
    // The query goes first, since a slash inside it would be taken for the end of the folder:
    // "docs/a.html?p=x/y" with "b.html" gives "docs/b.html".
    auto query = base.find_first_of("?#");
    if (query != std::string::npos) base.resize(query);
    auto slash = base.find_last_of('/');
    return slash == std::string::npos ? href : base.substr(0, slash + 1) + href;
}

} // namespace ui
