#pragma once

#include <nlohmann/json.hpp>

#include <string>

// One coupon offer of the platform, an entry of "list" of "customer/getRedPacketList", read through the
// tolerant accessor.
class CouponOffer {
public:
    explicit CouponOffer(const nlohmann::json& entry);

    std::string id;
    std::string title;
    std::string content;
    std::string url;
    // "0" can be claimed, "1" claimed (and can be shared).
    std::string haveToReceive;
};
