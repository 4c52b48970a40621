#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gateway {

class Store;

// A coupon issued to a customer. couponType "2" takes off an amount (costType "0": grams, otherwise
// yuan); couponType "3" is a discount (cost = the share of the price paid, such as "0.9").
struct Coupon {
    std::string id;
    std::string userid;
    std::string offerId;
    std::string name;
    std::string couponType;
    std::string costType;
    std::string cost;
    std::string content;
    std::string productTypes = "1,2,3"; // the order kinds ("buyType") it serves, comma-separated
    std::string minOrder = "0";         // the least order money (yuan) it applies to
    long long issuedAt = 0;
    long long expiresAt = 0;
    std::string state = "unused"; // unused, used, expired
    std::string usedOrderId;

    bool servesProduct(const std::string& productType) const;
};

// Reading and writing coupons inside the caller's transaction.
class CouponRecords {
public:
    explicit CouponRecords(Store& store) : m_store(store) {}

    // Gives the new coupon's id.
    std::string issue(Coupon coupon);
    std::optional<Coupon> find(const std::string& id);
    // The customer's unused coupons that have not run out at `now`, oldest first.
    std::vector<Coupon> unused(const std::string& userid, long long now);
    void markUsed(const std::string& id, const std::string& orderId);

private:
    Store& m_store;
};

} // namespace gateway
