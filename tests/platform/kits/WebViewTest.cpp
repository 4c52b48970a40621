/*
 * Runs a web view against a loopback server and local files, and checks what it asks its owner,
 * what it shows afterwards and what the server was asked for. A Browser bundles the stage, the
 * server, the web view and an owner that logs its calls. A test starts a navigation, runs the
 * loop, then takes the log and compares it, mostly call for call. The server's hit counts tell
 * what the log cannot: whether an address that was refused or stopped was requested all the same.
 */
#include "KitFixtures.h"
#include "LoopbackServer.h"

#include "tests/platform/ui/PictureBytes.h"

#include "platform/ui/WebView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using ui::WebNavigationType;

namespace {

// A web view owner that logs every call and answers should-start by the address: addresses holding
// `refuse` are refused; addresses holding `stopAndAllow` stop the web view and are allowed.
class Owner : public ui::WebViewDelegate {
public:
    std::vector<std::string> calls;
    // A character that no address in these tests contains, so by default nothing is refused. An
    // empty string would not do, since find() matches it in any address. The same goes for
    // stopAndAllow.
    std::string refuse = "\x01";
    std::string stopAndAllow = "\x01";
    std::function<std::string(const std::string&)> shorten = [](const std::string& url) { return url; };

    bool webViewShouldStartLoad(ui::WebView& web, const std::string& url, WebNavigationType type) override {
        // Redirects come with neither of the two named types, so they are logged as "start? " like
        // a load made in code.
        calls.push_back(std::string(type == WebNavigationType::LinkClicked   ? "link? "
                                    : type == WebNavigationType::BackForward ? "back? "
                                                                             : "start? ") +
                        shorten(url));
        // Stops from inside the question and then still answers yes, so the web view has to notice
        // by itself that the load is over.
        if (url.find(stopAndAllow) != std::string::npos) web.stopLoading();
        return url.find(refuse) == std::string::npos;
    }
    void webViewDidStartLoad(ui::WebView&) override { calls.push_back("didStart"); }
    void webViewDidFinishLoad(ui::WebView& web) override { calls.push_back("didFinish " + web.title()); }
    void webViewDidFailLoad(ui::WebView&, const std::string& error) override {
        calls.push_back("didFail " + error);
    }
};

// The stage is declared before the server, so it is built first and destroyed last: the server
// reads the current environment when it is built and writes to it when it goes. The owner's
// shorten function captures `this`, so a Browser must not be copied or moved.
struct Browser {
    kittest::Stage stage;
    kittest::LoopbackServer server;
    std::shared_ptr<ui::WebView> web = ui::make<ui::WebView>(ui::Rect{0, 0, 375, 574});
    std::shared_ptr<Owner> owner = std::make_shared<Owner>();

