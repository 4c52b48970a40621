#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// The gold price over 24 hours, 7 days and 30 days: the answer body's "data" of
// "information/goldPriceInformation", with the keys "list24", "list7" and "list30", each a list of
// points [milliseconds since 1970, price in yuan per gram] (numbers or texts).
class GoldPriceSeries {
public:
    static constexpr const char* kPath = "information/goldPriceInformation";

    struct Point {
        double time; // seconds since 1970
        double price;
    };

    GoldPriceSeries() = default;
    explicit GoldPriceSeries(nlohmann::json data);

    // The points of a period; none when the key is missing.
    std::vector<Point> points(const std::string& key) const;

private:
    nlohmann::json m_data;
};
