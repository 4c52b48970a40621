/*
 * Loads local pages in a web view and checks the calls its delegate gets, the progress reported by
 * the proxy, and the bar that draws progress. In the first test the web view talks to the proxy,
 * which passes the calls on to the owner and sends it progress as well, so one object logs both.
 * Loads finish on the run loop: a test starts one, runs the pending work and then compares the
 * log.
 */
#include "KitFixtures.h"

#include "platform/kits/WebViewProgress.h"

#include "platform/ui/Application.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace kits;

namespace {

class PageOwner : public ui::WebViewDelegate, public WebViewProgressDelegate {
public:
    std::vector<std::string> calls;
    std::vector<double> progress;
    // Addresses containing this text are refused; while it is empty, nothing is.
    std::string refuse;
    bool webViewShouldStartLoad(ui::WebView&, const std::string& url, ui::WebNavigationType type) override {
        // Logged before the answer is worked out, so refused addresses show up in the log too.
        calls.push_back(std::string(type == ui::WebNavigationType::LinkClicked ? "link " : "start? ") + url);
        return refuse.empty() || url.find(refuse) == std::string::npos;
    }
    void webViewDidStartLoad(ui::WebView&) override { calls.push_back("didStart"); }
    void webViewDidFinishLoad(ui::WebView& view) override { calls.push_back("didFinish " + view.title()); }
    void webViewDidFailLoad(ui::WebView&, const std::string& error) override {
        calls.push_back("didFail " + error);
    }
    void webViewProgress(WebViewProgress&, double p) override { progress.push_back(p); }
};

} // namespace

TEST(WebView, LocalPagesLoadThroughTheProxyWithLinksAndABackList) {
    kittest::Stage s;
    // The stream is a temporary that closes at the end of the statement, so the page is fully on
    // disk before it is loaded.
    std::ofstream(s.folder / "qvlFAQ.html")
        << "<html><head><title>常见问题</title></head><body>"
           "<a href=\"answer.html\">如何开户</a><a href='tel:4008'>客服</a></body></html>";
    std::ofstream(s.folder / "answer.html") << "<title>开户</title><p>...</p>";
    auto web = ui::make<ui::WebView>(ui::Rect{0, 0, 375, 603});
    auto owner = std::make_shared<PageOwner>();
    auto proxy = std::make_shared<WebViewProgress>();
    proxy->setWebViewProxyDelegate(owner);
    proxy->setProgressDelegate(owner);
    web->setDelegate(proxy);
    std::string page = (s.folder / "qvlFAQ.html").string();
    web->loadRequest(page);
    EXPECT_TRUE(web->isLoading());
    s.runPending();
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"start? " + page, "didStart", "didFinish 常见问题"}));
    EXPECT_EQ(owner->progress, (std::vector<double>{0.1, 1.0}));
    EXPECT_EQ(web->evaluateJavaScript("document.title"), "常见问题");
    ASSERT_EQ(web->links().size(), 2u);
    EXPECT_EQ(web->links()[0].text, "如何开户");
    EXPECT_FALSE(web->canGoBack());
    // The link is written as answer.html, so it has to be resolved against the folder of the page
    // shown.
    web->followLink(web->links()[0].href);
    s.runPending();
    EXPECT_EQ(web->title(), "开户");
    EXPECT_TRUE(web->canGoBack());
    web->goBack();
    s.runPending();
    EXPECT_EQ(web->title(), "常见问题");
    owner->calls.clear();
    // No run loop turn follows: the address goes to the application at once, and the owner sees
    // the question but no didStart.
    web->followLink("tel:4008");
    EXPECT_EQ(ui::Application::shared().openedURLs().back(), "tel:4008") << "the system offers the call";
    EXPECT_EQ(owner->calls, (std::vector<std::string>{"link tel:4008"}));
}

TEST(WebView, ARefusedRedirectFailsTheLoadAndAStartIsAlwaysPairedOnce) {
    kittest::Stage s;
    std::ofstream(s.folder / "pay.html") << "<title>支付</title>";
    auto web = ui::make<ui::WebView>(ui::Rect{0, 0, 375, 603});
    auto owner = std::make_shared<PageOwner>();
    web->setDelegate(owner);
    owner->refuse = "END_URL_FLAG";
    web->loadRequest((s.folder / "pay.html").string());
    // Comes before the run loop turns, while pay.html is still loading. The address holds the
    // refused text, so the load fails here and stopLoading() finds nothing left to stop.
    web->redirect("https://bank.example/pay?END_URL_FLAG");
    web->stopLoading();
    s.runPending();
    EXPECT_EQ(owner->calls.back(), "didFail frame load interrupted");
    EXPECT_EQ(std::count(owner->calls.begin(), owner->calls.end(), "didStart"), 1);
    // rfind with position 0 matches only at the start of the string, so this counts the calls that
    // begin with didFail.
    EXPECT_EQ(std::count_if(owner->calls.begin(), owner->calls.end(),
                            [](const std::string& c) { return c.rfind("didFail", 0) == 0; }),
              1)
        << "stopping after the failure reports nothing more";
    // This address does not hold the refused text, so the failure comes from the file and not from
    // the owner.
    web->loadRequest((s.folder / "missing.html").string());
    s.runPending();
    EXPECT_EQ(owner->calls.back().rfind("didFail file not found", 0), 0u);
}

TEST(WebViewProgressView, FillsWithTheProgressAndFadesWhenDone) {
    kittest::Stage s;
    auto bar = ui::make<WebViewProgressView>(ui::Rect{0, 42, 375, 2});
    bar->setProgress(0.5, true);
    bar->layoutIfNeeded();
    // Half of 375 is 187.5. The frame has its final value at once although the change is animated,
    // so the clock need not advance.
    EXPECT_EQ(bar->progressBarView()->frame().width(), 187.5);
    bar->setProgress(1.0, true);
    s.advance(1);
    EXPECT_EQ(bar->alpha(), 0);
}
