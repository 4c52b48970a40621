#pragma once

#include "platform/decimal/Decimal.h"

#include <optional>
#include <string>
#include <vector>

namespace gateway {

class Store;

// One friend a customer invited, and the reward once the friend's first trade is paid.
struct Invitation {
    std::string inviteeUserid;
    std::string inviteePhone;
    std::optional<std::string> inviteeName;
    long long registeredAt = 0;
    std::string rewardValue; // grams credited to the inviter; empty until the first paid trade
};

// Invitations: who brought whom, and the inviter's reward. Writes run inside the caller's transaction.
class InvitationRecords {
public:
    // Grams of current gold an inviter earns for a friend's first paid purchase of at least
    // kRewardLeastGrams paid with money (the grams its money, less fee or express, comes to at the price).
    static constexpr const char* kRewardGrams = "0.05";
    static constexpr const char* kRewardLeastGrams = "1";

    explicit InvitationRecords(Store& store) : m_store(store) {}

    std::vector<Invitation> invitedBy(const std::string& inviterUserid);
    // Called when a customer's purchase of `grams` paid with money has been paid: the first one marks the
    // customer's first trade; the first one of at least kRewardLeastGrams credits the inviter (once) with the
    // reward. Smaller purchases before it, and every purchase after it, change nothing more.
    void tradePaid(const std::string& userid, const decimal::Decimal& grams, long long now);

private:
    Store& m_store;
};

} // namespace gateway
