#include "gateway/pages/InfoPages.h"

#include "gateway/pages/BannerArt.h"
#include "gateway/pages/Html.h"
#include "gateway/server/SimulatorState.h"
#include "gateway/store/MarketRecords.h"
#include "gateway/support/ChinaTime.h"
#include "gateway/support/TextChecks.h"

#include <charconv>
#include <regex>

namespace gateway {

namespace {

constexpr const char* kNewsPagePath = "/goldval/api/mobileGoldPrice";
constexpr const char* kInvitePagePath = "/goldval/cjjhd/index.html";
constexpr const char* kGamePagePath = "/goldGame/intoGameByPhone";
constexpr const char* kGameEntryPath = "/goldGame/intoGame";

std::string infoPageLink(const std::string& href, const std::string& text) {
    return "<a href=\"" + escapeHtml(href) + "\">" + escapeHtml(text) + "</a>";
}

HttpReply newsAndPricePage(SimulatorState& state) {
    std::lock_guard guard(state.lock);
    MarketRecords market(*state.store);
    const std::string base = state.publicBaseURL;
    std::string content = "<h1>今日金价</h1>\n<p class=\"price\">" +
                          escapeHtml(market.currentPrice().value_or("— —")) + " 元/克</p>\n<p>更新时间：" +
                          escapeHtml(chinaDateTimeText(state.clock.now())) +
                          "</p>\n<h2>黄金资讯</h2>\n<ul>\n";
    for (const NewsArticle& article : market.latestNews(8)) {
        content += "<li>" +
                   infoPageLink(base + "/news/" + std::to_string(article.id) + ".html", article.title) +
                   "</li>\n";
    }
    content += "</ul>\n<p>" + infoPageLink(base + kInvitePagePath, "邀请好友，一起领黄金") + "</p>\n";
    content += "<p>" + infoPageLink(base + kGamePagePath + "?phone=", "猜金价，赢黄金") + "</p>\n";
    return HttpReply::html(htmlPage("金价资讯", content));
}

std::optional<HttpReply> articlePage(SimulatorState& state, const std::string& path) {
    static const std::regex kArticlePath("/news/([0-9]{1,9})\\.html");
    std::smatch match;
    if (!std::regex_match(path, match, kArticlePath)) return std::nullopt;
    long long id = 0;
    const std::string digits = match[1].str();
    std::from_chars(digits.data(), digits.data() + digits.size(), id);
    std::lock_guard guard(state.lock);
    std::optional<NewsArticle> article = MarketRecords(*state.store).article(id);
    if (!article) return HttpReply::notFound();
    const std::string content = "<h1>" + escapeHtml(article->title) + "</h1>\n<p>" +
                                escapeHtml(chinaDateTimeText(static_cast<double>(article->publishedAt))) +
                                "</p>\n<p>" + escapeHtml(article->body) + "</p>\n";
    return HttpReply::html(htmlPage(article->title, content));
}

HttpReply gamePage(SimulatorState& state, const HttpRequest& request) {
    const std::string phone = request.param("phone");
    std::string price;
    {
        std::lock_guard guard(state.lock);
        price = MarketRecords(*state.store).currentPrice().value_or("— —");
    }
    std::string content =
        "<h1>猜金价</h1>\n<p>当前金价：<span class=\"price\">" + escapeHtml(price) + "</span> 元/克</p>\n";
    content += isMobileNumber(phone)
                   ? "<p>" + escapeHtml(maskedPhone(phone)) + "，猜猜明天金价是涨还是跌？</p>\n"
                   : "<p>登录后即可参与竞猜。</p>\n";
    content +=
        "<p><button>看涨</button> <button>看跌</button></p>\n<p>猜对即可获得黄金奖励，每天最多10毫克。</p>\n";
    return HttpReply::html(htmlPage("猜金价", content));
}

std::optional<HttpReply> bannerImage(const std::string& path) {
    static const std::regex kBannerPath("/img/banner([1-9])\\.png");
    std::smatch match;
    if (!std::regex_match(path, match, kBannerPath)) return std::nullopt;
    HttpReply reply;
    reply.contentType = "image/png";
    reply.body = bannerPng(match[1].str()[0] - '0');
    return reply;
}

} // namespace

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
    return bannerImage(path);
}

} // namespace gateway
