/*
 * Builds the list request and wraps each entry of the answer, whose fields are looked up on each
 * access.
 */
#include "market/NewsItem.h"

#include "core/AnswerFields.h"
#include "market/TextValue.h"

nlohmann::json NewsItem::pageBody(int page, const char* newsType) {
    // The page number travels as text: page 2 is sent as "2", like the other two values.
    return {{"pageNo", std::to_string(page)}, {"pageSize", kPageSize}, {"newsType", newsType}};
}

std::vector<NewsItem> NewsItem::listFrom(const nlohmann::json& body) {
    std::vector<NewsItem> items;
    for (const auto& entry : AnswerFields::list(body, "data"))
        items.emplace_back(entry);
    return items;
}

NewsItem::NewsItem(nlohmann::json dictionary) : m_dictionary(std::move(dictionary)) {}

std::string NewsItem::text(const char* key) const {
    return TextValue::textOf(AnswerFields::value(m_dictionary, key));
}
