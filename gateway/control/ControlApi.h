#pragma once

#include "gateway/server/HttpExchange.h"

#include <nlohmann/json.hpp>

#include <string>

namespace gateway {

struct SimulatorState;

// The test control API under "/control/", JSON in and out, answered to loopback peers only:
//   POST   /control/reset      {"fixture": "base"|"demo"}         wipe the store and load a fixture
//   POST   /control/customers  seed a customer (see CustomerSeed), {"login": true} also opens a session
//   GET    /control/customers?phone=P | ?userid=U               a customer's state
//   GET    /control/price, POST /control/price {"price": "958.6"} read or set the gold price
//   GET    /control/sms?phone=P                                 the last SMS code sent to the number
//   POST   /control/faults     plan a fault (see Fault); GET lists pending faults; DELETE clears them
//   GET    /control/requests?path=A&since=N                     the request log; DELETE clears it
//   GET    /control/clock, POST /control/clock {"now": s | "advance": s | "run": true}
//   GET    /control/config, POST /control/config {...}          version state, limits and rewards
//   POST   /control/delivery-orders {"phone", "productId", "count"} paid delivery orders (DeliveryControl.h)
//   POST   /control/redPackets {"from": sender phone, "type", "weight", "num", "remarks"?}  seeds a sending
//          as the send action makes it (no trade password); answers {"packetId", "url"}
//   POST   /control/redPackets/claims {"packetId" | "from": sender phone, "phone"}  a friend claims a share
//          (the sender's newest sending with "from"); answers {"outcome": the customer's text}
//   POST   /control/invitations {"inviter": userid, "phone", "password"?}  a friend registers by invitation
//   POST   /control/trades/paid {"userid"}                     a trade of the customer was paid (rewards
//                                                               the inviter on the first one)
// Errors answer 4xx with {"error": "..."}: 409 with the reason when the store refuses what a call would
// write, and 503 when the store fails (a full disk).
class ControlApi {
public:
    explicit ControlApi(SimulatorState& state) : m_state(state) {}

    // Whether a path is the control API's ("/control" and below it).
    static bool serves(const std::string& path);

    HttpReply handle(const HttpRequest& request);
    // The same without HTTP, for tests that hold the server in-process.
    HttpReply call(const std::string& method, const std::string& path, const nlohmann::json& input,
                   const std::multimap<std::string, std::string>& query = {});

private:
    HttpReply reset(const nlohmann::json& input);
    HttpReply seedCustomer(const nlohmann::json& input);
    HttpReply customer(const std::multimap<std::string, std::string>& query);
    HttpReply newSession(const nlohmann::json& input);
    HttpReply price(const std::string& method, const nlohmann::json& input);
    HttpReply smsCode(const std::multimap<std::string, std::string>& query);
    HttpReply faults(const std::string& method, const nlohmann::json& input);
    HttpReply requests(const std::string& method, const std::multimap<std::string, std::string>& query);
    HttpReply clock(const std::string& method, const nlohmann::json& input);
    HttpReply config(const std::string& method, const nlohmann::json& input);
    HttpReply sendRedPacket(const nlohmann::json& input);
    HttpReply claimRedPacket(const nlohmann::json& input);
    HttpReply registerInvitedFriend(const nlohmann::json& input);
    HttpReply tradePaid(const nlohmann::json& input);

    SimulatorState& m_state;
};

} // namespace gateway
