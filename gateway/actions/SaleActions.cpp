// Selling current gold ("deal/withdrawDeposit") and the sale's detail ("dealDetails/sellGoldDetails").
// The gateway is the authority on the money: it recomputes the gross amount, the fee and the income
// from its own price and rate and refuses any difference from what the client sent.
#include "gateway/actions/Actions.h"
#include "gateway/protocol/ActionContext.h"
#include "gateway/protocol/ActionRouter.h"
#include "gateway/store/CustomerRecords.h"
#include "gateway/store/HoldingRecords.h"
#include "gateway/store/MarketRecords.h"
#include "gateway/store/OrderRecords.h"
#include "gateway/store/PriceAcceptance.h"
#include "gateway/store/Store.h"
#include "gateway/store/TradePasswordProof.h"
#include "gateway/support/ChinaTime.h"
#include "gateway/support/IdDraws.h"
#include "gateway/support/JsonFields.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

namespace {

using namespace AnswerCode;
using decimal::Decimal;
using decimal::RoundingMode;

constexpr int kNoBankCard = 1080;
constexpr int kBadSaleWeight = 1081;
constexpr int kOverBalance = 1082;
constexpr int kTradePasswordNotChecked = 1083;
constexpr int kStalePrice = 1084;
constexpr int kSaleMismatch = 1085;
constexpr int kUnknownSale = 1086;
constexpr int kWrongPayCard = 1092;
constexpr int kGramDecimals = 4;
constexpr const char* kSaleRateCode = "returnG";
constexpr const char* kDefaultMinimumFee = "0.01";

// The figures of a sale as the gateway computes them.
struct SaleFigures {
    Decimal gross;
    Decimal fee;
    Decimal income;
};

// A text that is digits with at most one point, read exactly; not-a-number otherwise.
Decimal plainNumber(const std::string& text) {
    bool point = false, digit = false;
    for (char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digit = true;
        } else {
            return Decimal::notANumber();
        }
    }
    return digit ? Decimal::parse(text) : Decimal::notANumber();
}

// gross = price x grams (down, 2); fee = gross x rate (up, 2), at least minLine (0.01 without one), 0
// for a rate of 0 or below; income = gross - fee (down, 2).
SaleFigures computeSale(const Decimal& price, const Decimal& grams, const FeeRate& rate) {
    SaleFigures figures;
    figures.gross = (price * grams).rounded(2, RoundingMode::Down);
    const Decimal feeRate = Decimal::parse(rate.rate);
    if (feeRate.sign() > 0) {
        const Decimal minimum = Decimal::parse(rate.minLine.empty() ? kDefaultMinimumFee : rate.minLine);
        const Decimal exact = figures.gross * feeRate;
        figures.fee = exact < minimum ? minimum : exact.rounded(2, RoundingMode::Up);
    }
    figures.income = (figures.gross - figures.fee).rounded(2, RoundingMode::Down);
    return figures;
}

std::optional<Answer> checkSeller(ActionContext& context, const Customer& customer) {
    if (customer.bankCard.empty()) return Answer::refuse(kNoBankCard, "请先绑定银行卡");
    if (!TradePasswordProof::isRecent(context.store, customer, context.token, context.nowSeconds()))
        return Answer::refuse(kTradePasswordNotChecked, "请先验证交易密码");
    // The older sell screen names the card the money goes to: it must be the bound card, the only
    // card the gateway pays to.
    if (hasField(context.body, "Cardno") && textField(context.body, "Cardno") != customer.bankCard)
        return Answer::refuse(kWrongPayCard, "银行卡号与绑定的银行卡不一致");
    return std::nullopt;
}

// Gram: above 0, at most four decimals, no more than the current-gold balance.
std::optional<Answer> checkWeight(const Decimal& grams, const Decimal& balance) {
    if (grams.isNaN() || grams.sign() <= 0 || grams.rounded(kGramDecimals, RoundingMode::Down) != grams)
        return Answer::refuse(kBadSaleWeight, "卖出克重应大于0，最多四位小数");
    if (grams > balance) return Answer::refuse(kOverBalance, "卖出黄金大于可用黄金克数");
    return std::nullopt;
}

