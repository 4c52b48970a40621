#pragma once

#include <nlohmann/json.hpp>

#include <string>

// The body of "deal/regOrderNoBySn": a dictionary of texts built fresh by an order screen. Keys a
// kind of order does not use are left out altogether.
class OrderRegistrationBody {
public:
    static constexpr const char* kCurrentGoldProduct = "Quorvel--活期金 "; // with its trailing blank
    static constexpr const char* kTermGoldProduct = "Quorvel--定期金";
    static constexpr const char* kPhysicalGoldProduct = "Quorvel--提金产品";

    // A current-gold order ("buyType" "1"): the price the screen computed with, "2" by weight or "1"
    // by amount, the typed number, the chosen coupon (empty for none) and the money to pay.
    static nlohmann::json currentGold(const std::string& goldPrice, const std::string& buyCastPriceType,
                                      const std::string& buyPrice, const std::string& couponId,
                                      const std::string& netMoney);
    // The keys every kind shares: "goldPrice", "couponId", "netMoney", "userip", "productname" and
    // "productdesc".
    static nlohmann::json common(const std::string& buyType, const std::string& goldPrice,
                                 const std::string& couponId, const std::string& netMoney,
                                 const std::string& productText);
};
