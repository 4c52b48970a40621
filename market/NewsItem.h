#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// One entry of the news lists of "information/goldlInformationList": the headline, the publication
// time as sent and the article's address.
class NewsItem {
public:
    static constexpr const char* kPath = "information/goldlInformationList";
    static constexpr const char* kPageSize = "10";
    // The list kinds: gold news and the expert column's reviews.
    static constexpr const char* kGoldNews = "1";
    static constexpr const char* kReviews = "0";

    // The request body for a page (from 1) of a kind.
    static nlohmann::json pageBody(int page, const char* newsType);
    // The items of an answer body's "data"; none when it has none.
    static std::vector<NewsItem> listFrom(const nlohmann::json& body);

    explicit NewsItem(nlohmann::json dictionary);

    std::string news_title() const { return text("news_title"); }
    std::string create_datetime() const { return text("create_datetime"); }
    std::string external_media_link() const { return text("external_media_link"); }

private:
    std::string text(const char* key) const;

    nlohmann::json m_dictionary;
};
