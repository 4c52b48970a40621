/*
 * Keeps red packets and moves the gold behind them between customers' balances. Sending takes the
 * total from the sender's active gold into frozen gold; each share then leaves the frozen part
 * once, either to the claimer when opened or back to the sender when the packet expires. Claiming
 * only reserves a share for a phone number and moves no gold. A share's status guards this: just a
 * share still at '0' can be paid out or refunded. Claims first settle packets whose time is up, so
 * they work on current state.
 */
#include "gateway/store/RedPacketRecords.h"

#include "gateway/store/CustomerRecords.h"
#include "gateway/store/MarketRecords.h"
#include "gateway/store/Store.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

namespace {

using decimal::Decimal;

// packetFrom reads these by position and shareFrom those of the next list, so each list and its
// reader must change together.
const char* const kPacketColumns =
    "SELECT id, sender_userid, type, total_grams, num, remarks, created_at, expires_at, refunded_at "
    "FROM red_packets ";
const char* const kShareColumns = "SELECT id, packet_id, seq, grams, claimer_phone, claimed_at, opened_at, "
                                  "status FROM red_packet_shares ";

// Keeps NULL apart from a real time: getInt64 alone would turn NULL into 0, and an unrefunded
// packet would look refunded.
std::optional<long long> redPacketOptionalTime(const SQLite::Column& column) {
    if (column.isNull()) return std::nullopt;
    return column.getInt64();
}

RedPacket packetFrom(SQLite::Statement& row) {
    RedPacket packet;
    packet.id = row.getColumn(0).getString();
    packet.senderUserid = row.getColumn(1).getString();
    packet.type = row.getColumn(2).getString();
    // Grams are stored as decimal text and parsed back, so amounts never pass through binary
    // floating point.
    packet.total = Decimal::parse(row.getColumn(3).getString());
    packet.num = row.getColumn(4).getInt();
    packet.remarks = row.getColumn(5).getString();
    packet.createdAt = row.getColumn(6).getInt64();
    packet.expiresAt = row.getColumn(7).getInt64();
    packet.refundedAt = redPacketOptionalTime(row.getColumn(8));
    return packet;
}

RedPacketShare shareFrom(SQLite::Statement& row) {
    RedPacketShare share;
    share.id = row.getColumn(0).getString();
    share.packetId = row.getColumn(1).getString();
    share.seq = row.getColumn(2).getInt();
    share.grams = Decimal::parse(row.getColumn(3).getString());
    // A NULL claimer becomes the empty string, which claim takes as the sign of a free share.
    share.claimerPhone = row.getColumn(4).isNull() ? std::string() : row.getColumn(4).getString();
    share.claimedAt = redPacketOptionalTime(row.getColumn(5));
    share.openedAt = redPacketOptionalTime(row.getColumn(6));
    share.status = row.getColumn(7).getString();
    return share;
}

std::vector<RedPacketShare> sharesOf(Store::Query& query) {
    std::vector<RedPacketShare> shares;
    while (query->executeStep())
        shares.push_back(shareFrom(*query));
    return shares;
}

// Adds signed changes to the stored balances by reading, adding and writing back. Calls for two
// customers must run one after the other, each on fresh balances, as the code here does; a copy
// read earlier would overwrite the other change if both were the same customer.
void moveGold(Store& store, const std::string& userid, const Decimal& activeChange,
              const Decimal& freezeChange) {
    CustomerRecords customers(store);
    Balances balances = customers.balances(userid);
    balances.goldActive = balances.goldActive + activeChange;
    balances.goldFreeze = balances.goldFreeze + freezeChange;
    customers.setBalances(userid, balances);
}

// The grams are passed as a positive amount and the direction carries the sign; the table accepts
// only '+' or '-'. The packet id becomes the entry's reference, which ties sending, receipt and
// refund together.
void ledger(Store& store, const std::string& userid, long long at, const char* typeName, char direction,
            const Decimal& grams, const std::string& packetId) {
    LedgerEntry entry;
    entry.kind = "redPacket";
    entry.typeName = typeName;
    entry.direction = direction;
    entry.grams = grams;
    // With no price recorded yet, the entry is still written, with an empty price.
    entry.goldPrice = MarketRecords(store).currentPrice().value_or("");
    entry.refId = packetId;
    CustomerRecords(store).appendLedger(userid, at, entry);
}

} // namespace

