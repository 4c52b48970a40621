#pragma once

#include <nlohmann/json.hpp>

// One city of "customer/cityList", kept as received: "cityId" (sent as the store list's "city") and
// "cityName".
using CityRecord = nlohmann::json;
