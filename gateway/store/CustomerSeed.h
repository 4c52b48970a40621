#pragma once

#include "gateway/store/CustomerRecords.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace gateway {
class Store;
}

namespace gateway {

// A customer put straight into the store (fixtures and the control API), with the state a test needs.
struct CustomerSeed {
    std::string phone;
    std::string passwordDigest;
    std::optional<std::string> realName;
    std::optional<std::string> idNumber;
    std::optional<std::string> tradePasswordDigest;
    Balances balances;
    std::string bankCard;
    std::string bankName;
    std::string oldBankCard;
    std::optional<std::string> inviterUserid;

    // Reads the control API's JSON form: "phone", "password" (plain; stored as its MD5 digest, the form
    // the application sends) or "passwordDigest", "realName" {"name", "idNumber"}, "tradePassword" or
    // "tradePasswordDigest", "balances" {"gold_active", "gold_solid", "gold_freeze", "profit_yes",
    // "profit_all"}, "bankCard" {"number", "bankName"}, "oldBankCard", "inviter" (a user id).
    static std::optional<CustomerSeed> fromJson(const nlohmann::json& json, std::string* error);
};

// Inserts the customer; gives the new user id, or nothing when the number is taken.
std::optional<std::string> seedCustomer(Store& store, const CustomerSeed& seed, long long now);

} // namespace gateway
