#pragma once

#include <string>

namespace gateway {

class Store;
struct Customer;

// What lets current gold leave a customer's account (a sale, a red packet, a delivery order paid partly or
// wholly with current gold): a successful "securitySettings/checkTradePassword" by the same session
// within the last 300 s of simulated time, of the trade password as it stands: setting, changing or
// recovering the password and a freeze end the proof (`CustomerRecords`). The check names its session by
// the token, so that a check of a session a newer login replaced does not count, even within the same
// second.
class TradePasswordProof {
public:
    static constexpr long long kValiditySeconds = 300;

    static bool isRecent(Store& store, const Customer& customer, const std::string& token, long long now);
};

} // namespace gateway
