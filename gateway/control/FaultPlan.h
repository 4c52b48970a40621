#pragma once

#include <nlohmann/json.hpp>

#include <list>
#include <mutex>
#include <optional>
#include <string>

namespace gateway {

// One planned fault: it hits the next `remaining` requests of its path.
struct Fault {
    int id = 0;
    std::string path; // "module/action" for gateway actions, the HTTP path for other endpoints
    int remaining = 1;

    // Replacing the answer (the action does not run): code, message and body.
    std::optional<nlohmann::json> respCode; // a number, or a text such as "200"
    std::optional<std::string> respMsg;
    std::optional<nlohmann::json> body;
    std::optional<std::string> rawBody; // exact answer bytes instead of any answer
    bool drop = false;                  // close the connection in the middle of the answer

    // Spoiling the real answer (the action runs).
    std::string signature; // "bad": a wrong digest; "upper": the right digest in upper case
    std::string encoding;  // "notUtf8", "noSeparator", "badBase64"
    std::string hostile;   // one of HostileAnswer::forms(): the real answer rewritten into it
    std::optional<int> httpStatus;
    int delayMs = 0;

    bool replacesAnswer() const { return respCode || respMsg || body || rawBody || drop; }
    bool spoilsAnswer() const { return !hostile.empty(); }
    nlohmann::json toJson() const;
    static std::optional<Fault> fromJson(const nlohmann::json& json, std::string* error);
};

// The faults planned through the control API, consumed in the order they were added.
class FaultPlan {
public:
    int add(Fault fault);
    // The fault for this request of `path`, if one is planned; counts it down.
    std::optional<Fault> take(const std::string& path);
    nlohmann::json pending() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::list<Fault> m_faults;
    int m_nextId = 1;
};

} // namespace gateway
