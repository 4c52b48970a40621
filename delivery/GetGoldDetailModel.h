#pragma once

#include "core/BaseModel.h"

#include <memory>
#include <string>

// One physical-gold product as the detail answer gives it, with the price rule of one piece.
class GetGoldDetailModel : public BaseModel {
public:
    static std::shared_ptr<GetGoldDetailModel> initWithDic(const nlohmann::json& dic);

    // The price of one piece in yuan: `marketPrice` when `valuationType` is 1; otherwise the gold price
    // plus the making charge per gram, rounded up to 2 decimals, times the weight, rounded up to 2
    // decimals. "NaN" when a needed text is not a number.
    std::string productPrice(const std::string& nowPrice) const;

    std::string gId;
    std::string pic;
    std::string name;
    std::string quality;
    std::string weight;
    std::string labour; // yuan per gram
    std::string carriage;
    std::string Insureance;
    std::string content;
    std::string size;
    int valuationType = 0;
    std::string marketPrice;
};