    Browser() {
        web->setDelegate(owner);
        // The port is chosen anew for each server, so the scheme, host and port are cut off and
        // expected logs can be fixed text: the full address of /old is logged as /old. Addresses
        // elsewhere stay whole.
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
    // Hands over the log and leaves an empty one, so the next check sees only what happened after
    // this call.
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
    // The page gives only a path, which resolve() completes with the address of the server the
    // page came from.
    EXPECT_EQ(b.web->resolve(b.web->links()[0].href), b.server.url("/news/1.html"));
}

TEST(WebView, AsksBeforeEveryRedirectAndFollowsOnlyWhatItMay) {
    struct Case {
        const char* name;
        std::string refuse, stopAndAllow;
        std::vector<std::string> calls;
        std::string title;
    };
    // In all three cases the redirect brings a second question but no second didStart, since it
    // continues the same load. A refusal and a stop differ only in the error: the first ends in
    // "frame load interrupted", the second in "cancelled".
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
        // A page is loaded first so that the failing cases have something to keep; its title,
        // 金价资讯, is what they expect at the end.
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
        // The target is requested only after the owner agrees, so it has no hits in the refused
        // and stopped cases.
        EXPECT_EQ(b.server.hits("/news/1.html"), c.title == "金价上涨" ? 1 : 0) << c.name;
    }
    Browser b;
    // This path redirects to itself, so only the web view's own limit ends the load.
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
    // True means that the page has such a link, not that it was followed: the owner refuses this
    // one and stops the next, and both calls still return true. Only the last text, which matches
    // no link, gives false.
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
    // Held before the load starts, so the first answer cannot arrive before the second navigation.
    b.server.hold("/news/1.html");
    b.web->loadRequest(b.server.url("/news/1.html"));
    b.web->loadRequest(b.server.url("/news/2.html"));
    // The first request is still held here, so the loop runs until the second page is in and not
    // until it is idle.
    foundation::Environment::current().runLoop->runUntil([&] { return !b.web->isLoading(); }, 10);
    // Lets the outdated answer come in after the second page is shown; the run that follows gives
    // it the chance to disturb that page.
    b.server.release();
    b.run();
    // The owner is asked about the second address while the first load is still alive. Only after
    // it agrees is the first cancelled, which puts didFail between the second question and the
    // second didStart.
    EXPECT_EQ(b.takeCalls(),
              (std::vector<std::string>{"start? /news/1.html", "didStart", "start? /news/2.html",
                                        "didFail cancelled", "didStart", "didFinish 第二篇"}));
    EXPECT_EQ(b.web->title(), "第二篇");
    EXPECT_EQ(b.web->backForwardList().size(), 1u);
}

// A page's pictures are fetched once each when it is shown; one that cannot be had keeps its place,
// and the pictures of a page left meanwhile arrive too late to count. A web page takes no pictures
// from local files.
TEST(WebView, FetchesThePicturesOfThePageShown) {
    Browser b;
    b.server.serve("/img/coin.png", {200, "image/png", picturetest::pngBytes(60, 30, 1, 0.8, 0), {}});
    b.server.serve("/img/late.png", {200, "image/png", picturetest::pngBytes(10, 10, 0, 0, 0), {}});
    // Four pictures with three addresses: coin.png twice, gone.png, which the server answers with
    // 404, and a local file, which a web page may not use. One picture remains.
    b.server.serveHTML("/feed",
                       "<img src=\"/img/coin.png\"><a href=\"/news/1.html\"><img src=\"/img/coin.png\"></a>"
                       "<img src=\"/img/gone.png\" alt=\"缺\"><img src=\"file:///etc/hostname\">");
    b.server.serveHTML("/slow", "<img src=\"/img/late.png\">");
    b.web->loadRequest(b.server.url("/feed"));
    b.run();
    const auto& pictures = b.web->pictures();
    ASSERT_EQ(pictures.size(), 1u) << "the one address that gives a picture";
    EXPECT_EQ(pictures.at("/img/coin.png")->size(), (ui::Size{60, 30}));
    EXPECT_EQ(b.server.hits("/img/coin.png"), 1) << "each address of the page once";
    EXPECT_EQ(b.server.hits("/img/gone.png"), 1);

    b.server.hold("/img/late.png");
    b.web->loadRequest(b.server.url("/slow"));
    // The load counts as finished while the picture is still held, so pictures do not keep a page
    // loading.
    foundation::Environment::current().runLoop->runUntil([&] { return !b.web->isLoading(); }, 10);
    b.web->loadRequest(b.server.url("/news/2.html"));
    b.server.release();
    b.run();
    // The hit is counted before the server waits, which proves that the picture was asked for.
    // Without this check an empty list could also mean that it never was.
    EXPECT_EQ(b.server.hits("/img/late.png"), 1);
    // The page now shown has no pictures of its own, so an entry here could only come from the
    // page left behind.
    EXPECT_TRUE(b.web->pictures().empty()) << "the left page's picture is dropped";
}

TEST(WebView, TheBackListWalksBackThroughFollowedLinks) {
    Browser b;
    b.web->loadRequest(b.server.url("/goldval/api/mobileGoldPrice"));
    b.run();
    b.web->tapLink("金价上涨");
    b.run();
    b.web->tapLink("下一篇");
    b.run();
    // The page shown has no links, so this tap finds nothing to follow. followLink() takes an
    // address without needing a link: missing.html resolves to /news/missing.html, which the
    // server does not have.
    b.web->tapLink("/news/missing.html");
    b.web->followLink("missing.html");
    b.run();
    EXPECT_EQ(b.web->title(), "第二篇") << "a failed link keeps the page";
    EXPECT_EQ(b.web->backForwardList().size(), 3u) << "and adds nothing to the back list";
    std::vector<std::string> titles;
    // The list holds the price page, 1.html and 2.html with the last one current, so two steps
    // back give the two titles below.
    while (b.web->canGoBack()) {
        b.web->goBack();
        b.run();
        titles.push_back(b.web->title());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"金价上涨", "金价资讯"}));
    b.takeCalls();
    // The first page is current again, and the step forward leads to /news/1.html, which is now
    // refused.
    b.owner->refuse = "/news/";
    b.web->goForward();
    b.run();
    // Steps forward have the same navigation type as steps back, hence the "back? " in the log.
    EXPECT_EQ(b.takeCalls(), (std::vector<std::string>{"back? /news/1.html"}));
    EXPECT_FALSE(b.web->canGoBack()) << "a refused step leaves the list where it was";
    EXPECT_TRUE(b.web->canGoForward());
}

