/*
 * Builds the data that a fresh or demo store starts with: a repeatable price history and reference
 * tables, then customers with coupons and a past that matches their balances. Everything is dated
 * backwards from the `now` passed in. The base data has to be loaded before the demo customers,
 * because the demo history takes its gold prices from the stored price points and its holding
 * refers to a term product. Customers are added through seedCustomer, whose empty result for a
 * taken number keeps the coupons and history from being added twice.
 */
#include "gateway/store/Fixtures.h"

#include "gateway/store/CouponOfferRecords.h"
#include "gateway/store/CouponRecords.h"
#include "gateway/store/CustomerRecords.h"
#include "gateway/store/CustomerSeed.h"
#include "gateway/store/DeliveryFixture.h"
#include "gateway/store/HoldingRecords.h"
#include "gateway/store/MarketRecords.h"
#include "platform/decimal/Decimal.h"
#include "platform/security/MD5.h"

#include "gateway/store/Store.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include "gateway/support/ChinaTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gateway {

namespace {

using decimal::Decimal;

constexpr long long kFixturesHour = 3600;
// 30 days of hourly points, 720 in all, not counting the one at `now`.
constexpr long long kHistoryHours = 30LL * 24;

// A deterministic walk of whole fen that ends at the fixture price: the chart looks alive and every run
// draws the same line.
void loadPriceHistory(MarketRecords& market, long long now) {
    const Decimal current = Decimal::parse(kFixturePrice);
    const Decimal hundred = Decimal::fromInteger(100);
    // The fixed seed makes each run produce the same offsets; the unsigned arithmetic below wraps
    // at 32 bits by definition.
    uint32_t state = 20240501;
    long long offsetFen = 0;
    // The index is the number of hours before `now`, so one extra slot is needed and index 0 stays
    // unused.
    std::vector<long long> offsets(kHistoryHours + 1, 0);
    for (long long i = 1; i <= kHistoryHours; ++i) {
        state = state * 1664525u + 1013904223u;
        offsetFen += static_cast<long long>(state >> 24) % 301 - 150;
        // A step moves by at most 150 fen, so one push of 300 brings an overshoot back inside.
        // Stored offsets stay within 2500 fen either way, which keeps prices between 933.6 and
        // 983.6.
        if (offsetFen > 2500) offsetFen -= 300;
        if (offsetFen < -2500) offsetFen += 300;
        offsets[i] = offsetFen;
    }
    // The walk was drawn from the present into the past; running the index down adds the points
    // oldest first. An offset of -150 fen gives 958.6 - 1.5 = 957.1.
    for (long long i = kHistoryHours; i >= 1; --i) {
        const Decimal price = current + Decimal::fromInteger(offsets[i]) / hundred;
        market.addPrice(now - i * kFixturesHour, price.toString());
    }
    // The last point carries no offset, so the current price is exactly the fixture price.
    market.addPrice(now, current.toString());
}

void loadFeeRates(MarketRecords& market) {
    market.setFeeRate("activeG", {"0.005", ""});
    market.setFeeRate("returnG", {"0.005", "2"});
    market.setFeeRate("solidG", {"0.003", ""});
}

void loadBanners(MarketRecords& market) {
    market.addBanner(1, {"/img/banner1.png", "1", ""});
    market.addBanner(2, {"/img/banner2.png", "2", "/goldGame/intoGameByPhone?phone="});
    market.addBanner(3, {"/img/banner3.png", "3", "/news/1.html"});
}

struct ArticleText {
    const char* type;
    const char* title;
    const char* body;
};

const ArticleText kArticles[] = {
    {"1", "金价高位震荡，投资者宜分批买入",
     "本周国际金价在高位区间震荡，上海黄金交易所Au99.99合约小幅波动。分析人士建议投资者分批买入，避免追高。"},
    {"1", "央行连续增持黄金储备",
     "最新数据显示，央行黄金储备连续多月增加。业内人士认为，这一趋势对金价形成长期支撑。"},
    {"1", "美元走弱，金价获得支撑", "美元指数回落，以美元计价的黄金吸引力上升。短期内金价或维持偏强走势。"},
    {"1", "实物黄金消费旺季来临", "随着节假日临近，金条、金饰等实物黄金消费明显回暖，各大金店客流增加。"},
    {"1", "黄金ETF持仓小幅增加", "全球最大黄金ETF持仓量本周小幅增加，显示机构投资者对黄金仍保持兴趣。"},
    {"1", "如何看懂黄金价格走势图",
     "金价走势图反映一段时间内价格的变化。观察均线与成交量，有助于判断趋势，但投资仍需谨慎。"},
    {"1", "活期金与定期金有什么区别",
     "活期金可随时买卖，灵活方便；定期金在约定期限内持有，可获得更高的收益。"},
    {"1", "黄金投资的五大优势", "黄金具有保值、避险、流动性好、全球通行、门槛低等优势，适合长期配置。"},
    {"0", "专家：黄金仍是抵御通胀的重要工具",
     "多位专家表示，在全球通胀压力下，黄金依然是家庭资产配置中抵御通胀的重要工具。"},
    {"0", "专家点评：短期调整不改长期趋势", "专家认为，金价短期调整属于正常波动，长期上涨趋势并未改变。"},
    {"0", "专家解读：利率变化如何影响金价",
     "利率上升通常会压制金价，利率下降则有利于金价上涨。投资者应关注货币政策动向。"},
    {"0", "专家建议：黄金配置比例以一成为宜",
     "理财专家建议，普通家庭可将一成左右的资产配置于黄金，以分散风险。"},
};

void loadNews(MarketRecords& market, long long now) {
    // The first article is dated `now` and each later one six hours earlier, so the twelfth is 66
    // hours old and the table order is newest first.
    long long age = 0;
    for (const ArticleText& text : kArticles) {
        market.addNews({0, text.type, text.title, now - age, text.body});
        age += 6 * kFixturesHour;
    }
}

void loadTermProducts(MarketRecords& market) {
    // The demo history opens a holding on "T30", and HoldingRecords::termHoldings joins on the
    // product, so without this row that holding would not be listed.
    market.addTermProduct({"T30", "Quorvel--定期金 30天", "4.5", 30, "10000", "3250.5", false}, 1);
    market.addTermProduct({"T90", "Quorvel--定期金 90天", "5.2", 90, "20000", "12800", false}, 2);
    market.addTermProduct({"T7", "新手专享 7天", "8.8", 7, "5000", "4120.25", true}, 3);
}

struct DemoCoupon {
    const char* name;
    const char* couponType;
    // In the table below "1" goes with amounts in yuan and "0" with grams; the discounts carry "1"
    // as well.
    const char* costType;
    // Read according to the two types: "5" is five yuan off, "0.1" is a tenth of a gram off, and
    // for coupon type "3" "0.95" is the factor that leaves 95 % of the price.
    const char* cost;
    // Wording for the customer. It repeats the minimum in minOrder where there is one, so the two
    // have to be changed together.
    const char* content;
    const char* productTypes;
    const char* minOrder;
};

// A few coupons of each kind: yuan off, grams off and discounts.
const DemoCoupon kDemoCoupons[] = {
    {"新人专享5元券", "2", "1", "5", "满100元可用", "1,2,3", "100"},
    {"满1000减20元券", "2", "1", "20", "满1000元可用", "1,2", "1000"},
    {"0.1克黄金券", "2", "0", "0.1", "买金抵扣0.1克", "1,2,3", "0"},
    {"0.05克体验金券", "2", "0", "0.05", "买金抵扣0.05克", "1", "0"},
    {"9.5折优惠券", "3", "1", "0.95", "买金享9.5折", "1,2", "0"},
    {"9折优惠券", "3", "1", "0.9", "满500元享9折", "1", "500"},
};

constexpr long long kDemoCouponDays = 90;

// Issues the whole set on each call without looking for earlier coupons, so callers run it only
// for a customer just created.
void issueDemoCoupons(Store& store, const std::string& userid, long long now) {
    CouponRecords coupons(store);
    for (const DemoCoupon& demo : kDemoCoupons) {
        Coupon coupon;
        coupon.userid = userid;
        coupon.name = demo.name;
        coupon.couponType = demo.couponType;
        coupon.costType = demo.costType;
        coupon.cost = demo.cost;
        coupon.content = demo.content;
        coupon.productTypes = demo.productTypes;
        coupon.minOrder = demo.minOrder;
        coupon.issuedAt = now;
        coupon.expiresAt = now + kDemoCouponDays * 24 * kFixturesHour;
        coupons.issue(coupon);
    }
}

void loadCouponOffers(Store& store) {
    CouponOfferRecords offers(store);
    CouponOffer invitation;
    // The invitation sets no coupon fields, unlike the two offers after it, which describe the
    // coupon they stand for.
    invitation.id = "OF1";
    invitation.title = "邀请好友得黄金";
    invitation.content = "好友注册并完成首笔1克（或等值金额）以上的购买，您可获得0.05克黄金奖励";
    invitation.isInvitation = true;
    offers.add(invitation, 1);
    CouponOffer newcomer;
    newcomer.id = "OF2";
    newcomer.title = "新人专享5元红包";
    newcomer.content = "购买活期金满500元可用，领取后30天内有效";
    newcomer.url = "/news/1.html";
    newcomer.couponName = "5元红包";
    newcomer.couponType = "2";
    newcomer.costType = "1";
    newcomer.cost = "5";
    newcomer.couponContent = "满500元可用";
    newcomer.productTypes = "1";
    newcomer.minOrder = "500";
    offers.add(newcomer, 2);
    CouponOffer grams;
    grams.id = "OF3";
    grams.title = "0.05克黄金券";
    grams.content = "提金或购买时抵扣0.05克黄金";
    grams.url = "/news/2.html";
    grams.couponName = "0.05克黄金券";
    grams.couponType = "2";
    grams.costType = "0";
    grams.cost = "0.05";
    grams.productTypes = "1,2,3";
    grams.minOrder = "0";
    offers.add(grams, 3);
}

constexpr long long kFixturesDay = 24 * kFixturesHour;
constexpr int kProfitDays = 21;

void addLedger(CustomerRecords& customers, const std::string& userid, long long at, LedgerEntry entry,
               MarketRecords& market) {
    // Overwrites whatever price the entry came with by the one in force at its own time. front()
    // needs a result, so the price history must already reach back that far; the oldest entry is
    // 28 days old and the history covers 30.
    entry.goldPrice = market.pricesAt({at}).front();
    customers.appendLedger(userid, at, entry);
}

// A few weeks of the demo customer's life, adding up to the seeded balances: two purchases, a sign-in,
// a sale that has arrived, a fixed-term holding of 5 g, and the daily profits of the last three weeks.
void loadDemoHistory(Store& store, const std::string& userid, long long now) {
    MarketRecords market(store);
    CustomerRecords customers(store);
    HoldingRecords holdings(store);
    // The ledger entries add up to the seeded active gold: 10 + 0.01 + 3 - 0.6644 = 12.3456.
    // Changing any of these grams means changing the balance in ensureDemoCustomer too.
    addLedger(customers, userid, now - 28 * kFixturesDay,
              {"buy", "买入", '+', Decimal::parse("10"), "", "BUY", ""}, market);
    addLedger(customers, userid, now - 20 * kFixturesDay,
              {"signIn", "签到", '+', Decimal::parse("0.01"), "", "", ""}, market);
    addLedger(customers, userid, now - 14 * kFixturesDay,
              {"buy", "买入", '+', Decimal::parse("3"), "", "BUY", ""}, market);

    Sale sale;
    sale.id = "S0000000000000001";
    sale.userid = userid;
    sale.createdAt = now - 7 * kFixturesDay;
    sale.grams = "0.6644";
    sale.goldPrice = market.pricesAt({sale.createdAt}).front();
    sale.rate = "0.005";
    // The proceeds are rounded down and the fee up, each to whole fen. At a price of 958.6, 0.6644
    // g gives 636.89384, so 636.89; the fee of 3.18445 becomes 3.19 and the income 633.70.
    const Decimal gross =
        (Decimal::parse(sale.goldPrice) * Decimal::parse(sale.grams)).rounded(2, decimal::RoundingMode::Down);
    const Decimal fee = (gross * Decimal::parse(sale.rate)).rounded(2, decimal::RoundingMode::Up);
    sale.fee = fee.toFixed(2);
    sale.income = (gross - fee).toFixed(2);
    // One day after the sale, thus six days before `now`, which makes the money count as arrived.
    sale.arrivalAt = sale.createdAt + kFixturesDay;
    holdings.addSale(sale);
    addLedger(customers, userid, sale.createdAt,
              {"sell", "卖出", '-', Decimal::parse(sale.grams), "", "HTM", sale.id}, market);

    const long long begin = now - 10 * kFixturesDay;
    // The name is left empty because it is not stored but read from the product. The holding began
    // ten days ago and has twenty to run; 5 g at 4.5 % for 30 of 365 days is 0.01849 g, cut to
    // 0.0184.
    holdings.addTermHolding(userid, "T30", {"", "4.5", begin, begin + 30 * kFixturesDay, "5", "0.0184"});

    // 12.3456 g at 3.5 % a year and 5 g at 4.5 % a year, one day each, rounded down at 4 places.
    const Decimal daily = Decimal::parse("0.0011") + Decimal::parse("0.0006");
    // Starts from the stored balances so that writing them back changes only the two profit
    // fields.
    Balances balances = customers.balances(userid);
    // Runs from 21 days ago to yesterday and leaves today without a profit. At 0.0017 g a day the
    // total grows by 0.0357 g.
    for (int day = kProfitDays; day >= 1; --day) {
        holdings.addProfit(userid, chinaDateText(static_cast<double>(now - day * kFixturesDay)), daily);
        balances.profitAll = balances.profitAll + daily;
    }
    balances.profitYes = daily;
    customers.setBalances(userid, balances);
}

} // namespace

