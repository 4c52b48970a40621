#pragma once

#include "core/BaseModel.h"

#include <memory>
#include <string>

// One delivery order of the order list.
class OrderModel : public BaseModel {
public:
    static std::shared_ptr<OrderModel> initWithDic(const nlohmann::json& dic);

    std::string oId;
    std::string pic;
    std::string name;
    std::string status; // a display text, shown as received
    std::string time;
    // The order's total in yuan as a decimal text with two places ("0.00" when missing or no number).
    std::string totalPrice;
};
