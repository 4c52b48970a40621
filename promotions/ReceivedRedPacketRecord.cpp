/*
 * Copies seven texts out of one list entry at construction, so the record does not refer to the
 * json afterwards and a missing key needs no handling by whoever shows it.
 */
#include "promotions/ReceivedRedPacketRecord.h"

#include "core/AnswerFields.h"

ReceivedRedPacketRecord::ReceivedRedPacketRecord(const nlohmann::json& entry)
    : id(AnswerFields::text(entry, "id")),
      red_envelope_type_name(AnswerFields::text(entry, "red_envelope_type_name")),
      get_redenvelope_weight_str(AnswerFields::text(entry, "get_redenvelope_weight_str")),
      remarks(AnswerFields::text(entry, "remarks")),
      open_redenvelope_status(AnswerFields::text(entry, "open_redenvelope_status")),
      user_phone(AnswerFields::text(entry, "user_phone")),
      get_redenvelope_time(AnswerFields::text(entry, "get_redenvelope_time")) {}
