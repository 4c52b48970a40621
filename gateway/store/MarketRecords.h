#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gateway {

class Store;

struct PricePoint {
    long long at = 0;
    std::string price;
};

struct Banner {
    std::string imagePath; // path on this server
    std::string type;      // "1" account tab, "2" game, other: web page
    std::string skipUrl;   // path on this server, or an absolute address
};

struct NewsArticle {
    long long id = 0;
    std::string newsType; // "1" gold news, "0" expert reviews
    std::string title;
    long long publishedAt = 0;
    std::string body;
};

struct FeeRate {
    std::string rate;
    std::string minLine;
};

struct TermProduct {
    std::string id;
    std::string name;
    std::string rate; // per cent a year
    long long days = 0;
    std::string maxGrams;
    std::string soldGrams;
    bool onceOnly = false;
};

// Market reference data: the price and its history, fee rates, banners, news and fixed-term products.
class MarketRecords {
public:
    explicit MarketRecords(Store& store) : m_store(store) {}

    std::optional<std::string> currentPrice();
    // The latest `count` price changes, newest first.
    std::vector<PricePoint> latestPrices(int count);
    void addPrice(long long at, const std::string& price);
    // The price in force at each of the given times (the latest change at or before it; the earliest
    // known price before the history starts).
    std::vector<std::string> pricesAt(const std::vector<long long>& times);

    std::optional<FeeRate> feeRate(const std::string& rateCode);
    void setFeeRate(const std::string& rateCode, const FeeRate& rate);

    std::vector<Banner> banners();
    void addBanner(int sort, const Banner& banner);

    std::vector<NewsArticle> news(const std::string& newsType, long long offset, long long limit);
    std::vector<NewsArticle> latestNews(long long limit);
    std::optional<NewsArticle> article(long long id);
    void addNews(const NewsArticle& article);

    std::vector<TermProduct> termProducts();
    void addTermProduct(const TermProduct& product, int sort);
    // Whether the customer already holds the product.
    bool holdsTermProduct(const std::string& userid, const std::string& productId);

private:
    Store& m_store;
};

} // namespace gateway
