#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gateway {

class Store;

// A coupon campaign of the platform that a customer claims once; the invitation campaign is claimed by
// inviting friends instead.
struct CouponOffer {
    std::string id;
    std::string title;
    std::string content;
    std::string url;
    bool isInvitation = false;
    std::string couponName;
    std::string couponType;
    std::string costType;
    std::string cost;
    std::string couponContent;
    std::string productTypes;
    std::string minOrder;
    int validityDays = 30;
};

// The campaigns and their claims. Writes run inside the caller's transaction.
class CouponOfferRecords {
public:
    explicit CouponOfferRecords(Store& store) : m_store(store) {}

    void add(const CouponOffer& offer, int sort);
    // The campaigns in their order: `size` of them after the first `offset`.
    std::vector<CouponOffer> page(long long offset, long long size);
    std::optional<CouponOffer> find(const std::string& id);
    bool hasClaimed(const std::string& offerId, const std::string& userid);
    // Records the claim and issues the campaign's coupon to the customer.
    void claim(const CouponOffer& offer, const std::string& userid, long long now);

private:
    Store& m_store;
};

} // namespace gateway