// Which page may lead where, by a tapped link or a redirect, with an owner and without one (as the
// article page has none): a page from the web leads only to web pages, a local page also to local ones.
TEST(WebView, AWebPageLeadsOnlyToWebPagesAndALocalPageAlsoToLocalOnes) {
    // HtmlWithWebAddress is a page handed over as text together with a web address; it has to be
    // held to the same rule as one fetched from the web.
    enum class From { Web, HtmlWithWebAddress, Local };
    enum class How { Tap, Redirect };
    struct Case {
        const char* name;
        From from;
        How how;
        std::string to; // "{file}" is the local target's file address, "{web}" the web target's address
        bool allowed;
        std::string title; // of the page shown afterwards
    };
    // A refused tap leaves the starting page, 起点, on show. A refused redirect belongs to the very
    // first load, so there is no earlier page to keep and the title stays empty.
    const std::vector<Case> cases = {
        {"web page, link to a file address", From::Web, How::Tap, "{file}", false, "起点"},
        {"web page, link to another scheme", From::Web, How::Tap, "ftp://127.0.0.1/target.html", false,
         "起点"},
        {"web page, link to a web page", From::Web, How::Tap, "{web}", true, "第二篇"},
        {"web page, link by a path on its server", From::Web, How::Tap, "/news/2.html", true, "第二篇"},
        {"web page, redirect to a file address", From::Web, How::Redirect, "{file}", false, ""},
        {"web page, redirect to a web page", From::Web, How::Redirect, "{web}", true, "第二篇"},
        {"page given with a web address, link to a file address", From::HtmlWithWebAddress, How::Tap,
         "{file}", false, "起点"},
        {"local page, link to a local page", From::Local, How::Tap, "target.html", true, "本地页"},
        {"local page, link to a file address", From::Local, How::Tap, "{file}", true, "本地页"},
        {"local page, link to a web page", From::Local, How::Tap, "{web}", true, "第二篇"},
        {"local page, redirect to a local page", From::Local, How::Redirect, "{file}", true, "本地页"},
        {"local page, redirect to a web page", From::Local, How::Redirect, "{web}", true, "第二篇"},
    };
    for (const Case& c : cases) {
        // The owner here agrees to everything, and without one nobody is asked, so a refusal must
        // come from the web view's own rule.
        for (bool withOwner : {true, false}) {
            Browser b;
            std::string name = std::string(c.name) + (withOwner ? ", with an owner" : ", without an owner");
            if (!withOwner) b.web->setDelegate({});
            std::string folder = b.stage.folder.string();
            // Only the two markers are replaced, by addresses that depend on this Browser's folder
            // and port. Anything else is used as written, so target.html is resolved against the
            // page holding the link.
            std::string to = c.to == "{file}"  ? "file://" + folder + "/target.html"
                             : c.to == "{web}" ? b.server.url("/news/2.html")
                                               : c.to;
            // Written in all cases, so that a refused file address cannot be mistaken for a
            // missing file.
            std::ofstream(folder + "/target.html") << "<title>本地页</title>";
            std::string page = "<title>起点</title><a href=\"" + to + "\">去</a>";
            // The same text is put on disk and on the server, so the starting pages differ only in
            // where they come from.
            std::ofstream(folder + "/from.html") << page;
            b.server.serveHTML("/from", page);
            b.server.serveRedirect("/jump", to);

            if (c.how == How::Tap) {
                if (c.from == From::Web) b.web->loadRequest(b.server.url("/from"));
                if (c.from == From::HtmlWithWebAddress) b.web->loadHTMLString(page, b.server.url("/from"));
                if (c.from == From::Local) b.web->loadRequest(folder + "/from.html");
                b.run();
                ASSERT_EQ(b.web->title(), "起点") << name;
                b.takeCalls();
                EXPECT_TRUE(b.web->tapLink("去")) << name;
            } else if (c.from == From::Web) {
                b.web->loadRequest(b.server.url("/jump"));
            } else {
                b.web->loadRequest("file://" + folder + "/from.html");
                // A local page has no server to send a redirect, so it is made by hand while
                // from.html is still loading, before the loop runs.
                b.web->redirect(to);
            }
            b.run();
            EXPECT_EQ(b.web->title(), c.title) << name;
            EXPECT_FALSE(b.web->isLoading()) << name;
            // Without an owner there is no log, so the title and the loading state are all there
            // is to check.
            if (!withOwner) continue;
            std::vector<std::string> calls = b.takeCalls();
            auto count = [&](const std::string& head) {
                return std::count_if(calls.begin(), calls.end(),
                                     [&](const std::string& call) { return call.rfind(head, 0) == 0; });
            };
            // Holds for refused taps as well, where all three counts are zero.
            EXPECT_EQ(count("didStart"), count("didFinish") + count("didFail")) << name << ": paired";
            ASSERT_FALSE(calls.empty()) << name;
            // A refused redirect interrupts a load that has already started, so it must end in
            // didFail with the reason. A refused tap never becomes a load: the owner is asked, and
            // that question is the whole log.
            if (c.allowed)
                EXPECT_EQ(calls.back(), "didFinish " + c.title) << name;
            else if (c.how == How::Redirect)
                EXPECT_EQ(calls.back(), "didFail a web page may not redirect to " + to) << name;
            else
                EXPECT_EQ(calls, (std::vector<std::string>{"link? " + b.owner->shorten(to)}))
                    << name << ": refused before it starts";
        }
    }
}

