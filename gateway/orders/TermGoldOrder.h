#pragma once

#include "gateway/orders/OrderKind.h"
#include "gateway/store/MarketRecords.h"

#include <variant>

namespace gateway {

// Fixed-term gold ("buyType" "2") of the product "termGoldId", partly paid with current gold O
// ("activeGoldNum", at most the free balance and at most G − C). With the "solidG" rate R:
// base = G − C − O; F = base × R up 3 (0 below 0.001 g); FM = F × P up 2; OM = O × P down 2;
// grams due N = G + F − C − O; money due M = 0 when N is 0, else V + FM − OM, where V is the money due
// after the coupon (the purchase's money without one). Paying debits O of current gold and creates a
// holding of G grams.
class TermGoldOrder : public OrderKind {
public:
    std::optional<Answer> price(const OrderInputs& inputs, Order& order) const override;
    std::optional<Answer> figure(const OrderInputs& inputs, Order& order) const override;
    std::string title(Store& store, const Order& order) const override;
    void fulfil(Store& store, const Order& order, long long now) const override;

    // The product, when `grams` more of it may be sold to the customer: it exists, the amount left
    // (less what pending orders hold) covers the grams, and a once-only product is not yet held or
    // ordered by the customer.
    static std::variant<TermProduct, Answer>
    checkProduct(const OrderInputs& inputs, const std::string& productId, const decimal::Decimal& grams);
    // The current gold used as typed ("" or absent: none), or the refusal.
    static std::variant<decimal::Decimal, Answer> readActiveGold(const std::string& text);
};

} // namespace gateway
