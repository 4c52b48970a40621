#include "KitFixtures.h"
#include "LoopbackServer.h"

#include "platform/ui/WebView.h"

#include <gtest/gtest.h>

using ui::WebNavigationType;

namespace {

// A web view owner that logs every call and answers should-start by the address: addresses holding
// `refuse` are refused; addresses holding `stopAndAllow` stop the web view and are allowed.
class Owner : public ui::WebViewDelegate {
public:
    std::vector<std::string> calls;
    std::string refuse = "\x01";
    std::string stopAndAllow = "\x01";
    std::function<std::string(const std::string&)> shorten = [](const std::string& url) { return url; };

    bool webViewShouldStartLoad(ui::WebView& web, const std::string& url, WebNavigationType type) override {
        calls.push_back(std::string(type == WebNavigationType::LinkClicked   ? "link? "
                                    : type == WebNavigationType::BackForward ? "back? "
                                                                             : "start? ") +
                        shorten(url));
        if (url.find(stopAndAllow) != std::string::npos) web.stopLoading();
        return url.find(refuse) == std::string::npos;
    }
    void webViewDidStartLoad(ui::WebView&) override { calls.push_back("didStart"); }
    void webViewDidFinishLoad(ui::WebView& web) override { calls.push_back("didFinish " + web.title()); }
    void webViewDidFailLoad(ui::WebView&, const std::string& error) override {
        calls.push_back("didFail " + error);
    }
};

struct Browser {
    kittest::Stage stage;
    kittest::LoopbackServer server;
    std::shared_ptr<ui::WebView> web = ui::make<ui::WebView>(ui::Rect{0, 0, 375, 574});
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();

    Browser() {
        web->setDelegate(owner);
        owner->shorten = [this](const std::string& url) {
            std::string base = server.url("");
            return url.rfind(base, 0) == 0 ? url.substr(base.size()) : url;
        };
        server.serveHTML("/goldval/api/mobileGoldPrice",
                         "<html><head><title>金价资讯</title></head><body><ul>"
                         "<li><a href=\"/news/1.html\">金价上涨</a>"
                         "<li><a href=\"/goldval/cjjhd/index.html\">邀请好友</a>"
                         "<li><a href=\"/goldGame/intoGameByPhone?phone=\">猜金价</a></ul></body></html>");
        server.serveHTML("/news/1.html", "<title>金价上涨</title><a href=\"2.html\">下一篇</a>");
        server.serveHTML("/news/2.html", "<title>第二篇</title>");
        server.serveRedirect("/old", "/news/1.html");
        server.serveRedirect("/loop", "/loop");
    }
    void run() { foundation::Environment::current().runLoop->runUntilIdle(10); }
    std::vector<std::string> takeCalls() { return std::exchange(owner->calls, {}); }
};

} // namespace

TEST(WebView, LoadsAWebPageAndReadsItsTitleAndLinks) {
    Browser b;
    b.web->loadRequest(b.server.url("/goldval/api/mobileGoldPrice"));
    EXPECT_TRUE(b.web->isLoading());
    b.run();
    EXPECT_EQ(b.takeCalls(), (std::vector<std::string>{"start? /goldval/api/mobileGoldPrice", "didStart",
                                                       "didFinish 金价资讯"}));
    EXPECT_EQ(b.web->evaluateJavaScript("document.title"), "金价资讯");
    ASSERT_EQ(b.web->links().size(), 3u);
    EXPECT_EQ(b.web->links()[1].text, "邀请好友");
    EXPECT_EQ(b.web->resolve(b.web->links()[0].href), b.server.url("/news/1.html"));
}

