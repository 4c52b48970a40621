// What the customer holds: the current-gold records, the daily profits and the fixed-term holdings.
#include "gateway/actions/Actions.h"
#include "gateway/protocol/ActionContext.h"
#include "gateway/protocol/ActionRouter.h"
#include "gateway/store/HoldingRecords.h"
#include "gateway/support/ChinaTime.h"
#include "gateway/support/Paging.h"

namespace gateway {

namespace {

// Used when the body names no size; a size in the body takes its place.
constexpr long long kDefaultPageSize = 20;

// "page" from 1 and "size" (20 when absent, at most 100), as numbers or texts of digits.
std::optional<Paging> holdingReadPaging(const nlohmann::json& body) {
    // The false makes the size optional, unlike in putShopList and orderList. An empty result
    // means the values were not acceptable, and both callers then answer with Paging::refusal().
    return Paging::read(body, Paging::pageAndSize(kDefaultPageSize, false));
}

// One page of the customer's ledger. Bad paging is refused, while a page out of range is a success
// with an empty list.
Answer getMyActiveGoldList(ActionContext& context) {
    const std::optional<Paging> paging = holdingReadPaging(context.body);
    if (!paging) return Paging::refusal();
    nlohmann::json list = nlohmann::json::array();
    if (paging->outOfRange()) return Answer::ok({{"list", list}});
    for (const LedgerRow& row :
         HoldingRecords(context.store).ledger(context.userid, paging->offset(), paging->size())) {
        // One moment is split into two fields, the day and the time of day, both in Beijing time.
        const double at = static_cast<double>(row.at);
        // "modified" wraps the direction character in a string, because the JSON library would
        // store a bare char as a number: '+' would become 43. "id" is the row's reference when it
        // has one and otherwise the ledger row's own number as text, so it is never empty.
        list.push_back({{"type", row.typeName},
                        {"date", chinaDateText(at)},
                        {"time", chinaTimeOfDayText(at)},
                        {"goldPrice", row.goldPrice},
                        {"modified", std::string(1, row.direction)},
                        {"value", row.grams},
                        {"typeCode", row.typeCode},
                        {"id", row.refId.empty() ? std::to_string(row.id) : row.refId}});
    }
    return Answer::ok({{"list", list}});
}

// Follows the same paging steps as getMyActiveGoldList. The day is sent as stored, with no
// conversion from a timestamp.
Answer getProfitList(ActionContext& context) {
    const std::optional<Paging> paging = holdingReadPaging(context.body);
    if (!paging) return Paging::refusal();
    nlohmann::json list = nlohmann::json::array();
    if (paging->outOfRange()) return Answer::ok({{"list", list}});
    for (const ProfitRow& row :
         HoldingRecords(context.store).profits(context.userid, paging->offset(), paging->size()))
        list.push_back({{"time", row.day}, {"value", row.grams}});
    return Answer::ok({{"list", list}});
}

// Every holding on one answer, whatever "page" says: the application asks for page 1 only.
Answer getMySoildGoldList(ActionContext& context) {
    nlohmann::json list = nlohmann::json::array();
    for (const TermHolding& holding : HoldingRecords(context.store).termHoldings(context.userid)) {
        // Start and end are sent as days without a time of day. "profit" is the expected profit
        // kept with the holding, not a sum worked out here.
        list.push_back({{"name", holding.productName},
                        {"rate", holding.rate},
                        {"begintime", chinaDateText(static_cast<double>(holding.beginAt))},
                        {"endtime", chinaDateText(static_cast<double>(holding.endAt))},
                        {"number", holding.grams},
                        {"profit", holding.expectedProfit}});
    }
    return Answer::ok({{"list", list}});
}

} // namespace

// Each handler reads by context.userid, so all three routes require a session. The spelling
// "getMySoildGoldList" is part of the route, and callers must use it as it stands.
void addHoldingActions(ActionRouter& router) {
    router.add("customer/getMyActiveGoldList", SessionRule::Required, getMyActiveGoldList);
    router.add("customer/getProfitList", SessionRule::Required, getProfitList);
    router.add("customer/getMySoildGoldList", SessionRule::Required, getMySoildGoldList);
}

} // namespace gateway
