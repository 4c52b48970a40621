/*
 * Turns the raw pairs of one period into points, skipping what does not have the expected shape.
 */
#include "market/GoldPriceSeries.h"

#include "market/TextValue.h"

GoldPriceSeries::GoldPriceSeries(nlohmann::json data) : m_data(std::move(data)) {}

std::vector<GoldPriceSeries::Point> GoldPriceSeries::points(const std::string& key) const {
    std::vector<Point> points;
    // The key must be known to exist before the lookup, because operator[] on a const JSON object
    // cannot add a missing one.
    if (!m_data.is_object() || !m_data.contains(key) || !m_data[key].is_array()) return points;
    for (const auto& point : m_data[key]) {
        if (!point.is_array() || point.size() < 2) continue;
        // Milliseconds become seconds: 1700000000000 gives 1700000000.
        points.push_back({TextValue::doubleValueOf(point[0]) / 1000.0, TextValue::doubleValueOf(point[1])});
    }
    return points;
}
