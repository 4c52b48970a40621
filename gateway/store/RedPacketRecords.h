#pragma once

#include "platform/decimal/Decimal.h"

#include <optional>
#include <string>
#include <vector>

namespace gateway {

class Store;

// A sending: its total is split into shares at once and held in the sender's frozen gold until each
// share is opened or the sending expires.
struct RedPacket {
    std::string id;
    std::string senderUserid;
    std::string type; // "1" ordinary, "2" lucky
    decimal::Decimal total;
    int num = 0;
    std::string remarks;
    long long createdAt = 0;
    long long expiresAt = 0;
    std::optional<long long> refundedAt;
};

// One share of a sending; `claimerPhone` is empty while nobody has claimed it.
struct RedPacketShare {
    std::string id;
    std::string packetId;
    int seq = 0;
    decimal::Decimal grams;
    std::string claimerPhone;
    std::optional<long long> claimedAt;
    std::optional<long long> openedAt;
    std::string status; // "0" not opened, "1" opened, "2" expired
};

// How a claim by a friend ended.
enum class ClaimOutcome {
    Claimed,
    NoSuchPacket,
    Expired,
    NotRegistered,
    OwnPacket,
    AlreadyClaimed,
    NoneLeft
};
// The customer's text for an outcome other than Claimed.
std::string claimRefusalText(ClaimOutcome outcome);

// The red packets: sending, claims, openings and the refund of what expires unopened. Every write runs
// inside the caller's transaction; balances move with the ledger.
class RedPacketRecords {
public:
    static constexpr long long kLifetimeSeconds = 24 * 3600;

    explicit RedPacketRecords(Store& store) : m_store(store) {}

    // Debits the total from the sender's current gold into frozen gold and stores the shares.
    std::string send(const std::string& senderUserid, const std::string& type,
                     const std::vector<decimal::Decimal>& shares, const std::string& remarks, long long now);
    // The number the next sending will get (its lucky split is seeded with it).
    long long nextNumber();

    std::optional<RedPacket> find(const std::string& packetId);
    std::vector<RedPacketShare> shares(const std::string& packetId);
    std::optional<RedPacketShare> findShare(const std::string& shareId);
    std::vector<RedPacket> sentBy(const std::string& userid);
    // The shares a number has claimed, newest claim first.
    std::vector<RedPacketShare> claimedBy(const std::string& phone);

    // A friend takes the next free share: one per number per sending, not the sender's own, only a
    // registered customer's number, and only while the sending is live.
    ClaimOutcome claim(const std::string& packetId, const std::string& phone, long long now);
    // Credits the share's grams to the claimer's current gold out of the sender's frozen gold.
    void open(const RedPacketShare& share, const std::string& claimerUserid, long long now);

    // Refunds every sending whose time is up: what nobody opened goes back to the sender's current
    // gold, and the unopened shares become "2".
    void expireDue(long long now);

private:
    void refund(const RedPacket& packet, long long now);
    Store& m_store;
};

} // namespace gateway
