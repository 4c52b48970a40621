#pragma once

#include <nlohmann/json.hpp>

#include <string>

// The query an order screen hands to the coupon picker (`paramDic`), sent with "page" and "size"
// as the body of "person/couponListByPay". All values are texts.
class CouponQueryParams {
public:
    // productType: "1" current gold, "2" fixed-term gold, "3" physical gold; buyCastPriceType: "2" by
    // weight, "1" by amount; buyPrice: the typed number (or the products' total); goldPrice: the price
    // the order screen computes with.
    static nlohmann::json make(const std::string& productType, const std::string& productId,
                               const std::string& buyCastPriceType, const std::string& buyPrice,
                               const std::string& goldPrice);
};
