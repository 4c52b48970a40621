#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gateway {

class Store;

// A paid physical-gold order on its way to the customer.
struct DeliveryOrder {
    std::string id;
    std::string orderId;
    std::string userid;
    std::string productId;
    long long num = 1;
    std::string grams;      // the order's total grams
    std::string userGold;   // current gold spent
    std::string userCoupon; // the coupon's effect as shown ("-0.5克"), empty without one
    std::string userCash;   // money paid
    std::string totalPrice; // the products' and express total in yuan
    std::string takeType;   // "2" express, "1" pick-up
    std::string receiver;
    std::string phone;
    std::string address;
    long long createdAt = 0;
};

struct DeliveryStep {
    std::string des;
    long long at = 0;
};

// Delivery orders and their progress. The steps follow the simulated clock: paid at once, packed two
// hours later, shipped (or ready at the store) after a day, received after three days.
class DeliveryOrderRecords {
public:
    explicit DeliveryOrderRecords(Store& store) : m_store(store) {}

    // Stores the order and gives its id ("D" and a number).
    std::string add(DeliveryOrder order);
    // One page of the customer's orders, newest first.
    std::vector<DeliveryOrder> orders(const std::string& userid, long long offset, long long limit);
    std::optional<DeliveryOrder> find(const std::string& userid, const std::string& id);

    // The steps reached by `now`, oldest first.
    static std::vector<DeliveryStep> progress(const DeliveryOrder& order, long long now);

private:
    Store& m_store;
};

} // namespace gateway
