/*
 * Converts one order object of the answer into a model whose fields are all display-ready texts.
 */
#include "delivery/OrderModel.h"

#include "core/AnswerFields.h"

#include "platform/decimal/Decimal.h"

std::shared_ptr<OrderModel> OrderModel::initWithDic(const nlohmann::json& dic) {
    auto model = std::make_shared<OrderModel>();
    model->oId = AnswerFields::text(dic, "id");
    model->pic = AnswerFields::text(dic, "pic");
    model->name = AnswerFields::text(dic, "name");
    model->status = AnswerFields::text(dic, "status");
    model->time = AnswerFields::text(dic, "time");
    // Parsed as a decimal, not a binary float, so the amount stays exact: "12.5" becomes "12.50".
    const decimal::Decimal total = decimal::Decimal::parse(AnswerFields::text(dic, "totalPrice"));
    model->totalPrice = total.isNaN() ? "0.00" : total.toFixed(2);
    return model;
}