std::string claimRefusalText(ClaimOutcome outcome) {
    switch (outcome) {
    case ClaimOutcome::Claimed:
        return "领取成功";
    case ClaimOutcome::NoSuchPacket:
        return "红包不存在";
    case ClaimOutcome::Expired:
        return "红包已过期";
    case ClaimOutcome::NotRegistered:
        return "该手机号尚未注册，请先注册";
    case ClaimOutcome::OwnPacket:
        return "不能领取自己发出的红包";
    case ClaimOutcome::AlreadyClaimed:
        return "每人可领一个，您已领取过该红包";
    case ClaimOutcome::NoneLeft:
        return "红包已被领完";
    }
    // Reached only for a value outside the enum. The switch has no default, so compilers can warn
    // when a new outcome lacks its text.
    return "领取失败";
}

// Counts the rows and adds one, so an empty table gives 1. This yields unused ids only while
// packets are never deleted: removing one of three would make the next number 3 again. COUNT
// returns a row even for an empty table, so the step's result needs no check.
long long RedPacketRecords::nextNumber() {
    Store::Query query = m_store.query("SELECT COUNT(*) FROM red_packets");
    query->executeStep();
    return query->getColumn(0).getInt64() + 1;
}

// Shares of 0.5, 0.3 and 0.2 in an empty table give packet RP1 with a total of 1.0 and shares
// RP1-1 to RP1-3; the sender's active gold falls by 1.0 and the frozen gold rises by 1.0. The
// sender's gold must cover the total beforehand, as no comparison is made here.
std::string RedPacketRecords::send(const std::string& senderUserid, const std::string& type,
                                   const std::vector<Decimal>& shares, const std::string& remarks,
                                   long long now) {
    Decimal total;
    for (const Decimal& share : shares)
        total = total + share;
    // Taken before the insert, which raises the count that the number comes from.
    const std::string id = "RP" + std::to_string(nextNumber());
    // The packet row goes in before its shares, which refer to it. Leaving out refunded_at stores
    // NULL, the mark of a packet not yet settled.
    Store::Query insert =
        m_store.query("INSERT INTO red_packets (id, sender_userid, type, total_grams, num, remarks, "
                      "created_at, expires_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    insert->bind(1, id);
    insert->bind(2, senderUserid);
    insert->bind(3, type);
    insert->bind(4, total.toString());
    insert->bind(5, static_cast<int>(shares.size()));
    insert->bind(6, remarks);
    insert->bind(7, static_cast<int64_t>(now));
    insert->bind(8, static_cast<int64_t>(now + kLifetimeSeconds));
    insert->exec();
    for (size_t i = 0; i < shares.size(); ++i) {
        // Status and claimer are left to the table's defaults, '0' and NULL: unopened and free.
        Store::Query share =
            m_store.query("INSERT INTO red_packet_shares (id, packet_id, seq, grams) VALUES (?, ?, ?, ?)");
        share->bind(1, id + "-" + std::to_string(i + 1));
        share->bind(2, id);
        share->bind(3, static_cast<int>(i + 1));
        share->bind(4, shares[i].toString());
        share->exec();
    }
    moveGold(m_store, senderUserid, -total, total);
    ledger(m_store, senderUserid, now, "发红包", '-', total, id);
    return id;
}

std::optional<RedPacket> RedPacketRecords::find(const std::string& packetId) {
    Store::Query query = m_store.query(std::string(kPacketColumns) + "WHERE id = ?");
    query->bind(1, packetId);
    if (!query->executeStep()) return std::nullopt;
    return packetFrom(*query);
}

std::vector<RedPacketShare> RedPacketRecords::shares(const std::string& packetId) {
    // The order by seq also decides which free share claim hands out first.
    Store::Query query = m_store.query(std::string(kShareColumns) + "WHERE packet_id = ? ORDER BY seq");
    query->bind(1, packetId);
    return sharesOf(query);
}

std::optional<RedPacketShare> RedPacketRecords::findShare(const std::string& shareId) {
    Store::Query query = m_store.query(std::string(kShareColumns) + "WHERE id = ?");
    query->bind(1, shareId);
    if (!query->executeStep()) return std::nullopt;
    return shareFrom(*query);
}

std::vector<RedPacket> RedPacketRecords::sentBy(const std::string& userid) {
    // Times are whole seconds, so rowid puts the later of two packets sent in the same second
    // first.
    Store::Query query = m_store.query(std::string(kPacketColumns) +
                                       "WHERE sender_userid = ? ORDER BY created_at DESC, rowid DESC");
    query->bind(1, userid);
    std::vector<RedPacket> packets;
    while (query->executeStep())
        packets.push_back(packetFrom(*query));
    return packets;
}

// Includes claimed shares that expired unopened, since a refund changes their status but keeps the
// claimer.
std::vector<RedPacketShare> RedPacketRecords::claimedBy(const std::string& phone) {
    Store::Query query = m_store.query(std::string(kShareColumns) +
                                       "WHERE claimer_phone = ? ORDER BY claimed_at DESC, rowid DESC");
    query->bind(1, phone);
    return sharesOf(query);
}

ClaimOutcome RedPacketRecords::claim(const std::string& packetId, const std::string& phone, long long now) {
    // This can write refunds for any sender's packets, even when the claim itself is then refused.
    expireDue(now);
    std::optional<RedPacket> packet = find(packetId);
    if (!packet) return ClaimOutcome::NoSuchPacket;
    // A packet is over at the very second of expiresAt, matching the <= in expireDue.
    if (packet->refundedAt || now >= packet->expiresAt) return ClaimOutcome::Expired;
    CustomerRecords customers(m_store);
    std::optional<Customer> claimer = customers.findByPhone(phone);
    if (!claimer) return ClaimOutcome::NotRegistered;
    if (claimer->userid == packet->senderUserid) return ClaimOutcome::OwnPacket;
    const std::vector<RedPacketShare> all = shares(packetId);
    // Looks through all shares before any is given out, so a number holding one is refused even
    // while others are free.
    for (const RedPacketShare& share : all)
        if (share.claimerPhone == phone) return ClaimOutcome::AlreadyClaimed;
    for (const RedPacketShare& share : all) {
        if (!share.claimerPhone.empty()) continue;
        // Takes the lowest free seq: with share 1 claimed and 2 and 3 free, share 2 goes. The
        // status stays '0', so a claimed share that is never opened still returns to the sender.
        Store::Query update =
            m_store.query("UPDATE red_packet_shares SET claimer_phone = ?, claimed_at = ? WHERE id = ?");
        update->bind(1, phone);
        update->bind(2, static_cast<int64_t>(now));
        update->bind(3, share.id);
        update->exec();
        return ClaimOutcome::Claimed;
    }
    return ClaimOutcome::NoneLeft;
}

// The caller must already have matched claimerUserid to the share's claimer; the share passed in
// may be stale, because its status is checked again in the database.
void RedPacketRecords::open(const RedPacketShare& share, const std::string& claimerUserid, long long now) {
    Store::Query update = m_store.query(
        "UPDATE red_packet_shares SET status = '1', opened_at = ? WHERE id = ? AND status = '0'");
    update->bind(1, static_cast<int64_t>(now));
    update->bind(2, share.id);
    // exec returns the number of changed rows. Zero means the share was already opened or has
    // expired, and stopping here keeps its grams from being paid twice.
    if (update->exec() != 1) return;
    const std::optional<RedPacket> packet = find(share.packetId);
    if (!packet) return;
    // The sender gets no ledger entry now: the whole total was entered as '-' when the packet was
    // sent, and this only releases the frozen part.
    moveGold(m_store, packet->senderUserid, Decimal(), -share.grams);
    moveGold(m_store, claimerUserid, share.grams, Decimal());
    ledger(m_store, claimerUserid, now, "收红包", '+', share.grams, packet->id);
}

void RedPacketRecords::expireDue(long long now) {
    Store::Query query = m_store.query(std::string(kPacketColumns) +
                                       "WHERE refunded_at IS NULL AND expires_at <= ? ORDER BY rowid");
    query->bind(1, static_cast<int64_t>(now));
    // Collects the due packets before settling them, because refund updates refunded_at, which
    // this query filters on, and changing rows during the read could disturb the scan.
    std::vector<RedPacket> due;
    while (query->executeStep())
        due.push_back(packetFrom(*query));
    for (const RedPacket& packet : due)
        refund(packet, now);
}

void RedPacketRecords::refund(const RedPacket& packet, long long now) {
    // Summed before the update below, which replaces the '0' that marks the shares to return. If
    // 0.3 of shares 0.5, 0.3 and 0.2 was opened, 0.7 goes back, claimed or not.
    Decimal unopened;
    for (const RedPacketShare& share : shares(packet.id))
        if (share.status == "0") unopened = unopened + share.grams;
    Store::Query expire =
        m_store.query("UPDATE red_packet_shares SET status = '2' WHERE packet_id = ? AND status = '0'");
    expire->bind(1, packet.id);
    expire->exec();
    // Set even when every share was opened; otherwise expireDue would pick the packet up again on
    // each run.
    Store::Query mark = m_store.query("UPDATE red_packets SET refunded_at = ? WHERE id = ?");
    mark->bind(1, static_cast<int64_t>(now));
    mark->bind(2, packet.id);
    mark->exec();
    // With nothing to return, balances stay as they are and no ledger entry of zero grams is made.
    if (unopened.isZero()) return;
    moveGold(m_store, packet.senderUserid, unopened, -unopened);
    ledger(m_store, packet.senderUserid, now, "红包退回", '+', unopened, packet.id);
}

} // namespace gateway
