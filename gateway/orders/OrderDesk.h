#pragma once

#include "gateway/protocol/Answer.h"
#include "gateway/store/OrderRecords.h"

#include <optional>
#include <string>

namespace gateway {

struct ActionContext;
class OrderKind;
struct OrderInputs;
class Store;

// Registers, pays, cancels and expires orders. The gateway is the authority on money: an order is priced
// by its kind from the gateway's own price, fee rate and coupon, and refused when the client's figure
// differs by any amount; the customer is charged the gateway's figure.
class OrderDesk {
public:
    static constexpr long long kPaymentWindowSeconds = 30 * 60;
    // The text in the address to which the payment page sends a paid order.
    static constexpr const char* kEndMarker = "END_URL_FLAG";

    OrderDesk(Store& store, long long now) : m_store(store), m_now(now) {}

    // Registers the order of the request's body: {"url"} of its payment page, or {} when nothing is left
    // to pay and the order was completed at once.
    Answer place(ActionContext& context, const OrderKind& kind);

    // Pays a pending order. Nothing when it is paid (also when it was paid already: paying is
    // idempotent), else why it cannot be. An order that the price has since moved against (one the
    // customer would be better off with than with the same order placed now) is closed instead.
    std::optional<std::string> pay(const std::string& orderId);
    // Cancels a pending order, releasing what it held. Whether it was pending.
    bool cancel(const std::string& orderId);
    // Marks the pending orders whose 30 minutes have passed as expired.
    void expireOverdue();

    // The payment page's address of an order on the server at `baseURL`.
    static std::string paymentURL(const std::string& baseURL, const Order& order);

    // Whether a client's price may be used for a purchase (PriceAcceptance: the current price, or the
    // one before it for one poll period). Sets `price` to it and `previous` to whether it is the one
    // before, which an order may use only when it costs the customer no less than at the current price;
    // else the refusal asking to refresh.
    std::optional<Answer> acceptPrice(const std::string& text, std::string& price, bool* previous = nullptr);

    static constexpr const char* kPriceMovedMessage = "金价已变动，订单已关闭，请返回重新下单";

private:
    static Answer priceChanged();
    // Whether `order` (priced by `kind` from `inputs`, at its gold price) leaves the customer no better off
    // than the same order at the current price (OrderValuation); an order at the current price does.
    bool holdsAtCurrentPrice(const OrderKind& kind, const OrderInputs& inputs, const Order& order);
    // The same for a stored order, priced again from the terms it keeps.
    bool holdsAtCurrentPrice(const Order& order);
    std::optional<Answer> takeCoupon(const std::string& userid, const std::string& couponId,
                                     std::optional<struct Coupon>& coupon);
    void deliver(const Order& order);

    Store& m_store;
    long long m_now;
};

} // namespace gateway
