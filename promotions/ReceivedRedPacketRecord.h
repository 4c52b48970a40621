#pragma once

#include <nlohmann/json.hpp>

#include <string>

// One red packet the customer has received, an entry of "data" of "redEnvelope/findMyGetRedEnvelope".
// Every field is read through the tolerant accessor: a missing or odd value reads as the empty text.
class ReceivedRedPacketRecord {
public:
    explicit ReceivedRedPacketRecord(const nlohmann::json& entry);

    std::string id;
    std::string red_envelope_type_name;
    std::string get_redenvelope_weight_str;
    std::string remarks;
    // "0" not opened, "1" opened, anything else shown as expired.
    std::string open_redenvelope_status;
    std::string user_phone;
    std::string get_redenvelope_time;
};
