#pragma once

#include <nlohmann/json.hpp>

class UserInfo;

// The header of a gateway request, built anew for each request from the device and the session.
// Absent session values are sent as empty text. "sign" is added by RequestEnvelope.
class RequestHeader {
public:
    // The device identifier the price poll sends in place of the session's.
    static constexpr const char* kPricePollDeviceId = "1213421432432";

    // The screens' header: device model, system and application versions, platform, and the
    // session's user identifier, token, device identifier and phone.
    static nlohmann::json build(const UserInfo& info);
    // The price poll's header: the same with the fixed device identifier and no phone.
    static nlohmann::json buildForPricePoll(const UserInfo& info);
};
