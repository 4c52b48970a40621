#pragma once

#include "platform/decimal/Decimal.h"

#include <optional>
#include <string>

namespace gateway {

class Store;

struct Customer {
    std::string userid;
    std::string phone;
    std::string passwordDigest;
    std::optional<std::string> realName;
    std::optional<std::string> idNumber; // as the customer typed it
    std::optional<std::string> tradePasswordDigest;
    int tradeWrongCount = 0;
    std::optional<long long> tradeFrozenUntil;
    std::optional<long long> tradeVerifiedAt;
    std::string tradeVerifiedToken; // the session that checked the trade password last
    std::string bankCard;
    std::string bankName;
    std::string oldBankCard;
    std::optional<std::string> inviterUserid;

    bool isVerified() const { return realName.has_value() && idNumber.has_value(); }
    bool isTradeFrozen(double now) const {
        return tradeFrozenUntil && static_cast<double>(*tradeFrozenUntil) > now;
    }
};

struct Balances {
    decimal::Decimal goldActive;
    decimal::Decimal goldSolid;
    decimal::Decimal goldFreeze;
    decimal::Decimal profitYes;
    decimal::Decimal profitAll;

    decimal::Decimal goldAll() const { return goldActive + goldSolid + goldFreeze; }
};

// One movement of current gold, as the current-gold record list shows it.
struct LedgerEntry {
    std::string kind;     // signIn, buy, sell, interest, redPacket, delivery, fixedTerm, reward
    std::string typeName; // the operation's name shown to the customer ("签到", "买入", ...)
    char direction = '+'; // '+' received, '-' given
    decimal::Decimal grams;
    std::string goldPrice;
    std::string typeCode; // "HTM" for a sale
    std::string refId;
};

// What the main page shows a customer, read in one query.
struct MainPageData {
    Balances balances;
    std::string price;    // the current price, or empty text
    std::string couponId; // the oldest unused coupon, or empty text
    std::string bankCard;
    std::string bankName;
    std::string oldBankCard;
};

// Reading and writing customers, their balances and their gold ledger. All writes run inside the
// caller's transaction.
class CustomerRecords {
public:
    explicit CustomerRecords(Store& store) : m_store(store) {}

    std::optional<Customer> findByPhone(const std::string& phone);
    std::optional<Customer> findById(const std::string& userid);
    // Creates the customer with empty balances and gives the new user id ("10001", "10002", ...).
    std::string create(const std::string& phone, const std::string& passwordDigest, long long now,
                       const std::optional<std::string>& inviterUserid);

    void setPasswordDigest(const std::string& userid, const std::string& digest);
    void setRealName(const std::string& userid, const std::string& name, const std::string& idNumber,
                     long long now);
    // Whether another customer holds this ID number (compared with an upper-case check character).
    bool isIdentityNumberTaken(const std::string& idNumber, const std::string& exceptUserid);
    // Sets the trade password, lifts a freeze and ends the proof an earlier check gave.
    void setTradePassword(const std::string& userid, const std::string& digest);
    // A freeze (`frozenUntil`) also ends the proof an earlier check gave.
    void setTradeAttempts(const std::string& userid, int wrongCount, std::optional<long long> frozenUntil);
    // A successful trade-password check at `at` by the session of `token`.
    void setTradeVerified(const std::string& userid, long long at, const std::string& token);
    void setBankCard(const std::string& userid, const std::string& number, const std::string& bankName,
                     const std::string& oldCard);

    Balances balances(const std::string& userid);
    void setBalances(const std::string& userid, const Balances& balances);
    void appendLedger(const std::string& userid, long long at, const LedgerEntry& entry);

    // The oldest unused coupon of the customer, or empty text.
    std::string firstUnusedCouponId(const std::string& userid);
    // The customer's main page (balances, price, oldest unused coupon, cards); none without the customer.
    std::optional<MainPageData> mainPageData(const std::string& userid);

private:
    std::optional<Customer> findWhere(const char* condition, const std::string& value);
    Store& m_store;
};

} // namespace gateway
