#pragma once

#include "gateway/orders/OrderKind.h"

namespace gateway {

// Physical gold ("buyType" "3"): "amount" pieces (1 to 100) of product "productId", by express to the
// customer's own address ("takeType" "2") or for pick-up at a store ("1", "addressId" the store). The
// sums are DeliveryQuote's: the products' money and grams, the express fee, the coupon (its grams
// capped at the products' grams), the current gold used (at most the free balance and the grams due),
// and the money due, which the client's "netMoney" must equal. Paying makes the delivery order to the
// receiver copied at registration and takes the current gold used.
class PhysicalGoldOrder : public OrderKind {
public:
    std::optional<Answer> price(const OrderInputs& inputs, Order& order) const override;
    std::optional<Answer> figure(const OrderInputs& inputs, Order& order) const override;
    // The pieces are the same at any price: no gold is credited.
    decimal::Decimal gramsCredited(const Order& /*order*/) const override { return {}; }
    bool sendsCurrentGoldOut() const override { return true; }
    std::string title(Store& store, const Order& order) const override;
    void fulfil(Store& store, const Order& order, long long now) const override;

    // The express address ("takeType" "2") must be the customer's own, the pick-up target ("1") a store.
    // The order keeps the target and a copy of its receiver (or store name), phone and address, which
    // the delivery order made on payment shows whatever becomes of the address meanwhile.
    static std::optional<Answer> takeTarget(Store& store, const std::string& userid,
                                            const std::string& takeType, const std::string& targetId,
                                            Order& order);
};

} // namespace gateway
