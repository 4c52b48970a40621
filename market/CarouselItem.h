#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace ui {
class NavigationController;
}

// One promotional image of the home screens' strip, an entry of the answer "list" of
// "carouselFigure/findCarouselFigure": the image's address "imgUrl", what a tap opens ("type": "1" the
// account tab, "2" the guessing game at "skipUrl", anything else the news page at "skipUrl").
class CarouselItem {
public:
    static constexpr const char* kPath = "carouselFigure/findCarouselFigure";

    // The items of an answer body; none when it has no "list".
    static std::vector<CarouselItem> listFrom(const nlohmann::json& body);

    explicit CarouselItem(nlohmann::json dictionary);

    std::string imgUrl() const;
    std::string type() const;
    // The target address: a text, or null or missing.
    const nlohmann::json& skipUrl() const;

    // Opens what a tap on the image leads to, pushing onto the navigation controller: the account
    // tab, the game page (unless the address is missing or null) or the news page (unless it is
    // missing, null or empty).
    void open(const std::shared_ptr<ui::NavigationController>& navigation) const;

private:
    nlohmann::json m_dictionary;
};