TEST(WebView, AsksBeforeEveryRedirectAndFollowsOnlyWhatItMay) {
    struct Case {
        const char* name;
        std::string refuse, stopAndAllow;
        std::vector<std::string> calls;
        std::string title;
    };
    const std::vector<Case> cases = {
        {"allowed",
         "\x01",
         "\x01",
         {"start? /old", "didStart", "start? /news/1.html", "didFinish 金价上涨"},
         "金价上涨"},
        {"refused",
         "/news/1",
         "\x01",
         {"start? /old", "didStart", "start? /news/1.html", "didFail frame load interrupted"},
         "金价资讯"},
        {"stopped and allowed",
         "\x01",
         "/news/1",
         {"start? /old", "didStart", "start? /news/1.html", "didFail cancelled"},
         "金价资讯"},
    };
    for (const Case& c : cases) {
        Browser b;
        b.web->loadRequest(b.server.url("/goldval/api/mobileGoldPrice"));
        b.run();
        b.takeCalls();
        b.owner->refuse = c.refuse;
        b.owner->stopAndAllow = c.stopAndAllow;
        b.web->loadRequest(b.server.url("/old"));
        b.run();
        EXPECT_EQ(b.takeCalls(), c.calls) << c.name;
        EXPECT_EQ(b.web->title(), c.title) << c.name << ": a failed load keeps the page shown";
        EXPECT_FALSE(b.web->isLoading()) << c.name;
        EXPECT_EQ(b.server.hits("/news/1.html"), c.title == "金价上涨" ? 1 : 0) << c.name;
    }
    Browser b;
    b.web->loadRequest(b.server.url("/loop"));
    b.run();
    EXPECT_EQ(b.owner->calls.back(), "didFail too many redirects");
    EXPECT_EQ(b.server.hits("/loop"), ui::WebView::kMostRedirects + 1)
        << "the first request and ten redirects";
}

TEST(WebView, TappedLinksAskFirstAndARefusalOrAStopLeavesThePageAsItWas) {
    Browser b;
    b.web->loadRequest(b.server.url("/goldval/api/mobileGoldPrice"));
    b.run();
    b.takeCalls();
    b.owner->refuse = "cjjhd";
    b.owner->stopAndAllow = "/news/";
    EXPECT_TRUE(b.web->tapLink("邀请好友"));
    EXPECT_TRUE(b.web->tapLink("/news/1.html")) << "by its address";
    EXPECT_FALSE(b.web->tapLink("没有这个链接"));
    b.run();
    EXPECT_EQ(b.takeCalls(),
              (std::vector<std::string>{"link? /goldval/cjjhd/index.html", "link? /news/1.html"}))
        << "no load starts";
    EXPECT_EQ(b.server.hits("/news/1.html"), 0);
    EXPECT_EQ(b.web->title(), "金价资讯");
    EXPECT_FALSE(b.web->canGoBack());
}

TEST(WebView, ANewNavigationCancelsTheLoadInProgressAndItsLateAnswerIsDropped) {
    Browser b;
    b.server.hold("/news/1.html");
    b.web->loadRequest(b.server.url("/news/1.html"));
    b.web->loadRequest(b.server.url("/news/2.html"));
    foundation::Environment::current().runLoop->runUntil([&] { return !b.web->isLoading(); }, 10);
    b.server.release();
    b.run();
    EXPECT_EQ(b.takeCalls(),
              (std::vector<std::string>{"start? /news/1.html", "didStart", "start? /news/2.html",
                                        "didFail cancelled", "didStart", "didFinish 第二篇"}));
    EXPECT_EQ(b.web->title(), "第二篇");
    EXPECT_EQ(b.web->backForwardList().size(), 1u);
}

TEST(WebView, TheBackListWalksBackThroughFollowedLinks) {
    Browser b;
    b.web->loadRequest(b.server.url("/goldval/api/mobileGoldPrice"));
    b.run();
    b.web->tapLink("金价上涨");
    b.run();
    b.web->tapLink("下一篇");
    b.run();
    b.web->tapLink("/news/missing.html");
    b.web->followLink("missing.html");
    b.run();
    EXPECT_EQ(b.web->title(), "第二篇") << "a failed link keeps the page";
    EXPECT_EQ(b.web->backForwardList().size(), 3u) << "and adds nothing to the back list";
    std::vector<std::string> titles;
    while (b.web->canGoBack()) {
        b.web->goBack();
        b.run();
        titles.push_back(b.web->title());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"金价上涨", "金价资讯"}));
    b.takeCalls();
    b.owner->refuse = "/news/";
    b.web->goForward();
    b.run();
    EXPECT_EQ(b.takeCalls(), (std::vector<std::string>{"back? /news/1.html"}));
    EXPECT_FALSE(b.web->canGoBack()) << "a refused step leaves the list where it was";
    EXPECT_TRUE(b.web->canGoForward());
}
