/*
 * Builds a customer from a JSON description and stores it. Parsing and storing are separate:
 * fromJson() checks the whole description without touching the store, and seedCustomer() then
 * writes the result through CustomerRecords. The small readers return false on bad input and leave
 * a message in an optional error string, where the first problem found is the one reported.
 * Storing starts with the customer row, because the later writes need its userid.
 */
#include "gateway/store/CustomerSeed.h"

#include "gateway/support/TextChecks.h"
#include "platform/security/MD5.h"

#include "gateway/store/Store.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <nlohmann/json.hpp>

namespace gateway {

namespace {

using decimal::Decimal;
using Json = nlohmann::json;

// Gives back false so that a reader can record the message and fail in one return statement. A
// null `error` means the caller wants no message.
bool customerSeedFail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// A missing key and a JSON null both succeed and leave the target untouched, so the caller decides
// whether the value is required. Only a value of another type fails.
bool readOptionalText(const Json& json, const char* key, std::optional<std::string>& target,
                      std::string* error) {
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return true;
    if (!it->is_string()) return customerSeedFail(error, std::string("\"") + key + "\" must be text");
    target = it->get<std::string>();
    return true;
}

// Amounts must be JSON text: "1.5" is accepted, while the number 1.5 becomes not-a-number and is
// refused, as is "-1". A null is refused too, unlike in readOptionalText(). The target is written
// only after the check, so a refused value never reaches it.
bool readGrams(const Json& balances, const char* key, Decimal& target, std::string* error) {
    auto it = balances.find(key);
    if (it == balances.end()) return true;
    const Decimal value = it->is_string() ? Decimal::parse(it->get<std::string>()) : Decimal::notANumber();
    if (value.isNaN() || value.sign() < 0)
        return customerSeedFail(error, std::string("\"") + key + "\" must be a decimal text");
    target = value;
    return true;
}

// Accepts a password as plain text, which is digested here, or as a ready digest. If both are
// given the digest wins, because it is assigned last; if neither is, the target stays empty.
bool readPassword(const Json& json, const char* plainKey, const char* digestKey,
                  std::optional<std::string>& target, std::string* error) {
    std::optional<std::string> plain, digest;
    if (!readOptionalText(json, plainKey, plain, error) || !readOptionalText(json, digestKey, digest, error))
        return false;
    if (digest && !isPasswordDigest(*digest))
        return customerSeedFail(error, std::string("\"") + digestKey + "\" must be 32 lower-case hex digits");
    if (plain) target = security::md5Hex(*plain);
    if (digest) target = digest;
    return true;
}

} // namespace

std::optional<CustomerSeed> CustomerSeed::fromJson(const Json& json, std::string* error) {
    if (!json.is_object()) {
        customerSeedFail(error, "the customer must be a JSON object");
        return std::nullopt;
    }
    CustomerSeed seed;
    std::optional<std::string> phone, password, tradePassword, oldCard, inviter;
    // The || chain stops at the first failure, so a later reader cannot overwrite its message.
    if (!readOptionalText(json, "phone", phone, error) ||
        !readPassword(json, "password", "passwordDigest", password, error) ||
        !readPassword(json, "tradePassword", "tradePasswordDigest", tradePassword, error) ||
        !readOptionalText(json, "oldBankCard", oldCard, error) ||
        !readOptionalText(json, "inviter", inviter, error)) {
        return std::nullopt;
    }
    if (!phone || !isMobileNumber(*phone)) {
        customerSeedFail(error, "\"phone\" must be an 11-digit mobile number");
        return std::nullopt;
    }
    seed.phone = *phone;
    seed.passwordDigest = password.value_or(security::md5Hex("abc123"));
    // Unlike the login password, this one has no default: left out, it stays empty and
    // seedCustomer() sets no trade password.
    seed.tradePasswordDigest = tradePassword;
    seed.oldBankCard = oldCard.value_or("");
    seed.inviterUserid = inviter;
    if (auto it = json.find("realName"); it != json.end() && !it->is_null()) {
        // Name and ID number are required together, since a customer counts as verified only with
        // both.
        if (!it->is_object() || !readOptionalText(*it, "name", seed.realName, error) ||
            !readOptionalText(*it, "idNumber", seed.idNumber, error) || !seed.realName || !seed.idNumber) {
            // The general message fills in only when no reader has left a more exact one, such as
            // that "name" must be text. This works only if the caller passes in an empty string.
            if (error && error->empty()) *error = "\"realName\" needs \"name\" and \"idNumber\"";
            return std::nullopt;
        }
    }
    // A missing "balances" keeps the default amounts, and single amounts may be left out as well.
    // An explicit null is refused here, while "realName" and "bankCard" treat null as missing.
    if (auto it = json.find("balances"); it != json.end()) {
        if (!it->is_object() || !readGrams(*it, "gold_active", seed.balances.goldActive, error) ||
            !readGrams(*it, "gold_solid", seed.balances.goldSolid, error) ||
            !readGrams(*it, "gold_freeze", seed.balances.goldFreeze, error) ||
            !readGrams(*it, "profit_yes", seed.balances.profitYes, error) ||
            !readGrams(*it, "profit_all", seed.balances.profitAll, error)) {
            if (error && error->empty()) *error = "\"balances\" must be an object";
            return std::nullopt;
        }
    }
    if (auto it = json.find("bankCard"); it != json.end() && !it->is_null()) {
        std::optional<std::string> number, bankName;
        if (!it->is_object() || !readOptionalText(*it, "number", number, error) ||
            !readOptionalText(*it, "bankName", bankName, error) || !number) {
            if (error && error->empty()) *error = "\"bankCard\" needs \"number\"";
            return std::nullopt;
        }
        seed.bankCard = *number;
        seed.bankName = bankName.value_or("银行卡");
    }
    return seed;
}

// Gives the new userid, or nothing if the phone number is already registered; that check comes
// before any write. The writes form one unit and rely on the caller's transaction to be kept or
// dropped together.
std::optional<std::string> seedCustomer(Store& store, const CustomerSeed& seed, long long now) {
    CustomerRecords customers(store);
    if (customers.findByPhone(seed.phone)) return std::nullopt;
    const std::string userid = customers.create(seed.phone, seed.passwordDigest, now, seed.inviterUserid);
    if (seed.realName && seed.idNumber) customers.setRealName(userid, *seed.realName, *seed.idNumber, now);
    if (seed.tradePasswordDigest) customers.setTradePassword(userid, *seed.tradePasswordDigest);
    // Runs even without a card in the seed and then stores the seed's default texts.
    customers.setBankCard(userid, seed.bankCard, seed.bankName, seed.oldBankCard);
    // Works because create() has already inserted the balances row that this call updates.
    customers.setBalances(userid, seed.balances);
    // create() has put the inviter on the customer's row; the invitations row also records when
    // the invited customer registered.
    if (seed.inviterUserid) {
        Store::Query invite =
            store.query("INSERT INTO invitations (invitee_userid, inviter_userid, registered_at) "
                        "VALUES (?, ?, ?)");
        invite->bind(1, userid);
        invite->bind(2, *seed.inviterUserid);
        invite->bind(3, static_cast<int64_t>(now));
        invite->exec();
    }
    return userid;
}

} // namespace gateway
