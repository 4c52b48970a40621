/*
 * Copies five text fields from one answer entry at construction, so the offer does not depend on
 * the entry afterwards.
 */
#include "promotions/CouponOffer.h"

#include "core/AnswerFields.h"

CouponOffer::CouponOffer(const nlohmann::json& entry)
    : id(AnswerFields::text(entry, "id")), title(AnswerFields::text(entry, "title")),
      content(AnswerFields::text(entry, "content")), url(AnswerFields::text(entry, "url")),
      haveToReceive(AnswerFields::text(entry, "haveToReceive")) {}