// Adds its rows without checking for existing ones, so it is meant for a store that does not hold
// this data yet.
void loadBaseFixture(Store& store, long long now) {
    MarketRecords market(store);
    loadPriceHistory(market, now);
    loadFeeRates(market);
    loadBanners(market);
    loadNews(market, now);
    loadTermProducts(market);
    loadDeliveryFixture(store);
    loadCouponOffers(store);
}

void ensureDemoCustomer(Store& store, long long now) {
    CustomerSeed seed;
    seed.phone = DemoCustomer::kPhone;
    seed.passwordDigest = security::md5Hex(DemoCustomer::kPassword);
    seed.realName = DemoCustomer::kName;
    seed.idNumber = DemoCustomer::kIdNumber;
    seed.tradePasswordDigest = security::md5Hex(DemoCustomer::kTradePassword);
    seed.balances.goldActive = Decimal::parse("12.3456");
    seed.balances.goldSolid = Decimal::parse("5");
    seed.bankCard = "6222021234567840123"; // passes the card-number checksum
    seed.bankName = "中国工商银行";
    // Only a newly inserted customer gets coupons and a history; on later calls the number is
    // taken and whatever the customer has done since is kept.
    if (std::optional<std::string> userid = seedCustomer(store, seed, now)) {
        issueDemoCoupons(store, *userid, now);
        loadDemoHistory(store, *userid, now);
    }
    // Looked up again outside the branch above, so that a demo customer from an earlier run also
    // gets an address if none is stored.
    if (std::optional<Customer> demo = CustomerRecords(store).findByPhone(DemoCustomer::kPhone))
        addDemoAddress(store, demo->userid, now);

    CustomerSeed newcomer;
    newcomer.phone = DemoNewcomer::kPhone;
    newcomer.passwordDigest = security::md5Hex(DemoNewcomer::kPassword);
    newcomer.balances.goldActive = Decimal::parse(DemoNewcomer::kGoldActive);
    if (std::optional<std::string> userid = seedCustomer(store, newcomer, now))
        issueDemoCoupons(store, *userid, now);

    for (const char* phone : DemoFriends::kPhones) {
        CustomerSeed friendSeed;
        friendSeed.phone = phone;
        friendSeed.passwordDigest = security::md5Hex(DemoFriends::kPassword);
        // The result is ignored on purpose: a friend who already exists needs nothing more.
        seedCustomer(store, friendSeed, now);
    }
}

void loadDemoFixture(Store& store, long long now) {
    loadBaseFixture(store, now);
    ensureDemoCustomer(store, now);
}

} // namespace gateway
