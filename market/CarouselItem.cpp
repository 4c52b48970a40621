/*
 * Wraps each entry of the answer's list in an item that keeps its JSON and reads it afresh on each
 * call; a tap is routed by the text of the entry's type.
 */
#include "market/CarouselItem.h"

#include "core/AnswerFields.h"
#include "market/MarketRoutes.h"
#include "market/TextValue.h"

namespace {

const nlohmann::json& fieldOf(const nlohmann::json& dictionary, const char* key) {
    return AnswerFields::value(dictionary, key);
}

} // namespace

std::vector<CarouselItem> CarouselItem::listFrom(const nlohmann::json& body) {
    std::vector<CarouselItem> items;
    for (const auto& entry : AnswerFields::list(body, "list"))
        items.emplace_back(entry);
    return items;
}

CarouselItem::CarouselItem(nlohmann::json dictionary) : m_dictionary(std::move(dictionary)) {}

std::string CarouselItem::imgUrl() const {
    return TextValue::textOf(fieldOf(m_dictionary, "imgUrl"));
}

std::string CarouselItem::type() const {
    return TextValue::textOf(fieldOf(m_dictionary, "type"));
}

// Hands out the raw value rather than its text, so that open() can tell null from an empty text.
const nlohmann::json& CarouselItem::skipUrl() const {
    return fieldOf(m_dictionary, "skipUrl");
}

void CarouselItem::open(const std::shared_ptr<ui::NavigationController>& navigation) const {
    const std::string kind = type();
    const std::string target = TextValue::textOf(skipUrl());
    if (kind == "1") {
        MarketRoutes::selectAccountTab();
    } else if (kind == "2") {
        // Null is tested on the raw value because target is already text; a present but empty
        // address still opens the game, unlike the news branch below.
        if (!skipUrl().is_null()) MarketRoutes::openGame(navigation, target);
    } else if (!target.empty()) {
        MarketRoutes::openNews(navigation, target);
    }
}
