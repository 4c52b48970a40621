// The "information" module of the native price chart and news screens: price series over 24 hours,
// 7 days and 30 days, and the news lists by page.
#include "gateway/actions/Actions.h"
#include "gateway/protocol/ActionContext.h"
#include "gateway/protocol/ActionRouter.h"
#include "gateway/store/MarketRecords.h"
#include "gateway/support/ChinaTime.h"
#include "gateway/support/JsonFields.h"
#include "gateway/support/Paging.h"

namespace gateway {

namespace {

// Answers two read-only market requests that need no session. The price answer holds three series
// made by one helper, which differ in step and number of points and share one reading of the
// clock, so they end at the same hour. The news answer turns the paging fields of the body into an
// offset and size, then shapes the articles found into the fields the client reads.
constexpr long long kInformationHour = 3600;

// Points [milliseconds since 1970, price text], oldest first, every `step` seconds up to the last
// whole hour.
nlohmann::json priceSeries(MarketRecords& market, long long now, long long step, int count) {
    // Integer division drops the part of the hour already gone: 7325 becomes 2 * 3600 = 7200, so
    // requests within one hour ask for the same times.
    const long long end = now / kInformationHour * kInformationHour;
    std::vector<long long> times;
    for (int i = count - 1; i >= 0; --i)
        times.push_back(end - i * step);
    const std::vector<std::string> prices = market.pricesAt(times);
    nlohmann::json points = nlohmann::json::array();
    // Prices are paired with times by index, so pricesAt must give one price per time, in the
    // order asked.
    for (size_t i = 0; i < times.size(); ++i)
        points.push_back({times[i] * 1000, prices[i]});
    return points;
}

Answer goldPriceInformation(ActionContext& context) {
    MarketRecords market(context.store);
    const long long now = context.nowSeconds();
    // Both ends of a span are points, hence one more point than steps: 24 steps of 1 hour, 28 of 6
    // hours (7 days), 30 of 24 hours.
    return Answer::ok({{"data",
                        {{"list24", priceSeries(market, now, kInformationHour, 25)},
                         {"list7", priceSeries(market, now, 6 * kInformationHour, 29)},
                         {"list30", priceSeries(market, now, 24 * kInformationHour, 31)}}}});
}

Answer goldInformationList(ActionContext& context) {
    const std::optional<Paging> paging = Paging::read(context.body);
    if (!paging) return Paging::refusal();
    const std::string newsType =
        hasField(context.body, "newsType") ? textField(context.body, "newsType") : "1";
    nlohmann::json data = nlohmann::json::array();
    // A well-formed page outside the range is answered with success and an empty list, before its
    // offset is used.
    if (paging->outOfRange()) return Answer::ok({{"data", data}});
    for (const NewsArticle& article :
         MarketRecords(context.store).news(newsType, paging->offset(), paging->size())) {
        data.push_back(
            {{"news_title", article.title},
             {"create_datetime", chinaDateTimeText(static_cast<double>(article.publishedAt))},
             {"external_media_link", context.absoluteURL("/news/" + std::to_string(article.id) + ".html")}});
    }
    return Answer::ok({{"data", data}});
}

} // namespace

void addInformationActions(ActionRouter& router) {
    router.add("information/goldPriceInformation", SessionRule::None, goldPriceInformation,
               StoreAccess::Read);
    router.add("information/goldlInformationList", SessionRule::None, goldInformationList, StoreAccess::Read);
}

} // namespace gateway
