#pragma once

#include <nlohmann/json.hpp>

#include <optional>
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
    // A fixed-term order ("buyType" "2") of the product `termGoldId`: as a current-gold order, plus
    // the current gold used ("activeGoldNum", left out while the form has no such field).
    static nlohmann::json termGold(const std::string& goldPrice, const std::string& buyCastPriceType,
                                   const std::string& buyPrice, const std::string& couponId,
                                   const std::optional<std::string>& activeGoldNum,
                                   const std::string& netMoney, const std::string& termGoldId);

    // The values of the older long form (`OrderRegistrationLongBody`) that the older purchase forms post
    // to "customer/regOrderNoBySn"; the session's user, device and client address and the end-of-payment
    // marker are filled in by `longBody`.
    struct LongBodyValues {
        std::string buyType;
        std::string goldPrice;
        std::string originalPrice; // also sent as "currentPrice"
        std::string goldNum;
        std::string activeGoldNum;
        std::string money;
        std::string couponId;
        std::string productId;
        std::string sxfRate;
        std::string productText; // "productname" and "productdesc"
    };
    static constexpr const char* kOlderCurrentGoldProduct = "Quorvel--活期金 "; // with its trailing blank
    static constexpr const char* kOlderTermGoldProduct = "Quorvel--定期金 ";    // with its trailing blank
    static nlohmann::json longBody(const LongBodyValues& values);

    // The keys every kind shares: "goldPrice", "couponId", "netMoney", "userip", "productname" and
    // "productdesc".
    static nlohmann::json common(const std::string& buyType, const std::string& goldPrice,
                                 const std::string& couponId, const std::string& netMoney,
                                 const std::string& productText);
};
