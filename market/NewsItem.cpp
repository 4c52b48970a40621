#include "market/NewsItem.h"

#include "market/TextValue.h"

nlohmann::json NewsItem::pageBody(int page, const char* newsType) {
    return {{"pageNo", std::to_string(page)}, {"pageSize", kPageSize}, {"newsType", newsType}};
}

std::vector<NewsItem> NewsItem::listFrom(const nlohmann::json& body) {
    std::vector<NewsItem> items;
    if (!body.is_object() || !body.contains("data") || !body["data"].is_array()) return items;
    for (const auto& entry : body["data"])
        items.emplace_back(entry);
    return items;
}

NewsItem::NewsItem(nlohmann::json dictionary) : m_dictionary(std::move(dictionary)) {}

std::string NewsItem::text(const char* key) const {
    if (!m_dictionary.is_object() || !m_dictionary.contains(key)) return {};
    return TextValue::textOf(m_dictionary.at(key));
}
