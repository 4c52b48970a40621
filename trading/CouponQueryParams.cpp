/*
 * Packs the five texts of an order into one JSON object under the keys of the coupon query,
 * passing each value on unchanged, empty ones included.
 */
#include "trading/CouponQueryParams.h"

nlohmann::json CouponQueryParams::make(const std::string& productType, const std::string& productId,
                                       const std::string& buyCastPriceType, const std::string& buyPrice,
                                       const std::string& goldPrice) {
    return {{"productType", productType},
            {"productId", productId},
            {"buyCastPriceType", buyCastPriceType},
            {"buyPrice", buyPrice},
            {"goldPrice", goldPrice}};
}
