#pragma once

#include "promotions/RedPacketForm.h"

// "普通红包": the customer gives one packet's weight and the count; every packet holds the same weight
// and the form shows and sends the total.
class CommonViewController : public RedPacketForm {
public:
    CommonViewController();
    std::string_view className() const override { return "CommonViewController"; }
};
