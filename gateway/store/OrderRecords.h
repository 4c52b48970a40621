#pragma once

#include "platform/decimal/Decimal.h"

#include <optional>
#include <string>
#include <vector>

namespace gateway {

class Store;

// One purchase order as the store keeps it: its terms and its figures, not the request that placed it.
// Amounts are decimal texts.
struct Order {
    std::string id;
    std::string userid;
    std::string buyType;       // "1" current gold, "2" fixed term, "3" physical gold
    std::string castPriceType; // "2" by weight, "1" by amount
    std::string inputValue;    // the number the customer typed (grams or yuan)
    std::string goldPrice;     // the price the order was computed with
    std::string grams = "0";   // grams bought (credited on payment)
    std::string feeGrams = "0";
    std::string feeMoney = "0";
    std::string moneyDue = "0";
    std::string couponId;
    std::string couponGrams = "0";
    std::string couponValue; // money due after the coupon, before the fee; empty without a coupon
    std::string activeGoldUsed = "0";
    std::string termProductId;
    std::string productId;
    long long amount = 1;
    std::string takeType;
    std::string addressId;
    // Where a physical-gold order goes, copied from the address or the store when the order is
    // registered, so that later changes to the address book do not change it.
    std::string receiver;
    std::string receiverPhone;
    std::string receiverAddress;
    std::string bankCard; // the card given with the order, bound when it is paid
    std::string state;    // PENDING_PAYMENT, PAID, CANCELLED, EXPIRED
    long long createdAt = 0;
    std::optional<long long> paidAt;
    long long expiresAt = 0;
    std::string payToken; // the secret of the payment page's address
    std::string form;     // the form of the body that placed it: "" the current one, "older", "long"
};

// Reading and writing orders inside the caller's transaction.
class OrderRecords {
public:
    static constexpr const char* kPending = "PENDING_PAYMENT";
    static constexpr const char* kPaid = "PAID";
    static constexpr const char* kCancelled = "CANCELLED";
    static constexpr const char* kExpired = "EXPIRED";

    explicit OrderRecords(Store& store) : m_store(store) {}

    void insert(const Order& order);
    std::optional<Order> find(const std::string& id);
    std::optional<Order> findByPayToken(const std::string& token);
    // Every order, newest first; only the customer's when `userid` is not empty.
    std::vector<Order> list(const std::string& userid);
    // The customer's pending orders whose time has not run out, newest first.
    std::vector<Order> livePending(const std::string& userid, long long now);
    void setState(const std::string& id, const std::string& state, std::optional<long long> paidAt);
    // Marks pending orders whose time ran out as expired; gives their ids.
    std::vector<std::string> expireOverdue(long long now);

    // What live pending orders hold back: a coupon, current gold, fixed-term product grams.
    bool isCouponReserved(const std::string& couponId, long long now);
    std::string reservedActiveGold(const std::string& userid, long long now);
    // The customer's current gold less what live pending orders hold: what a sale or a red packet may
    // take.
    decimal::Decimal availableActiveGold(const std::string& userid, long long now);
    std::string reservedTermGrams(const std::string& productId, long long now);
    bool hasLiveTermOrder(const std::string& userid, const std::string& productId, long long now);

private:
    std::vector<Order> select(const std::string& where, const std::string& value);
    Store& m_store;
};

} // namespace gateway
