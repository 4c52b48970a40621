#pragma once

#include "platform/decimal/Decimal.h"

#include <optional>
#include <string>

namespace gateway {

class Store;
struct TermProduct;

// Fixed-term purchases: the holdings they create and the grams they take from the product's amount.
class TermHoldingRecords {
public:
    explicit TermHoldingRecords(Store& store) : m_store(store) {}

    std::optional<TermProduct> product(const std::string& id);
    // Adds the holding of `grams` bought at `now` by the order, with the profit the product's yearly
    // rate gives over its days (grams to four places, down), and counts the grams as sold.
    void addHolding(const std::string& userid, const TermProduct& product, const std::string& orderId,
                    const decimal::Decimal& grams, long long now);

private:
    Store& m_store;
};

} // namespace gateway