// A first page that cannot be loaded leaves a plain error page with its address and a link that tries
// again, instead of an empty view; a load turned down by the owner or stopped shows no such page.
TEST(WebView, AFirstPageThatCannotBeLoadedShowsAnErrorPageWithARetryLink) {
    Browser b;
    std::string missing = b.server.url("/gone.html");
    // Nothing is served at this path yet, so the server answers 404.
    b.web->loadRequest(missing);
    b.run();
    EXPECT_EQ(b.owner->calls.back(), "didFail HTTP 404");
    EXPECT_EQ(b.web->title(), "网页无法打开");
    ASSERT_EQ(b.web->links().size(), 1u);
    EXPECT_EQ(b.web->links()[0].text, "重新加载");
    bool showsAddress = false;
    // The address has to be the whole text of a block, not just part of one.
    for (const auto& block : b.web->document()->blocks())
        showsAddress = showsAddress || block.text.text() == missing;
    EXPECT_TRUE(showsAddress);
    b.takeCalls();
    // From here on the path has a page, so the retry can succeed.
    b.server.serveHTML("/gone.html", "<title>回来了</title>");
    ASSERT_TRUE(b.web->tapLink("重新加载"));
    b.run();
    // The retry link leads to the address that failed and is asked about like an ordinary tapped
    // link.
    EXPECT_EQ(b.takeCalls(), (std::vector<std::string>{"link? /gone.html", "didStart", "didFinish 回来了"}));

    for (const char* refused : {"refuse", "stop"}) {
        // A new Browser each time, so no earlier page can account for what is shown; a document
        // without blocks means that no error page was put up.
        Browser r;
        (std::string(refused) == "refuse" ? r.owner->refuse : r.owner->stopAndAllow) = "/old";
        r.web->loadRequest(r.server.url("/old"));
        r.run();
        EXPECT_TRUE(r.web->document()->blocks().empty()) << refused;
    }
}
