#include "gateway/pages/PaymentPage.h"

#include "gateway/orders/OrderDesk.h"
#include "gateway/orders/OrderKind.h"
#include "gateway/orders/OrderKinds.h"
#include "gateway/pages/Html.h"
#include "gateway/protocol/GatewayAddress.h"
#include "gateway/server/SimulatorState.h"
#include "gateway/support/ChinaTime.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <cmath>
#include <regex>

namespace gateway {

namespace {

std::string paymentPageLink(const std::string& href, const std::string& text) {
    return "<a href=\"" + escapeHtml(href) + "\">" + escapeHtml(text) + "</a>";
}

std::string row(const std::string& name, const std::string& value) {
    return "<tr><th>" + escapeHtml(name) + "</th><td>" + escapeHtml(value) + "</td></tr>\n";
}

std::string orderTable(Store& store, const Order& order) {
    const OrderKind* kind = orderKindFor(order.buyType);
    std::string table = "<table>\n" + row("订单号", order.id);
    table += row("购买产品", kind ? kind->title(store, order) : "黄金");
    table += row("购买克重", order.grams + " 克");
    table += row("金价", order.goldPrice + " 元/克");
    if (!order.couponId.empty()) table += row("优惠券抵用", order.couponGrams + " 克");
    if (order.activeGoldUsed != "0") table += row("活期金抵用", order.activeGoldUsed + " 克");
    table += row("手续费", order.feeMoney + " 元");
    table += "<tr><th>应付金额</th><td class=\"price\">" + escapeHtml(order.moneyDue) + " 元</td></tr>\n";
    return table + "</table>\n";
}

HttpReply orderPage(Store& store, const Order& order, const std::string& base) {
    const std::string self = OrderDesk::paymentURL(base, order);
    std::string content = "<h1>订单支付</h1>\n" + orderTable(store, order);
    if (order.state == OrderRecords::kPending) {
        content += "<p>请在 " + escapeHtml(chinaDateTimeText(static_cast<double>(order.expiresAt))) +
                   " 前完成支付。</p>\n";
        content += "<p class=\"pay\">" + paymentPageLink(self + "/pay", "支付") + "</p>\n<p>" +
                   paymentPageLink(self + "/cancel", "取消") + "</p>\n";
    } else if (order.state == OrderRecords::kPaid) {
        content += "<p>订单已支付。</p>\n";
    } else {
        content += "<p>订单已关闭，请返回重新下单。</p>\n";
    }
    return HttpReply::html(htmlPage("订单支付", content));
}

HttpReply messagePage(const std::string& heading, const std::string& text) {
    return HttpReply::html(
        htmlPage(heading, "<h1>" + escapeHtml(heading) + "</h1>\n<p>" + escapeHtml(text) + "</p>"));
}

HttpReply act(Store& store, OrderDesk& desk, const Order& order, const std::string& step,
              const std::string& base) {
    const std::string self = OrderDesk::paymentURL(base, order);
    if (step == "/pay") {
        if (std::optional<std::string> problem = desk.pay(order.id)) return messagePage("支付失败", *problem);
        return HttpReply::redirect(self + "/finish?" + OrderDesk::kEndMarker);
    }
    if (step == "/cancel") {
        desk.cancel(order.id);
        return messagePage("订单已取消", "您可以返回重新下单。");
    }
    if (step == "/finish") {
        return order.state == OrderRecords::kPaid ? messagePage("支付成功", "黄金已存入您的账户。")
                                                  : messagePage("订单未支付", "请返回订单页面完成支付。");
    }
    return orderPage(store, order, base);
}

} // namespace

std::optional<HttpReply> answerPaymentPage(SimulatorState& state, const HttpRequest& request) {
    static const std::regex kPaymentPath("/payment/([0-9a-f]{48})(/pay|/cancel|/finish)?");
    std::smatch match;
    if (!std::regex_match(request.path, match, kPaymentPath)) return std::nullopt;
    if (request.method != "GET") return HttpReply::notFound();
    std::lock_guard guard(state.lock);
    Store& store = *state.store;
    SQLite::Transaction transaction(store.db());
    OrderDesk desk(store, static_cast<long long>(std::floor(state.clock.now())));
    desk.expireOverdue();
    std::optional<Order> order = OrderRecords(store).findByPayToken(match[1].str());
    if (!order) return HttpReply::notFound();
    HttpReply reply =
        act(store, desk, *order, match[2].str(), baseURLAsReached(state.publicBaseURL, request.host));
    transaction.commit();
    return reply;
}

} // namespace gateway
