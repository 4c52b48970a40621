#pragma once

#include <nlohmann/json.hpp>

// One store of "customer/putShopList", kept as received: "id", "name", "phone", "address", "opentime",
// "status" ("1" when this customer booked a visit) and "bespeakDate". The picker hands the very
// dictionary of the tapped row to the order page, whose order sends its "id" as "addressId".
using StoreRecord = nlohmann::json;
