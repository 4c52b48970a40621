#pragma once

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
    // Grams of current gold an inviter earns for each friend's first paid trade.
    static constexpr const char* kRewardGrams = "0.05";

    explicit InvitationRecords(Store& store) : m_store(store) {}

    std::vector<Invitation> invitedBy(const std::string& inviterUserid);
    // Called when a customer's trade has been paid: the first one marks the customer's first trade and
    // credits the inviter (once) with the reward. Later trades change nothing.
    void tradePaid(const std::string& userid, long long now);

private:
    Store& m_store;
};

} // namespace gateway
