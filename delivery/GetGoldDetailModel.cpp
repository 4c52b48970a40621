/*
 * Reads a gold product from the gateway's JSON and prices one piece of it. Amounts stay as texts
 * so that YTDecimalObject can calculate on them exactly, and valuationType selects the pricing
 * rule in productPrice.
 */
#include "delivery/GetGoldDetailModel.h"

#include "core/AnswerFields.h"
#include "core/YTDecimalObject.h"

namespace {

constexpr unsigned kGetGoldDetailModelUp = 2;

} // namespace

std::shared_ptr<GetGoldDetailModel> GetGoldDetailModel::initWithDic(const nlohmann::json& dic) {
    auto model = std::make_shared<GetGoldDetailModel>();
    model->gId = AnswerFields::text(dic, "id");
    model->pic = AnswerFields::text(dic, "pic");
    model->name = AnswerFields::text(dic, "name");
    model->quality = AnswerFields::text(dic, "quality");
    model->weight = AnswerFields::text(dic, "weight");
    model->labour = AnswerFields::text(dic, "labour");
    model->carriage = AnswerFields::text(dic, "carriage");
    model->Insureance = AnswerFields::text(dic, "insureance");
    model->content = AnswerFields::text(dic, "content");
    model->size = AnswerFields::text(dic, "size");
    model->valuationType = static_cast<int>(AnswerFields::integer(dic, "valuationType"));
    model->marketPrice = AnswerFields::text(dic, "marketPrice");
    return model;
}

std::string GetGoldDetailModel::productPrice(const std::string& nowPrice) const {
    // Type 1 has a fixed price that ignores both the gold price and labour. Adding "0" serves only
    // as a number test; its result is not returned.
    if (valuationType == 1) {
        // The market price as received, once it reads as a number.
        return YTDecimalObject::addWithFirstString(marketPrice, "0", kGetGoldDetailModelUp, 6) == "NaN"
                   ? "NaN"
                   : marketPrice;
    }
    // Labour is per gram, so it joins the price before the weight is applied: (480 + 15) × 3.5 =
    // 1732.5.
    const std::string perGram =
        YTDecimalObject::addWithFirstString(nowPrice, labour, kGetGoldDetailModelUp, 2);
    return YTDecimalObject::multiplyWithFirstString(perGram, weight, kGetGoldDetailModelUp, 2);
}
