#pragma once

#include "promotions/RedPacketForm.h"

// "手气红包": the customer gives the total weight and the count; the gateway splits it at random.
class LuckViewController : public RedPacketForm {
public:
    LuckViewController();
    std::string_view className() const override { return "LuckViewController"; }
};
