#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// The signed request: {"header": header with "sign", "body": the action's
// fields}, sent as compact UTF-8 JSON in the form field "data".
class RequestEnvelope {
public:
    // Signs the header and body with the signing constant and wraps both. No body
    // (null) is sent as an empty object and adds nothing to the signed text.
    static nlohmann::json make(nlohmann::json header, const nlohmann::json& body, std::string_view constant);
    // The compact JSON text of an envelope (text that is not UTF-8 is replaced,
    // never thrown on).
    static std::string serialise(const nlohmann::json& envelope);
    // The address of an action: the base address, the route segment appended
    // directly when it is not empty, then "/" and the "module/action" path.
    static std::string gatewayAddress(const std::string& baseURL, const std::string& segment,
                                      const std::string& path);
};
