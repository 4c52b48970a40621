#pragma once

#include "platform/decimal/Decimal.h"

#include <optional>
#include <string>
#include <vector>

namespace gateway {

class Store;

// One row of the gold ledger as the records list shows it.
struct LedgerRow {
    long long id = 0;
    long long at = 0;
    std::string typeName;
    char direction = '+';
    std::string grams;
    std::string goldPrice;
    std::string typeCode;
    std::string refId;
};

struct ProfitRow {
    std::string day; // "yyyy-MM-dd", Beijing
    std::string grams;
};

struct TermHolding {
    std::string productName;
    std::string rate; // per cent a year
    long long beginAt = 0;
    long long endAt = 0;
    std::string grams;
    std::string expectedProfit;
};

// A sale of current gold for money paid to the bound card.
struct Sale {
    std::string id;
    std::string userid;
    long long createdAt = 0;
    std::string grams;
    std::string goldPrice;
    std::string rate;
    std::string fee;
    std::string income;
    long long arrivalAt = 0;
};

// What a customer holds and earned: the ledger of current gold, the daily profits, the fixed-term
// holdings and the sales. Writes run inside the caller's transaction.
class HoldingRecords {
public:
    explicit HoldingRecords(Store& store) : m_store(store) {}

    // The customer's ledger, newest first, `limit` rows after skipping `offset`.
    std::vector<LedgerRow> ledger(const std::string& userid, long long offset, long long limit);
    // The customer's daily profits, newest day first.
    std::vector<ProfitRow> profits(const std::string& userid, long long offset, long long limit);
    // Records the day's profit; false when the day is already recorded for the customer.
    bool addProfit(const std::string& userid, const std::string& day, const decimal::Decimal& grams);

    // Every fixed-term holding of the customer, newest first.
    std::vector<TermHolding> termHoldings(const std::string& userid);
    // The grams and yearly rates (per cent) of the customer's holdings running over [from, to).
    std::vector<std::pair<decimal::Decimal, decimal::Decimal>> runningHoldings(const std::string& userid,
                                                                               long long from, long long to);
    void addTermHolding(const std::string& userid, const std::string& productId, const TermHolding& holding);

    void addSale(const Sale& sale);
    std::optional<Sale> sale(const std::string& id);

    // Every customer with a balance row.
    std::vector<std::string> customerIds();

private:
    Store& m_store;
};

} // namespace gateway
