#pragma once

#include "core/BaseModel.h"

#include <memory>
#include <string>

// One delivery address as the address list gives it.
class AddressModel : public BaseModel {
public:
    static std::shared_ptr<AddressModel> initWithDic(const nlohmann::json& dic);

    std::string aId;
    std::string address;
    std::string phone;
    std::string name;
    std::string idnumber;
};
