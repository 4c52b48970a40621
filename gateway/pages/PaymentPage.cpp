/*
 * Serves an order's payment pages, with the order found by the token in the path.
 * answerPaymentPage takes state.lock, opens a transaction and lets OrderDesk expire overdue orders
 * before it loads the order. act then pays, cancels, shows the result or shows the order page,
 * depending on the path's last part. The transaction is committed only after the reply has been
 * built, so an exception on the way undoes the changes.
 */
#include "gateway/pages/PaymentPage.h"

#include "gateway/orders/OrderDesk.h"
#include "gateway/orders/OrderKind.h"
#include "gateway/orders/OrderKinds.h"
#include "gateway/pages/Html.h"
#include "gateway/protocol/GatewayAddress.h"
#include "gateway/server/SimulatorState.h"
#include "gateway/support/ChinaTime.h"
#include "gateway/support/Regex.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

namespace {

// A null class leaves the attribute out. The class is written unescaped, so it must be a constant
// from the code, while the name and the value are escaped here.
std::string row(const std::string& name, const std::string& value, const char* cssClass = nullptr) {
    return "<tr><th>" + escapeHtml(name) + "</th><td" +
           (cssClass ? std::string(" class=\"") + cssClass + "\"" : std::string()) + ">" + escapeHtml(value) +
           "</td></tr>\n";
}

// The order's lines, the money due last.
std::string orderLines(Store& store, const Order& order) {
    // There may be no kind for the order's type; the product line then falls back to a general
    // name.
    const OrderKind* kind = orderKindFor(order.buyType);
    std::string table = "<div class=\"card\"><table class=\"lines\">\n" + row("订单号", order.id);
    table += row("购买产品", kind ? kind->title(store, order) : "黄金");
    table += row("购买克重", order.grams + " 克");
    table += row("金价", order.goldPrice + " 元/克");
    // The coupon and current gold lines appear only when they were used. Amounts are text here, so
    // unused current gold is recognised by the exact string "0".
    if (!order.couponId.empty()) table += row("优惠券抵用", order.couponGrams + " 克");
    if (order.activeGoldUsed != "0") table += row("活期金抵用", order.activeGoldUsed + " 克");
    table += row("手续费", order.feeMoney + " 元");
    table += row("应付金额", order.moneyDue + " 元", "due");
    return table + "</table></div>\n";
}

// A link shown as a button: the plain link inside a styled paragraph.
std::string button(const std::string& href, const std::string& text, const char* kind) {
    return std::string("<p class=\"button ") + kind + "\">" + htmlLink(href, text) + "</p>\n";
}

// The cashier: its title, the money due large with the time left to pay, the two buttons "支付" and
// "取消" (plain links to pay and to cancel) under it, so that they are in sight on the smallest phone,
// then the order's lines; a paid or closed order says so.
HttpReply orderPage(Store& store, const Order& order, const std::string& base) {
    const std::string self = OrderDesk::paymentURL(base, order);
    std::string content =
        "<div class=\"card\">\n<h1>订单支付</h1>\n<p class=\"note centre\">应付金额（元）</p>\n"
        "<p class=\"amount\">¥" +
        escapeHtml(order.moneyDue) + "</p>\n";
    if (order.state == OrderRecords::kPending) {
        content += "<p class=\"note centre\">请在 " +
                   escapeHtml(chinaDateTimeText(static_cast<double>(order.expiresAt))) +
                   " 前完成支付。</p>\n";
    } else if (order.state == OrderRecords::kPaid) {
        content += "<p class=\"note centre\">订单已支付。</p>\n";
    } else {
        // Every state other than pending and paid is presented as closed.
        content += "<p class=\"note centre\">订单已关闭，请返回重新下单。</p>\n";
    }
    content += "</div>\n";
    if (order.state == OrderRecords::kPending)
        content += button(self + "/pay", "支付", "primary") + button(self + "/cancel", "取消", "secondary");
    content += orderLines(store, order);
    return HttpReply::html(htmlPage("订单支付", content));
}

HttpReply messagePage(const std::string& heading, const std::string& text) {
    return HttpReply::html(htmlPage(heading, "<div class=\"card\">\n<h1>" + escapeHtml(heading) +
                                                 "</h1>\n<p class=\"centre\">" + escapeHtml(text) +
                                                 "</p>\n</div>"));
}

// `order` was read before the step is carried out, and pay and cancel are given only its id.
// Paying therefore redirects to the finish page, where a new request loads the order again and
// sees its new state.
HttpReply act(Store& store, OrderDesk& desk, const Order& order, const std::string& step,
              const std::string& base) {
    const std::string self = OrderDesk::paymentURL(base, order);
    if (step == "/pay") {
        // A returned problem is shown in place of the redirect; an empty result means that the
        // customer can go on to the finish page. The caller commits in both cases.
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
    // The path pattern admits three steps or none, so only the plain order address gets here.
    return orderPage(store, order, base);
}

} // namespace

std::optional<HttpReply> answerPaymentPage(SimulatorState& state, const HttpRequest& request) {
    // The token is exactly 48 lowercase hexadecimal digits. When the optional last part is absent,
    // its group gives an empty string, which act takes as the order page.
    static const std::regex kPaymentPath("/payment/([0-9a-f]{48})(/pay|/cancel|/finish)?");
    std::smatch match;
    if (!std::regex_match(request.path, match, kPaymentPath)) return std::nullopt;
    // The path is a payment address already, so another method is answered with not found here and
    // not passed on as unhandled.
    if (request.method != "GET") return HttpReply::notFound();
    // Declared before the transaction, so it is destroyed after it: a rollback or commit is
    // finished before another thread can take the lock.
    std::lock_guard guard(state.lock);
    Store& store = *state.store;
    SQLite::Transaction transaction(store.db());
    OrderDesk desk(store, state.clock.nowSeconds());
    // Runs before the lookup, so that the order is read with any change this makes.
    desk.expireOverdue();
    std::optional<Order> order = OrderRecords(store).findByPayToken(match[1].str());
    // Returning without a commit rolls the transaction back, the expiry above included; the next
    // request with a valid path runs it again.
    if (!order) return HttpReply::notFound();
    HttpReply reply =
        act(store, desk, *order, match[2].str(), baseURLAsReached(state.publicBaseURL, request.host));
    transaction.commit();
    return reply;
}

} // namespace gateway
