#pragma once

#include "gateway/server/HttpExchange.h"

#include <optional>
#include <string>

namespace gateway {

struct ActionContext;
struct SimulatorState;

// The addresses the gateway hands out for a sending's claim page and a customer's registration link.
std::string redPacketClaimURL(const ActionContext& context, const std::string& packetId);
std::string registerPageURL(const ActionContext& context, const std::string& inviterUserid);

// The promotion pages under the gateway's address (with or without the route segment):
//   "yqhy.jsp?c=<userid>"    the invitation page shown in the application, with its two intro links;
//   "register.jsp?c=<userid>" the registration form a friend opens from a shared invitation;
//   "hongbao.jsp?id=<packet>" the claim form a friend opens from a shared red packet.
// The forms post back to their own address: "action" "code" sends an SMS code to "phone", "action"
// "register" or "claim" checks the code and registers or claims. Nothing for other paths.
std::optional<HttpReply> answerPromotionPage(SimulatorState& state, const HttpRequest& request);

} // namespace gateway
