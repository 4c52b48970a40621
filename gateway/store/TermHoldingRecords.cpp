/*
 * Finds fixed-term products and books purchases of them through the store it is given. A product
 * found by id is passed back in with a purchase, whose holding row and raised sold total are both
 * worked out from that copy. The two writes open no transaction here, so the caller's must enclose
 * them to keep them together.
 */
#include "gateway/store/TermHoldingRecords.h"

#include "gateway/store/MarketRecords.h"
#include "gateway/store/Store.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

using decimal::Decimal;

namespace {

constexpr long long kTermHoldingDay = 24 * 3600;

} // namespace

std::optional<TermProduct> TermHoldingRecords::product(const std::string& id) {
    for (TermProduct& product : MarketRecords(m_store).termProducts())
        if (product.id == id) return std::move(product);
    return std::nullopt;
}

void TermHoldingRecords::addHolding(const std::string& userid, const TermProduct& product,
                                    const std::string& orderId, const Decimal& grams, long long now) {
    // The rate is a yearly percentage, hence 100 * 365: 10 g at 2.5 for 90 days is 2250 / 36500 =
    // 0.06164..., kept as 0.0616.
    const Decimal profit = (grams * Decimal::parse(product.rate) * Decimal::fromInteger(product.days) /
                            Decimal::fromInteger(100 * 365))
                               .rounded(4, decimal::RoundingMode::Down);
    Store::Query insert =
        m_store.query("INSERT INTO term_holdings (userid, product_id, order_id, grams, rate, begin_at, "
                      "end_at, expected_profit) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    insert->bind(1, userid);
    insert->bind(2, product.id);
    insert->bind(3, orderId);
    insert->bind(4, grams.toString());
    insert->bind(5, product.rate);
    insert->bind(6, static_cast<int64_t>(now));
    insert->bind(7, static_cast<int64_t>(now + product.days * kTermHoldingDay));
    insert->bind(8, profit.toString());
    insert->exec();

    // Writes a total, not an increment: `product` must hold the row's current sold_grams, or sales
    // made since it was read are lost.
    Store::Query sold = m_store.query("UPDATE term_products SET sold_grams = ? WHERE id = ?");
    sold->bind(1, (Decimal::parse(product.soldGrams) + grams).toString());
    sold->bind(2, product.id);
    sold->exec();
}

} // namespace gateway
