// The "redEnvelope" module: sending red packets of current gold, the packets a customer has claimed and
// opens, and the customer's own sendings with who took each share.
#include "gateway/actions/Actions.h"
#include "gateway/actions/BodyIdentity.h"
#include "gateway/pages/PromotionPages.h"
#include "gateway/protocol/ActionContext.h"
#include "gateway/protocol/ActionRouter.h"
#include "gateway/store/CustomerRecords.h"
#include "gateway/store/OrderRecords.h"
#include "gateway/store/RedPacketRecords.h"
#include "gateway/store/TradePasswordProof.h"
#include "gateway/support/ChinaTime.h"
#include "gateway/support/JsonFields.h"
#include "gateway/support/RedPacketSplit.h"
#include "gateway/support/TextChecks.h"

#include <algorithm>
#include <set>
#include <variant>

namespace gateway {

namespace {

using decimal::Decimal;
using nlohmann::json;

// Sends red packets of gold, lists and opens the shares a customer has claimed, and reports on the
// customer's own sendings. A sending is one packet split into shares; a share belongs to a claimer
// by phone number, while a packet belongs to its sender by user id. Share status "0" is claimed
// but unopened, "1" is opened, and other values are treated as expired. The actions that touch
// packets first expire those that are due, so the statuses and refunds they go on to read are
// current.
constexpr int kBadRedPacket = 1080;
constexpr int kRedPacketNotEnoughGold = 1081;
constexpr int kTradePasswordNeeded = 1082;
constexpr int kNoSuchRedPacket = 1083;
constexpr int kRedPacketOpened = 1084;
constexpr int kRedPacketExpired = 1085;
constexpr int kBadOpenStatus = 1086;

const char* const kDefaultRemarks = "财源滚滚，万事如意！";

// Any type other than "2" gets the ordinary name, so callers must have checked the type where that
// matters.
std::string typeName(const std::string& type) {
    return type == "2" ? "拼手气红包" : "普通红包";
}

// Claimed shares are looked up by phone, but the session holds a user id; this bridges the two.
// The result is empty when the customer is not found.
std::string phoneOf(ActionContext& context) {
    std::optional<Customer> customer = CustomerRecords(context.store).findById(context.userid);
    return customer ? customer->phone : std::string();
}

Answer badRedPacket(const std::string& message) {
    return Answer::refuse(kBadRedPacket, message);
}

// The shares of a sending, or the refusal of its type, count and weight.
std::variant<std::vector<Decimal>, Answer> sharesFor(ActionContext& context, const std::string& type) {
    std::optional<long long> count = integerField(context.body, "redEnvelopeNum");
    // Checked before the count is used, so the narrowing to int below cannot lose anything.
    if (!count || *count < 1 || *count > kMostShares) return badRedPacket("红包个数应为1到100个");
    std::optional<Decimal> total = parseGrams(textField(context.body, "redEnvelopeWeight"));
    if (!total || total->sign() <= 0) return badRedPacket("红包克重格式不正确，最多三位小数");
    // The limit itself is refused: 999.999 passes and 1000 does not.
    if (*total >= Decimal::fromInteger(1000)) return badRedPacket("总克重应小于1000克");
    const int num = static_cast<int>(*count);
    // Ensures that a split giving each share the least weight exists. With a least share of 0.001,
    // six shares need 0.006 in total, so 0.005 is refused.
    if (*total < Decimal::parse(kLeastShareGrams) * Decimal::fromInteger(num))
        return badRedPacket("单个红包克重不低于0.001克");
    if (type == "1") {
        // An equal split has no result when the weight does not divide into shares of at most
        // three decimals: 1 gram among 3 is refused, 1 gram among 4 gives 0.25 each.
        std::optional<std::vector<Decimal>> equal = splitEqually(*total, num);
        if (!equal) return badRedPacket("普通红包的总克重须能平分为每个最多三位小数的克重");
        return *equal;
    }
    // Each random split takes its seed from a number of the records. Number 5 gives 5 * 7919 + 17
    // = 39612. The cast comes before the multiplication so that a large number wraps as unsigned
    // arithmetic instead of overflowing a signed one.
    const long long seed = RedPacketRecords(context.store).nextNumber();
    return splitAtRandom(*total, num, static_cast<std::uint64_t>(seed) * 7919 + 17);
}

// Checks run from identity and type through the trade password to the shares and the gold
// available; the packet is stored after all of them pass. The answer carries the claim link and
// the title to share it with.
Answer sendRedEnvelope(ActionContext& context) {
    if (auto refusal = refuseOtherIdentity(context, {"userId"}, {"userPhone"})) return *refusal;
    const std::string type = textField(context.body, "redEnvelopeType");
    // sharesFor splits anything other than "1" at random, so unknown types must be stopped here.
    if (type != "1" && type != "2") return badRedPacket("红包类型不正确");
    std::string remarks = textField(context.body, "remarks");
    if (isBlank(remarks)) remarks = kDefaultRemarks;
    CustomerRecords customers(context.store);
    std::optional<Customer> sender = customers.findById(context.userid);
    // The proof is tied to the customer, the session token and the time, so a trade password must
    // have been checked recently; checkTradePassword records that check.
    if (!sender || !TradePasswordProof::isRecent(context.store, *sender, context.token, context.nowSeconds()))
        return Answer::refuse(kTradePasswordNeeded, "请先验证交易密码");
    auto shares = sharesFor(context, type);
    // The variant holds either a refusal or the shares. Returning here is what makes the std::get
    // below certain to find the shares.
    if (auto* refusal = std::get_if<Answer>(&shares)) return *refusal;
    const auto& list = std::get<std::vector<Decimal>>(shares);
    // sharesFor hands back the shares without their sum, so the weight to compare with the balance
    // is added up again from what will actually be sent.
    Decimal total;
    for (const Decimal& share : list)
        total = total + share;
    // Current gold that unpaid orders will use cannot be sent meanwhile, as it cannot be sold.
    if (total > OrderRecords(context.store).availableActiveGold(context.userid, context.nowSeconds()))
        return Answer::refuse(kRedPacketNotEnoughGold, "输入的克重大于活期金克数");
    RedPacketRecords packets(context.store);
    packets.expireDue(context.nowSeconds());
    const std::string id = packets.send(context.userid, type, list, remarks, context.nowSeconds());
    return Answer::ok({{"url", redPacketClaimURL(context, id)},
                       {"name", maskedPhone(sender->phone) + "送你一个" + typeName(type)},
                       {"redEnvelopeId", id}});
}

// "openStatus": a comma-separated choice of "0", "1" and "2"; absent means all.
std::optional<std::set<std::string>> openStatuses(const json& body) {
    if (!hasField(body, "openStatus")) return std::set<std::string>{"0", "1", "2"};
    // A value that is present but not text, such as the number 1, is refused and not taken as
    // absent.
    if (!body.at("openStatus").is_string()) return std::nullopt;
    const std::string text = textField(body, "openStatus");
    std::set<std::string> statuses;
    size_t start = 0;
    // The "<=" gives an empty last part its own round. "0,1" yields "0" and "1", then start is 4,
    // past the size of 3. "0," yields "0" and then an empty part at start 2, which is refused, as
    // is an empty text.
    while (start <= text.size()) {
        // Without a further comma, find returns npos; the minimum turns that into the end of the
        // text.
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string part = text.substr(start, comma - start);
        if (part != "0" && part != "1" && part != "2") return std::nullopt;
        statuses.insert(part);
        start = comma + 1;
    }
    return statuses;
}

// Lists the claimed shares whose status was asked for, with the sender's phone masked. The
// sender's phone is empty text when that customer is not found.
Answer findMyGetRedEnvelope(ActionContext& context) {
    if (auto refusal = refuseOtherIdentity(context, {}, {"userPhone"})) return *refusal;
    std::optional<std::set<std::string>> statuses = openStatuses(context.body);
    if (!statuses) return Answer::refuse(kBadOpenStatus, "红包状态参数不正确");
    RedPacketRecords packets(context.store);
    packets.expireDue(context.nowSeconds());
    CustomerRecords customers(context.store);
    json data = json::array();
    Decimal opened;
    // Shares in this result must have a claim time, as it is read below without a check.
    for (const RedPacketShare& share : packets.claimedBy(phoneOf(context))) {
        if (!statuses->count(share.status)) continue;
        const std::optional<RedPacket> packet = packets.find(share.packetId);
        if (!packet) continue;
        std::optional<Customer> sender = customers.findById(packet->senderUserid);
        // The total counts opened shares that passed the status filter; asking for "0" alone
        // therefore gives a total of zero.
        if (share.status == "1") opened = opened + share.grams;
        data.push_back({{"id", share.id},
                        {"red_envelope_type_name", typeName(packet->type)},
                        {"get_redenvelope_weight_str", share.grams.toString()},
                        {"remarks", packet->remarks},
                        {"open_redenvelope_status", share.status},
                        {"user_phone", sender ? maskedPhone(sender->phone) : std::string()},
                        {"get_redenvelope_time", chinaDateTimeText(static_cast<double>(*share.claimedAt))}});
    }
    return Answer::ok({{"data", data}, {"totalGold", opened.toString()}});
}

// Here "redEnvelopeId" is the id of a share, as listed by findMyGetRedEnvelope, while
// findMySendRedEnvelopeDetail takes the id of a packet under the same key.
Answer openRedEnvelope(ActionContext& context) {
    RedPacketRecords packets(context.store);
    // Expiring first means that a share whose time has run out is refused below and not opened.
    packets.expireDue(context.nowSeconds());
    std::optional<RedPacketShare> share = packets.findShare(textField(context.body, "redEnvelopeId"));
    // An unknown share and one claimed by another phone get the same answer, so the reply does not
    // tell whether the id exists.
    if (!share || share->claimerPhone != phoneOf(context))
        return Answer::refuse(kNoSuchRedPacket, "红包不存在");
    if (share->status == "1") return Answer::refuse(kRedPacketOpened, "红包已领取");
    if (share->status != "0") return Answer::refuse(kRedPacketExpired, "红包已过期，金子已退回发红包的人");
    packets.open(*share, context.userid, context.nowSeconds());
    return Answer::ok({{"get_redenvelope_weight_str", share->grams.toString()}});
}

Answer findMySendRedEnvelope(ActionContext& context) {
    RedPacketRecords packets(context.store);
    packets.expireDue(context.nowSeconds());
    json data = json::array();
    Decimal total;
    for (const RedPacket& packet : packets.sentBy(context.userid)) {
        int claimed = 0;
        // A share counts as taken once it has a claimer's phone, whether or not it has been
        // opened.
        for (const RedPacketShare& share : packets.shares(packet.id))
            if (!share.claimerPhone.empty()) ++claimed;
        // Refunded sendings stay in the total: it is the weight sent, not the weight that was
        // taken.
        total = total + packet.total;
        data.push_back({{"id", packet.id},
                        {"red_envelope_type", packet.type},
                        {"red_envelope_weight_str", packet.total.toString()},
                        {"red_envelope_begintime", chinaDateTimeText(static_cast<double>(packet.createdAt))},
                        {"red_envelope_num", std::to_string(packet.num)},
                        {"get_redenvelope_num", std::to_string(claimed)},
                        {"is_unable", packet.refundedAt ? "2" : "1"}});
    }
    return Answer::ok({{"data", data}, {"totalGold", total.toString()}});
}

// The luckiest share of a lucky sending once every share is claimed: the largest, the earliest claim
// on a tie.
std::string bestShareId(const RedPacket& packet, const std::vector<RedPacketShare>& shares) {
    if (packet.type != "2") return {};
    const RedPacketShare* best = nullptr;
    for (const RedPacketShare& share : shares) {
        // One unclaimed share is enough to leave the sending without a best share for now.
        if (share.claimerPhone.empty()) return {};
        // The first share is taken without a comparison. Of 0.5 claimed at 100 and 0.5 claimed at
        // 90, the second wins; with equal times the earlier one in the list stays. Claimed shares
        // must have a claim time, as both are read unchecked.
        if (!best || share.grams > best->grams ||
            (share.grams == best->grams && *share.claimedAt < *best->claimedAt))
            best = &share;
    }
    return best ? best->id : std::string();
}

Answer findMySendRedEnvelopeDetail(ActionContext& context) {
    RedPacketRecords packets(context.store);
    packets.expireDue(context.nowSeconds());
    std::optional<RedPacket> packet = packets.find(textField(context.body, "redEnvelopeId"));
    // A packet sent by someone else is answered like one that does not exist.
    if (!packet || packet->senderUserid != context.userid)
        return Answer::refuse(kNoSuchRedPacket, "红包不存在");
    std::vector<RedPacketShare> shares = packets.shares(packet->id);
    // Orders by claim time, equal times keeping their stored order. Unclaimed shares count as 0
    // and go to the front, where the loop below skips them.
    std::stable_sort(shares.begin(), shares.end(), [](const RedPacketShare& a, const RedPacketShare& b) {
        return a.claimedAt.value_or(0) < b.claimedAt.value_or(0);
    });
    // Empty when there is no best share yet; no share's id then matches, and all of them are sent
    // with "best" as "0".
    const std::string best = bestShareId(*packet, shares);
    json data = json::array();
    for (const RedPacketShare& share : shares) {
        if (share.claimerPhone.empty()) continue;
        data.push_back({{"phone", maskedPhone(share.claimerPhone)},
                        {"get_redenvelope_weight_str", share.grams.toString()},
                        {"get_redenvelope_time", chinaDateTimeText(static_cast<double>(*share.claimedAt))},
                        {"best", share.id == best ? "1" : "0"}});
    }
    return Answer::ok({{"data", data}, {"totalGold", packet->total.toString()}});
}

} // namespace

void addRedEnvelopeActions(ActionRouter& router) {
    router.add("redEnvelope/sendRedEnvelope", SessionRule::Required, sendRedEnvelope);
    router.add("redEnvelope/findMyGetRedEnvelope", SessionRule::Required, findMyGetRedEnvelope);
    router.add("redEnvelope/openRedEnvelope", SessionRule::Required, openRedEnvelope);
    router.add("redEnvelope/findMySendRedEnvelope", SessionRule::Required, findMySendRedEnvelope);
    router.add("redEnvelope/findMySendRedEnvelopeDetail", SessionRule::Required, findMySendRedEnvelopeDetail);
}

} // namespace gateway
