#include "platform/ui/WebView.h"

#include "platform/ui/Application.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"

#include <fstream>
#include <regex>
#include <sstream>

namespace ui {

namespace {

bool startsWith(const std::string& text, const std::string& head) {
    return text.rfind(head, 0) == 0;
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string filePathOf(const std::string& url) {
    return startsWith(url, "file://") ? url.substr(7) : url;
}

std::string stripTags(const std::string& html) {
    static const std::regex tag("<[^>]*>");
    std::string text = std::regex_replace(html, tag, "");
    auto first = text.find_first_not_of(" \t\r\n");
    auto last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

} // namespace

WebView::WebView(const Rect& frame) : View(frame) {
    m_scrollView = make<ScrollView>(bounds());
    m_scrollView->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    m_scrollView->alwaysBounceVertical = true;
    addSubview(m_scrollView);
}

void WebView::loadRequest(const std::string& url) {
    navigate(url, WebNavigationType::Other, true);
}

void WebView::followLink(const std::string& url) {
    navigate(resolve(url), WebNavigationType::LinkClicked, true);
}

void WebView::redirect(const std::string& url) {
    std::shared_ptr<View> keep = self();
    if (auto d = delegate(); d && !d->webViewShouldStartLoad(*this, url, WebNavigationType::Other)) return;
    m_url = url;
}

void WebView::reload() {
    if (!m_url.empty()) navigate(m_url, WebNavigationType::Reload, false);
}

void WebView::goBack() {
    if (!canGoBack()) return;
    --m_historyIndex;
    navigate(m_history[static_cast<std::size_t>(m_historyIndex)], WebNavigationType::BackForward, false);
}

void WebView::goForward() {
    if (!canGoForward()) return;
    ++m_historyIndex;
    navigate(m_history[static_cast<std::size_t>(m_historyIndex)], WebNavigationType::BackForward, false);
}

void WebView::navigate(const std::string& url, WebNavigationType type, bool addToHistory) {
    std::shared_ptr<View> keep = self();
    if (auto d = delegate(); d && !d->webViewShouldStartLoad(*this, url, type)) return;
    if (startsWith(url, "tel:") || startsWith(url, "mailto:") || startsWith(url, "sms:")) {
        Application::shared().openURL(url); // the system offers the call
        return;
    }
    startLoad(url, addToHistory);
}

void WebView::startLoad(const std::string& url, bool addToHistory) {
    if (m_loading) stopLoading();
    unsigned generation = ++m_generation;
    m_loading = true;
    m_url = url;
    if (auto d = delegate()) d->webViewDidStartLoad(*this);
    auto loop = foundation::Environment::current().runLoop;
    std::weak_ptr<View> weak = self();
    auto deliver = [weak, generation, addToHistory](const std::optional<std::string>& html,
                                                    const std::string& url, const std::string& error) {
        auto me = std::static_pointer_cast<WebView>(weak.lock());
        if (!me) return;
        if (html)
            me->finish(generation, url, *html, addToHistory);
        else
            me->fail(generation, error);
    };
    if (startsWith(url, "http://") || startsWith(url, "https://")) {
        auto client = foundation::Environment::current().httpClient;
        if (!client) {
            if (loop) loop->post([deliver, url] { deliver(std::nullopt, url, "no network"); });
            return;
        }
        client->get(url, [deliver, url](const net::HttpResult& result) {
            if (result.succeeded())
                deliver(result.body, url, "");
            else
                deliver(std::nullopt, url,
                        result.transportFailed() ? result.error : "HTTP " + std::to_string(result.status));
        });
        return;
    }
    std::optional<std::string> html =
        url == "about:blank" ? std::optional<std::string>("") : readFile(filePathOf(url));
    std::string error = html ? "" : "file not found: " + filePathOf(url);
    if (loop)
        loop->post([deliver, html, url, error] { deliver(html, url, error); });
    else
        deliver(html, url, error);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    if (m_loading) stopLoading();
    unsigned generation = ++m_generation;
    m_loading = true;
    m_url = baseURL.empty() ? "about:blank" : baseURL;
    if (auto d = delegate()) d->webViewDidStartLoad(*this);
    finish(generation, m_url, html, false);
}

void WebView::finish(unsigned generation, const std::string& url, const std::string& html,
                     bool addToHistory) {
    if (generation != m_generation || !m_loading) return;
    m_loading = false;
    m_html = html;
    m_url = url;
    if (addToHistory) {
        m_history.resize(static_cast<std::size_t>(m_historyIndex) + 1);
        m_history.push_back(url);
        m_historyIndex = static_cast<int>(m_history.size()) - 1;
    }
    std::shared_ptr<View> keep = self();
    if (auto d = delegate()) d->webViewDidFinishLoad(*this);
}

void WebView::fail(unsigned generation, const std::string& error) {
    if (generation != m_generation || !m_loading) return;
    m_loading = false;
    std::shared_ptr<View> keep = self();
    if (auto d = delegate()) d->webViewDidFailLoad(*this, error);
}

void WebView::stopLoading() {
    if (!m_loading) return;
    ++m_generation; // the answer of the stopped load is dropped
    m_loading = false;
    std::shared_ptr<View> keep = self();
    if (auto d = delegate()) d->webViewDidFailLoad(*this, "cancelled");
}

std::string WebView::title() const {
    static const std::regex pattern("<title[^>]*>([\\s\\S]*?)</title>", std::regex::icase);
    std::smatch match;
    if (std::regex_search(m_html, match, pattern)) return stripTags(match[1].str());
    return {};
}

std::vector<WebView::Link> WebView::links() const {
    static const std::regex pattern("<a\\s[^>]*href\\s*=\\s*[\"']([^\"']*)[\"'][^>]*>([\\s\\S]*?)</a>",
                                    std::regex::icase);
    std::vector<Link> found;
    for (auto it = std::sregex_iterator(m_html.begin(), m_html.end(), pattern); it != std::sregex_iterator();
         ++it)
        found.push_back({(*it)[1].str(), stripTags((*it)[2].str())});
    return found;
}

std::string WebView::evaluateJavaScript(const std::string& script) const {
    if (script == "document.title") return title();
    if (script == "document.location.href" || script == "window.location.href") return m_url;
    return {};
}

std::string WebView::resolve(const std::string& href) const {
    if (href.find("://") != std::string::npos || startsWith(href, "tel:") || startsWith(href, "about:") ||
        startsWith(href, "mailto:"))
        return href;
    std::string base = m_url;
    if (startsWith(href, "/")) {
        auto scheme = base.find("://");
        if (scheme == std::string::npos || startsWith(base, "file://"))
            return startsWith(base, "file://") ? "file://" + href : href;
        auto hostEnd = base.find('/', scheme + 3);
        return base.substr(0, hostEnd) + href;
    }
    auto query = base.find_first_of("?#");
    if (query != std::string::npos) base.resize(query);
    auto slash = base.find_last_of('/');
    return slash == std::string::npos ? href : base.substr(0, slash + 1) + href;
}

} // namespace ui
