/*
 * Copies five fields of one address entry into a new model as text; `aId` takes the entry's "id",
 * the others the key of their own name.
 */
#include "delivery/AddressModel.h"

#include "core/AnswerFields.h"

std::shared_ptr<AddressModel> AddressModel::initWithDic(const nlohmann::json& dic) {
    auto model = std::make_shared<AddressModel>();
    model->aId = AnswerFields::text(dic, "id");
    model->address = AnswerFields::text(dic, "address");
    model->phone = AnswerFields::text(dic, "phone");
    model->name = AnswerFields::text(dic, "name");
    model->idnumber = AnswerFields::text(dic, "idnumber");
    return model;
}