// What the client sent must be exactly what the gateway computes.
std::optional<Answer> checkFigures(ActionContext& context, const FeeRate& rate, const SaleFigures& figures) {
    const Decimal sentRate = plainNumber(textField(context.body, "rate"));
    const Decimal sentFee = plainNumber(textField(context.body, "rateMoney"));
    const Decimal sentIncome = plainNumber(textField(context.body, "price"));
    if (sentRate != Decimal::parse(rate.rate) || sentFee != figures.fee || sentIncome != figures.income)
        return Answer::refuse(kSaleMismatch, "卖出金额或手续费有误，请重新计算");
    if (figures.income.sign() <= 0) return Answer::refuse(kSaleMismatch, "预计收入为0元");
    return std::nullopt;
}

Sale recordSale(ActionContext& context, const Decimal& grams, const Decimal& price, const FeeRate& rate,
                const SaleFigures& figures) {
    Sale sale;
    // Not `"X" + text`: GCC 12 takes that copy for an overlapping one (its bug 105329).
    sale.id =
        context.store.newId("sales", [&] { return std::string("S").append(context.store.ids().hex(8)); });
    sale.userid = context.userid;
    sale.createdAt = context.nowSeconds();
    sale.grams = grams.toString();
    sale.goldPrice = price.toString();
    sale.rate = rate.rate;
    sale.fee = figures.fee.toFixed(2);
    sale.income = figures.income.toFixed(2);
    sale.arrivalAt = static_cast<long long>(nextBusinessMorning(context.now));
    HoldingRecords(context.store).addSale(sale);

    CustomerRecords customers(context.store);
    Balances balances = customers.balances(context.userid);
    balances.goldActive = balances.goldActive - grams;
    customers.setBalances(context.userid, balances);
    LedgerEntry entry;
    entry.kind = "sell";
    entry.typeName = "卖出";
    entry.direction = '-';
    entry.grams = grams;
    entry.goldPrice = sale.goldPrice;
    entry.typeCode = "HTM";
    entry.refId = sale.id;
    customers.appendLedger(context.userid, sale.createdAt, entry);
    return sale;
}

Answer withdrawDeposit(ActionContext& context) {
    CustomerRecords customers(context.store);
    std::optional<Customer> customer = customers.findById(context.userid);
    if (!customer) return Answer::refuse(kSessionEnded, "登录已失效，请重新登录");
    if (std::optional<Answer> refusal = checkSeller(context, *customer)) return *refusal;
    // Current gold that unpaid orders will use cannot be sold meanwhile.
    const Decimal sellable =
        OrderRecords(context.store).availableActiveGold(context.userid, context.nowSeconds());
    const Decimal grams = plainNumber(textField(context.body, "Gram"));
    if (std::optional<Answer> refusal = checkWeight(grams, sellable)) return *refusal;
    const Decimal price = plainNumber(textField(context.body, "Goldprice"));
    if (PriceAcceptance::judge(context.store, context.nowSeconds(), price, PriceAcceptance::Side::Sale) !=
        PriceAcceptance::Verdict::Accepted)
        return Answer::refuse(kStalePrice, "金价已更新，请返回刷新后重新卖出");
    const std::optional<FeeRate> rate = MarketRecords(context.store).feeRate(kSaleRateCode);
    if (!rate) return Answer::refuse(kInternalError, "系统繁忙，请稍后再试");
    const SaleFigures figures = computeSale(price, grams, *rate);
    if (std::optional<Answer> refusal = checkFigures(context, *rate, figures)) return *refusal;
    const Sale sale = recordSale(context, grams, price, *rate, figures);
    return Answer::ok({{"id", sale.id}, {"estimatedArrivalTime", chinaDateTimeText(sale.arrivalAt)}});
}

// "2" once the money has arrived (the arrival time has passed on the simulated clock), else "1".
Answer sellGoldDetails(ActionContext& context) {
    std::optional<Sale> sale = HoldingRecords(context.store).sale(textField(context.body, "id"));
    if (!sale || sale->userid != context.userid) return Answer::refuse(kUnknownSale, "交易记录不存在");
    return Answer::ok({{"id", sale->id},
                       {"sellGoldTime", chinaDateText(static_cast<double>(sale->createdAt))},
                       {"weight", sale->grams},
                       {"priceGold", sale->goldPrice},
                       {"proceduresFee", sale->fee},
                       {"money", sale->income},
                       {"time", chinaDateTimeText(static_cast<double>(sale->arrivalAt))},
                       {"status", context.nowSeconds() >= sale->arrivalAt ? "2" : "1"}});
}

} // namespace

void addSaleActions(ActionRouter& router) {
    router.add("deal/withdrawDeposit", SessionRule::Required, withdrawDeposit);
    router.add("dealDetails/sellGoldDetails", SessionRule::Required, sellGoldDetails);
}

} // namespace gateway
