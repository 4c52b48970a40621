#pragma once

#include "core/BaseModel.h"

#include <memory>
#include <string>

// One entry of the physical-gold product list.
class GetGoldModel : public BaseModel {
public:
    static std::shared_ptr<GetGoldModel> initWithDic(const nlohmann::json& dic);

    std::string gId;
    std::string pic;
    std::string name;
    std::string des;
    std::string value; // grams of one piece
};
