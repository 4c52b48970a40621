/*
 * Builds one entry of the product list by reading five texts from its JSON object; "id" is the key
 * behind gId.
 */
#include "delivery/GetGoldModel.h"

#include "core/AnswerFields.h"

std::shared_ptr<GetGoldModel> GetGoldModel::initWithDic(const nlohmann::json& dic) {
    auto model = std::make_shared<GetGoldModel>();
    model->gId = AnswerFields::text(dic, "id");
    model->pic = AnswerFields::text(dic, "pic");
    model->name = AnswerFields::text(dic, "name");
    model->des = AnswerFields::text(dic, "des");
    model->value = AnswerFields::text(dic, "value");
    return model;
}
