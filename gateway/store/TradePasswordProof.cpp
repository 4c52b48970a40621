/*
 * Decides whether a customer's last trade password check still vouches for a request, from the
 * customer's record and the state of the session.
 */
#include "gateway/store/TradePasswordProof.h"

#include "gateway/store/CustomerRecords.h"
#include "gateway/store/SessionRecords.h"

namespace gateway {

bool TradePasswordProof::isRecent(Store& store, const Customer& customer, const std::string& token,
                                  long long now) {
    if (!customer.tradeVerifiedAt || token.empty() || customer.tradeVerifiedToken != token) return false;
    const SessionLookup session = SessionRecords(store).lookup(token, static_cast<double>(now));
    // The limit is inclusive: a check exactly 300 seconds old still counts.
    return session.state == SessionLookup::State::Live && session.userid == customer.userid &&
           now - *customer.tradeVerifiedAt <= kValiditySeconds;
}

} // namespace gateway
