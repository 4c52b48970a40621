/*
 * Lists the friends a customer invited and pays the inviter's reward when a friend's purchase is
 * paid. One call to tradePaid stamps the friend's first trade, closes the invitation, and raises
 * the inviter's balance and ledger through CustomerRecords, with the price taken from
 * MarketRecords. These writes belong together, so they need the one transaction the caller holds.
 */
#include "gateway/store/InvitationRecords.h"

#include "gateway/store/CustomerRecords.h"
#include "gateway/store/MarketRecords.h"
#include "gateway/store/Store.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

std::vector<Invitation> InvitationRecords::invitedBy(const std::string& inviterUserid) {
    // The inner join leaves out an invitee without a customers row; rowid settles equal
    // registration times.
    Store::Query query =
        m_store.query("SELECT i.invitee_userid, c.phone, c.real_name, i.registered_at, i.reward_value "
                      "FROM invitations i JOIN customers c ON c.userid = i.invitee_userid "
                      "WHERE i.inviter_userid = ? ORDER BY i.registered_at DESC, i.rowid DESC");
    query->bind(1, inviterUserid);
    std::vector<Invitation> invitations;
    while (query->executeStep()) {
        Invitation invitation;
        invitation.inviteeUserid = query->getColumn(0).getString();
        invitation.inviteePhone = query->getColumn(1).getString();
        if (!query->getColumn(2).isNull()) invitation.inviteeName = query->getColumn(2).getString();
        invitation.registeredAt = query->getColumn(3).getInt64();
        invitation.rewardValue = query->getColumn(4).getString();
        invitations.push_back(std::move(invitation));
    }
    return invitations;
}

void InvitationRecords::tradePaid(const std::string& userid, const decimal::Decimal& grams, long long now) {
    // The null test keeps the time of the earliest paid trade, and a purchase too small for the
    // reward is still stamped.
    Store::Query first =
        m_store.query("UPDATE customers SET first_trade_at = ? WHERE userid = ? AND first_trade_at IS NULL");
    first->bind(1, static_cast<int64_t>(now));
    first->bind(2, userid);
    first->exec();
    // Of purchases of 0.8, 1 and 3 grams in turn, the first stops here, exactly 1 passes, and 3
    // finds the invitation already rewarded below.
    if (grams.compare(decimal::Decimal::parse(kRewardLeastGrams)) < 0) return;
    Store::Query inviter = m_store.query(
        "SELECT inviter_userid FROM invitations WHERE invitee_userid = ? AND rewarded_at IS NULL");
    inviter->bind(1, userid);
    if (!inviter->executeStep()) return;
    const std::string inviterUserid = inviter->getColumn(0).getString();
    // Setting rewarded_at is what makes the select above find nothing next time, so the inviter is
    // credited once.
    Store::Query reward =
        m_store.query("UPDATE invitations SET reward_value = ?, rewarded_at = ? WHERE invitee_userid = ?");
    reward->bind(1, std::string(kRewardGrams));
    reward->bind(2, static_cast<int64_t>(now));
    reward->bind(3, userid);
    reward->exec();

    const decimal::Decimal rewardGrams = decimal::Decimal::parse(kRewardGrams);
    CustomerRecords customers(m_store);
    Balances balances = customers.balances(inviterUserid);
    balances.goldActive = balances.goldActive + rewardGrams;
    customers.setBalances(inviterUserid, balances);
    LedgerEntry entry;
    entry.kind = "reward";
    entry.typeName = "邀请奖励";
    entry.grams = rewardGrams;
    entry.goldPrice = MarketRecords(m_store).currentPrice().value_or("");
    entry.typeCode = "INV";
    entry.refId = userid;
    customers.appendLedger(inviterUserid, now, entry);
}

} // namespace gateway
