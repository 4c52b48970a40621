#pragma once

#include "gateway/orders/OrderKind.h"

namespace gateway {

// The older long order form ("customer/regOrderNoBySn") of current gold ("1") and fixed-term gold ("2").
// It carries no reading of its number, so the order is read from "goldNum" G and "originalPrice" A
// (equal to "currentPrice"): by weight when A = G × P up 2, by amount when G = A ÷ P down 3. The fee is
// money, at the kind's rate R ("sxfRate" must be that rate), and "money" must equal:
// - without current gold: V + V × R up 2 with a coupon (V its money due), else A + fee(A);
// - with current gold O (fixed term only; at most the free balance, G, and with a coupon V ÷ P):
//   D = (A − O) × P up 2 by weight, (V − O × P) up 2 by weight with a coupon, (A ÷ P − O down 3) × P by
//   amount, (V ÷ P − O, to 3 places) × P by amount with a coupon; 0 when D ≤ 0, else D + fee(D) to the
//   fen;
// where fee(x) = x × R up 2, at least 0.01 when R > 0 and x is not 0. Limits are those of the current
// form (at least 0.001 g, at most 1000 g or 100000 yuan).
class LongBodyOrder : public OrderKind {
public:
    explicit LongBodyOrder(std::string buyType) : m_buyType(std::move(buyType)) {}

    std::optional<Answer> price(const OrderInputs& inputs, Order& order) const override;
    std::optional<Answer> figure(const OrderInputs& inputs, Order& order) const override;
    bool takesCurrentGold() const override { return m_buyType == "2"; }
    const char* clientMoneyKey() const override { return "money"; }
    const char* form() const override { return "long"; }
    std::string title(Store& store, const Order& order) const override;
    void fulfil(Store& store, const Order& order, long long now) const override;

private:
    // The kind's fee rate R.
    decimal::Decimal feeRate(Store& store) const;

    std::string m_buyType;
};

} // namespace gateway
