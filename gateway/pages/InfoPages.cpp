/*
 * Answers GET requests for the information pages with HTML and for the promotional and article
 * images with PNG. answerInfoPage compares the fixed paths first, then tries articlePage and
 * picture, which each match a pattern of their own and return nothing when the path is not theirs.
 * What comes from the store is read through MarketRecords while state.lock is held. picture copies
 * the texts it needs, lets the lock go and then has state.pictures draw or find the image. Article
 * texts and addresses are escaped on their way into the HTML.
 */
#include "gateway/pages/InfoPages.h"

#include "gateway/pages/BannerArt.h"
#include "gateway/pages/Html.h"
#include "gateway/pages/PictureCache.h"
#include "gateway/server/SimulatorState.h"
#include "gateway/store/MarketRecords.h"
#include "gateway/support/ChinaTime.h"
#include "gateway/support/Regex.h"
#include "gateway/support/TextChecks.h"

#include <charconv>

namespace gateway {

namespace {

constexpr const char* kNewsPagePath = "/goldval/api/mobileGoldPrice";
constexpr const char* kInvitePagePath = "/goldval/cjjhd/index.html";
constexpr const char* kGamePagePath = "/goldGame/intoGameByPhone";
constexpr const char* kGameEntryPath = "/goldGame/intoGame";

// The texts of the page's two promotional links, which the strip's pictures leading there carry too.
constexpr const char* kInviteHeadline = "邀请好友，一起领黄金";
constexpr const char* kGameHeadline = "猜金价，赢黄金";

// The address written here is the one that kArticlePath and kArticleAddress read back, so the
// three change together. Both patterns take one to nine digits, which covers ids from 0 to
// 999999999.
std::string articlePath(long long id) {
    return "/news/" + std::to_string(id) + ".html";
}

std::string picturePath(long long id) {
    return "/img/news" + std::to_string(id) + ".png";
}

// Only "0" is told apart; every other type gets the general label. The result is one of two
// constant strings, so the pages insert it without escaping, and picture also draws it on the
// article's image.
const char* kindOf(const NewsArticle& article) {
    return article.newsType == "0" ? "专家点评" : "黄金资讯";
}

// One article of the feed: its picture (the headline on it) and its headline, both linking to it, and
// when and what it is.
std::string feedItem(const NewsArticle& article, const std::string& base) {
    // Kept unescaped, because htmlLink escapes the address itself; escaping it here as well would
    // turn an ampersand into a doubly escaped one.
    const std::string href = base + articlePath(article.id);
    return "<div class=\"card\">\n<a href=\"" + escapeHtml(href) + "\"><img src=\"" +
           escapeHtml(base + picturePath(article.id)) + "\" width=\"351\" height=\"150\" alt=\"\"></a>\n" +
           "<p class=\"headline\">" + htmlLink(href, article.title) + "</p>\n<p class=\"note\">" +
           escapeHtml(chinaDateTimeText(static_cast<double>(article.publishedAt))) + " · " + kindOf(article) +
           "</p>\n</div>\n";
}

// The lock is held until the page is complete, because the price and the articles are both read
// from the store. Without a price the page shows dashes. The time under the price is the clock's
// time at the request, not one read with the price.
HttpReply newsAndPricePage(SimulatorState& state) {
    std::lock_guard guard(state.lock);
    MarketRecords market(*state.store);
    const std::string base = state.publicBaseURL;
    std::string content = "<div class=\"card\">\n<h1>今日金价</h1>\n<p class=\"price centre\">" +
                          escapeHtml(market.currentPrice().value_or("— —")) +
                          " 元/克</p>\n<p class=\"note centre\">更新时间：" +
                          escapeHtml(chinaDateTimeText(state.clock.now())) +
                          "</p>\n</div>\n<h2>黄金资讯</h2>\n";
    for (const NewsArticle& article : market.latestNews(8))
        content += feedItem(article, base);
    content += "<div class=\"card\">\n<p>" + htmlLink(base + kInvitePagePath, kInviteHeadline) + "</p>\n";
    // The address ends with an empty phone value, so a number can be appended to it directly;
    // gamePage reads it from that parameter.
    content += "<p>" + htmlLink(base + kGamePagePath + "?phone=", kGameHeadline) + "</p>\n</div>\n";
    return HttpReply::html(htmlPage("金价资讯", content));
}

std::optional<HttpReply> articlePage(SimulatorState& state, const std::string& path) {
    // The pattern must match the whole path. Nine digits at most keep the id below 1000000000, so
    // the conversion below cannot overflow and its result needs no check.
    static const std::regex kArticlePath("/news/([0-9]{1,9})\\.html");
    std::smatch match;
    // Nothing returned means that the path belongs to another handler, and answerInfoPage goes on
    // to picture. A path of the right form whose article does not exist is answered with not found
    // instead.
    if (!std::regex_match(path, match, kArticlePath)) return std::nullopt;
    long long id = 0;
    const std::string digits = match[1].str();
    std::from_chars(digits.data(), digits.data() + digits.size(), id);
    std::lock_guard guard(state.lock);
    std::optional<NewsArticle> article = MarketRecords(*state.store).article(id);
    if (!article) return HttpReply::notFound();
    const std::string content =
        "<div class=\"card\">\n<img src=\"" + escapeHtml(state.publicBaseURL + picturePath(id)) +
        "\" width=\"351\" height=\"150\" alt=\"\">\n<h1>" + escapeHtml(article->title) +
        "</h1>\n<p class=\"note\">" +
        escapeHtml(chinaDateTimeText(static_cast<double>(article->publishedAt))) + " · " + kindOf(*article) +
        "</p>\n<p>" + escapeHtml(article->body) + "</p>\n</div>\n";
    // The title goes in unescaped because htmlPage escapes it; the content is inserted there as it
    // is, so it had to be escaped above.
    return HttpReply::html(htmlPage(article->title, content));
}

HttpReply gamePage(SimulatorState& state, const HttpRequest& request) {
    const std::string phone = request.param("phone");
    std::string price;
    {
        // Only the price needs the store, so the lock ends with this block and the page is put
        // together from the copied text.
        std::lock_guard guard(state.lock);
        price = MarketRecords(*state.store).currentPrice().value_or("— —");
    }
    std::string content =
        "<h1>猜金价</h1>\n<p>当前金价：<span class=\"price\">" + escapeHtml(price) + "</span> 元/克</p>\n";
    // The number is shown only when it passes isMobileNumber, and then masked; anything else, a
    // missing number included, gets the login prompt.
    content += isMobileNumber(phone)
                   ? "<p>" + escapeHtml(maskedPhone(phone)) + "，猜猜明天金价是涨还是跌？</p>\n"
                   : "<p>登录后即可参与竞猜。</p>\n";
    content +=
        "<p><button>看涨</button> <button>看跌</button></p>\n<p>猜对即可获得黄金奖励，每天最多10毫克。</p>\n";
    return HttpReply::html(htmlPage("猜金价", content));
}

// What a strip picture says: where it leads (the account tab is where invitations are, the game, or
// an article's headline).
std::string bannerHeadline(MarketRecords& market, const Banner& banner) {
    if (banner.type == "1") return kInviteHeadline;
    if (banner.type == "2") return kGameHeadline;
    // The leading ".*" accepts any base before the path, so an address ending in "/news/12.html"
    // leads to article 12. When the address does not match or the article is gone, the general
    // headline below is used.
    static const std::regex kArticleAddress(".*/news/([0-9]{1,9})\\.html");
    std::smatch match;
    if (std::regex_match(banner.skipUrl, match, kArticleAddress))
        if (auto article = market.article(std::stoll(match[1].str()))) return article->title;
    return "Quorvel 黄金";
}

// The strip's pictures ("/img/banner<n>.png") and the articles' ("/img/news<id>.png"), drawn with their
// headlines once and kept for what they show.
std::optional<HttpReply> picture(SimulatorState& state, const std::string& path) {
    // The first group tells the two kinds of picture apart. Nine digits at most keep the number
    // within a long long here and within an int in the cast for bannerPng, since 999999999 is
    // below 2147483647.
    static const std::regex kPicturePath("/img/(banner|news)([0-9]{1,9})\\.png");
    std::smatch match;
    if (!std::regex_match(path, match, kPicturePath)) return std::nullopt;
    const long long number = std::stoll(match[2].str());
    std::string headline;
    std::string label;
    {
        // Only the texts are looked up under the lock. Drawing, or waiting for another thread's
        // drawing, happens after this block, so it does not hold up requests that need the store.
        std::lock_guard guard(state.lock);
        MarketRecords market(*state.store);
        if (match[1] == "news") {
            std::optional<NewsArticle> article = market.article(number);
            if (!article) return HttpReply::notFound();
            headline = article->title;
            label = kindOf(*article);
        } else {
            // The path must equal the banner's stored image path exactly. The loop runs to the
            // end, so if several banners share a path the last one gives the headline; an empty
            // headline afterwards means that none was found.
            for (const Banner& banner : market.banners())
                if (banner.imagePath == path) headline = bannerHeadline(market, banner);
            if (headline.empty()) return HttpReply::notFound();
        }
    }
    const std::string numberText = std::to_string(number);
    if (match[1] == "news") {
        // The key holds everything newsPng is given, so a changed title or label leads to a new
        // drawing. The function may capture the local texts by reference because the cache calls
        // it, if at all, before picture returns.
        return HttpReply::png(
            *state.pictures.picture(PictureCache::keyOf({"news", numberText, headline, label}),
                                    [&] { return newsPng(number, headline, label); }));
    }
    return HttpReply::png(*state.pictures.picture(PictureCache::keyOf({"banner", numberText, headline}), [&] {
        return bannerPng(static_cast<int>(number), headline);
    }));
}

} // namespace

// Any method but GET gets nothing, just like an unknown path. picture comes last, so its empty
// result becomes the answer for a path that no page here knows.
std::optional<HttpReply> answerInfoPage(SimulatorState& state, const HttpRequest& request) {
    if (request.method != "GET") return std::nullopt;
    const std::string& path = request.path;
    if (path == kNewsPagePath) return newsAndPricePage(state);
    if (path == kGamePagePath) return gamePage(state, request);
    if (path == kGameEntryPath) {
        return HttpReply::html(htmlPage(
            "猜金价", "<h1>猜金价 得黄金</h1>\n<p>打开应用，猜黄金价格涨跌，每天最多能获得10毫克黄金！</p>"));
    }
    if (path == kInvitePagePath) {
        return HttpReply::html(
            htmlPage("邀请好友", "<h1>邀请好友</h1>\n<p>邀请好友注册并完成首次交易，即可获得黄金奖励。</p>"));
    }
    if (auto reply = articlePage(state, path)) return reply;
    return picture(state, path);
}

} // namespace gateway
