/*
 * Reads and writes the market tables through statements from the shared Store, keeping no copy of
 * its own. Prices are only appended, and the price in force is simply the newest row; fee rates
 * are overwritten in place. Prices, rates and grams pass through as text, neither parsed nor
 * checked, so that is left to the callers. A single row that is not found comes back as nullopt,
 * an empty table as an empty list.
 */
#include "gateway/store/MarketRecords.h"

#include "gateway/store/Store.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

namespace {

// Columns are read by position in the order kNewsColumns names them, and the caller must have
// stepped to a row first.
NewsArticle articleFromRow(Store::Query& query) {
    NewsArticle article;
    article.id = query->getColumn(0).getInt64();
    article.newsType = query->getColumn(1).getString();
    article.title = query->getColumn(2).getString();
    article.publishedAt = query->getColumn(3).getInt64();
    article.body = query->getColumn(4).getString();
    return article;
}

// Shared head of the three news queries, each of which appends its own conditions. A column added
// or moved here must be matched in articleFromRow, and the trailing space keeps the joined text
// valid SQL.
constexpr const char* kNewsColumns = "SELECT id, news_type, title, published_at, body FROM news ";

} // namespace

std::optional<std::string> MarketRecords::currentPrice() {
    // When two changes carry the same time, the higher id wins. latestPrices sorts the same way,
    // so its first point agrees with this price.
    Store::Query query = m_store.query("SELECT price FROM prices ORDER BY at DESC, id DESC LIMIT 1");
    if (!query->executeStep()) return std::nullopt;
    return query->getColumn(0).getString();
}

std::vector<PricePoint> MarketRecords::latestPrices(int count) {
    // SQLite reads a negative LIMIT as no limit, so a count below zero would give the whole
    // history.
    Store::Query query = m_store.query("SELECT at, price FROM prices ORDER BY at DESC, id DESC LIMIT ?");
    query->bind(1, count);
    std::vector<PricePoint> points;
    while (query->executeStep())
        points.push_back({query->getColumn(0).getInt64(), query->getColumn(1).getString()});
    return points;
}

void MarketRecords::addPrice(long long at, const std::string& price) {
    Store::Query insert = m_store.query("INSERT INTO prices (at, price) VALUES (?, ?)");
    insert->bind(1, static_cast<int64_t>(at));
    insert->bind(2, price);
    insert->exec();
}

// Gives exactly one entry per time, in the order asked, so callers can pair the two lists by
// index. With prices 5 at 100 and 6 at 200, the times 50, 150 and 200 give 5, 5 and 6.
std::vector<std::string> MarketRecords::pricesAt(const std::vector<long long>& times) {
    std::vector<std::string> prices;
    prices.reserve(times.size());
    Store::Query atOrBefore =
        m_store.query("SELECT price FROM prices WHERE at <= ? ORDER BY at DESC, id DESC LIMIT 1");
    Store::Query earliest = m_store.query("SELECT price FROM prices ORDER BY at ASC, id ASC LIMIT 1");
    for (long long time : times) {
        // The same statement serves each time in turn, and SQLite refuses a new binding on one
        // that has been stepped and not reset.
        atOrBefore->reset();
        atOrBefore->bind(1, static_cast<int64_t>(time));
        if (atOrBefore->executeStep()) {
            prices.push_back(atOrBefore->getColumn(0).getString());
            continue;
        }
        // Reached when the time lies before the first change. With no price at all, an empty
        // string holds the place so that the indexes still match.
        earliest->reset();
        prices.push_back(earliest->executeStep() ? earliest->getColumn(0).getString() : std::string());
    }
    return prices;
}

std::optional<FeeRate> MarketRecords::feeRate(const std::string& rateCode) {
    Store::Query query = m_store.query("SELECT rate, min_line FROM fee_rates WHERE rate_code = ?");
    query->bind(1, rateCode);
    if (!query->executeStep()) return std::nullopt;
    return FeeRate{query->getColumn(0).getString(), query->getColumn(1).getString()};
}

void MarketRecords::setFeeRate(const std::string& rateCode, const FeeRate& rate) {
    // The conflict clause relies on rate_code being unique. Both values are replaced, so a caller
    // changing only the rate must pass the present minLine along.
    Store::Query upsert = m_store.query("INSERT INTO fee_rates (rate_code, rate, min_line) VALUES (?, ?, ?) "
                                        "ON CONFLICT (rate_code) DO UPDATE SET rate = excluded.rate, "
                                        "min_line = excluded.min_line");
    upsert->bind(1, rateCode);
    upsert->bind(2, rate.rate);
    upsert->bind(3, rate.minLine);
    upsert->exec();
}

std::vector<Banner> MarketRecords::banners() {
    std::vector<Banner> banners;
    Store::Query query = m_store.query("SELECT image_path, type, skip_url FROM banners ORDER BY sort, id");
    while (query->executeStep()) {
        banners.push_back({query->getColumn(0).getString(), query->getColumn(1).getString(),
                           query->getColumn(2).getString()});
    }
    return banners;
}

void MarketRecords::addBanner(int sort, const Banner& banner) {
    Store::Query insert =
        m_store.query("INSERT INTO banners (sort, image_path, type, skip_url) VALUES (?, ?, ?, ?)");
    insert->bind(1, sort);
    insert->bind(2, banner.imagePath);
    insert->bind(3, banner.type);
    insert->bind(4, banner.skipUrl);
    insert->exec();
}

std::vector<NewsArticle> MarketRecords::news(const std::string& newsType, long long offset, long long limit) {
    std::vector<NewsArticle> articles;
    // The id tie-break gives paging a full order; without it, articles published at the same time
    // could repeat on one page or be missing from the next. Offset 20 with limit 10 gives the 21st
    // to the 30th.
    Store::Query query =
        m_store.query(std::string(kNewsColumns) +
                      "WHERE news_type = ? ORDER BY published_at DESC, id DESC LIMIT ? OFFSET ?");
    query->bind(1, newsType);
    query->bind(2, static_cast<int64_t>(limit));
    query->bind(3, static_cast<int64_t>(offset));
    while (query->executeStep())
        articles.push_back(articleFromRow(query));
    return articles;
}

std::vector<NewsArticle> MarketRecords::latestNews(long long limit) {
    std::vector<NewsArticle> articles;
    Store::Query query =
        m_store.query(std::string(kNewsColumns) + "ORDER BY published_at DESC, id DESC LIMIT ?");
    query->bind(1, static_cast<int64_t>(limit));
    while (query->executeStep())
        articles.push_back(articleFromRow(query));
    return articles;
}

std::optional<NewsArticle> MarketRecords::article(long long id) {
    Store::Query query = m_store.query(std::string(kNewsColumns) + "WHERE id = ?");
    query->bind(1, static_cast<int64_t>(id));
    if (!query->executeStep()) return std::nullopt;
    return articleFromRow(query);
}

void MarketRecords::addNews(const NewsArticle& article) {
    // The id in the given article is not used: the table assigns one, and the caller is not told
    // which.
    Store::Query insert =
        m_store.query("INSERT INTO news (news_type, title, published_at, body) VALUES (?, ?, ?, ?)");
    insert->bind(1, article.newsType);
    insert->bind(2, article.title);
    insert->bind(3, static_cast<int64_t>(article.publishedAt));
    insert->bind(4, article.body);
    insert->exec();
}

std::vector<TermProduct> MarketRecords::termProducts() {
    std::vector<TermProduct> products;
    Store::Query query = m_store.query("SELECT id, name, rate, days, max_grams, sold_grams, once_only "
                                       "FROM term_products ORDER BY sort, id");
    while (query->executeStep()) {
        TermProduct product;
        product.id = query->getColumn(0).getString();
        product.name = query->getColumn(1).getString();
        product.rate = query->getColumn(2).getString();
        product.days = query->getColumn(3).getInt64();
        product.maxGrams = query->getColumn(4).getString();
        product.soldGrams = query->getColumn(5).getString();
        product.onceOnly = query->getColumn(6).getInt() != 0;
        products.push_back(std::move(product));
    }
    return products;
}

void MarketRecords::addTermProduct(const TermProduct& product, int sort) {
    // The sort number lives in the table only; termProducts returns products in its order but does
    // not hand it back.
    Store::Query insert =
        m_store.query("INSERT INTO term_products (id, name, rate, days, max_grams, sold_grams, "
                      "once_only, sort) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    insert->bind(1, product.id);
    insert->bind(2, product.name);
    insert->bind(3, product.rate);
    insert->bind(4, static_cast<int64_t>(product.days));
    insert->bind(5, product.maxGrams);
    insert->bind(6, product.soldGrams);
    insert->bind(7, product.onceOnly ? 1 : 0);
    insert->bind(8, sort);
    insert->exec();
}

bool MarketRecords::holdsTermProduct(const std::string& userid, const std::string& productId) {
    // No end date is looked at, so a holding whose term has run out still counts as long as its
    // row is there.
    Store::Query query = m_store.query("SELECT 1 FROM term_holdings WHERE userid = ? AND product_id = ?");
    query->bind(1, userid);
    query->bind(2, productId);
    return query->executeStep();
}

} // namespace gateway
