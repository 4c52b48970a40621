/*
 * Reads planned faults from JSON and hands them out to matching requests. Fault::fromJson checks a
 * control call's object and builds a Fault; FaultPlan::add queues it under a fresh id, and take
 * gives a copy to a request whose path is equal, counting the planned one down until it is used
 * up. toJson and pending show what is left. Each FaultPlan method holds m_mutex throughout, so two
 * requests cannot both use up the last hit of a fault.
 */
#include "gateway/control/FaultPlan.h"

#include "gateway/control/HostileAnswer.h"

namespace gateway {

namespace {

using Json = nlohmann::json;

// Returns false so that a reader can report and fail in one statement; `error` may be null when
// the caller does not want the text.
bool faultPlanFail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// An absent key succeeds and leaves `target` as it was, which for a new Fault means empty, so no
// spoiling. A key that is present must match a choice exactly, case included; null or a number
// falls through to the message that lists the choices.
bool readChoice(const Json& json, const char* key, std::initializer_list<const char*> choices,
                std::string& target, std::string* error) {
    auto it = json.find(key);
    if (it == json.end()) return true;
    if (it->is_string()) {
        for (const char* choice : choices) {
            if (it->get<std::string>() == choice) {
                target = choice;
                return true;
            }
        }
    }
    std::string names;
    for (const char* choice : choices)
        names += std::string(names.empty() ? "" : ", ") + "\"" + choice + "\"";
    return faultPlanFail(error, std::string("\"") + key + "\" must be one of " + names);
}

// An absent key leaves `target` unset, so the caller can tell it from a given 0 and pick its own
// default. The bounds are inclusive, and a number written with a fraction is refused even when it
// is whole, such as 2.0.
bool readInteger(const Json& json, const char* key, int minimum, int maximum, std::optional<int>& target,
                 std::string* error) {
    auto it = json.find(key);
    if (it == json.end()) return true;
    if (!it->is_number_integer() || it->get<long long>() < minimum || it->get<long long>() > maximum) {
        return faultPlanFail(error, std::string("\"") + key + "\" must be a whole number from " +
                                        std::to_string(minimum) + " to " + std::to_string(maximum));
    }
    target = it->get<int>();
    return true;
}

} // namespace

Json Fault::toJson() const {
    // "count" is the number of hits still to come, not the number first planned. Keys left at
    // their defaults are omitted below, so a fault without a delay shows no "delayMs".
    Json json{{"id", id}, {"path", path}, {"count", remaining}};
    if (respCode) json["respCode"] = *respCode;
    if (respMsg) json["respMsg"] = *respMsg;
    if (body) json["body"] = *body;
    if (rawBody) json["rawBody"] = *rawBody;
    if (drop) json["drop"] = true;
    if (!signature.empty()) json["signature"] = signature;
    if (!encoding.empty()) json["encoding"] = encoding;
    if (!hostile.empty()) json["hostile"] = hostile;
    if (httpStatus) json["httpStatus"] = *httpStatus;
    if (delayMs > 0) json["delayMs"] = delayMs;
    return json;
}

// Returns nothing on the first problem found and puts its text in `error`. Keys it does not know
// are ignored.
std::optional<Fault> Fault::fromJson(const Json& json, std::string* error) {
    if (!json.is_object()) {
        faultPlanFail(error, "the fault must be a JSON object");
        return std::nullopt;
    }
    Fault fault;
    auto path = json.find("path");
    if (path == json.end() || !path->is_string() || path->get<std::string>().empty()) {
        faultPlanFail(error, "\"path\" must name a gateway action (\"customer/login\") or an HTTP path");
        return std::nullopt;
    }
    fault.path = path->get<std::string>();
    std::optional<int> count, status, delay;
    // The || chain stops at the first reader that fails, so its message is not overwritten by a
    // later one.
    if (!readInteger(json, "count", 1, 1000000, count, error) ||
        !readInteger(json, "httpStatus", 100, 599, status, error) ||
        !readInteger(json, "delayMs", 0, 60000, delay, error) ||
        !readChoice(json, "signature", {"bad", "upper"}, fault.signature, error) ||
        !readChoice(json, "encoding", {"notUtf8", "noSeparator", "badBase64"}, fault.encoding, error)) {
        return std::nullopt;
    }
    // Without "count" the fault hits once. An absent "httpStatus" stays unset instead of getting a
    // default.
    fault.remaining = count.value_or(1);
    fault.httpStatus = status;
    fault.delayMs = delay.value_or(0);
    if (auto it = json.find("respCode"); it != json.end()) {
        if (!it->is_number_integer() && !it->is_string()) {
            faultPlanFail(error, "\"respCode\" must be a whole number or a text");
            return std::nullopt;
        }
        // Kept as JSON so that the number 200 and the text "200" stay different.
        fault.respCode = *it;
    }
    if (auto it = json.find("respMsg"); it != json.end()) {
        if (!it->is_string()) {
            faultPlanFail(error, "\"respMsg\" must be text");
            return std::nullopt;
        }
        fault.respMsg = it->get<std::string>();
    }
    // Takes any JSON value; even null counts as a planned body, because the optional is then set.
    if (auto it = json.find("body"); it != json.end()) fault.body = *it;
    if (auto it = json.find("rawBody"); it != json.end()) {
        if (!it->is_string()) {
            faultPlanFail(error, "\"rawBody\" must be text");
            return std::nullopt;
        }
        fault.rawBody = it->get<std::string>();
    }
    if (auto it = json.find("hostile"); it != json.end()) {
        if (!it->is_string() || !HostileAnswer::isForm(it->get<std::string>())) {
            faultPlanFail(error, "\"hostile\" must name a hostile form (see gateway/README.md)");
            return std::nullopt;
        }
        fault.hostile = it->get<std::string>();
    }
    if (auto it = json.find("drop"); it != json.end()) {
        if (!it->is_boolean()) {
            faultPlanFail(error, "\"drop\" must be true or false");
            return std::nullopt;
        }
        fault.drop = it->get<bool>();
    }
    return fault;
}

int FaultPlan::add(Fault fault) {
    std::lock_guard lock(m_mutex);
    // Overwrites whatever id the caller's fault had. Ids go on rising after clear(), so a plan
    // does not use one twice.
    fault.id = m_nextId++;
    m_faults.push_back(std::move(fault));
    return m_faults.back().id;
}

// The first fault added for the path wins, and a later one for the same path waits until it is
// used up. The path must match exactly.
std::optional<Fault> FaultPlan::take(const std::string& path) {
    std::lock_guard lock(m_mutex);
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (it->path != path) continue;
        // Copied before the count-down, since erase destroys the planned one. With a count of 2,
        // the first request gets a copy saying 2 and leaves 1; the second gets a copy saying 1 and
        // removes the fault.
        Fault hit = *it;
        if (--it->remaining <= 0) m_faults.erase(it);
        return hit;
    }
    return std::nullopt;
}

Json FaultPlan::pending() const {
    std::lock_guard lock(m_mutex);
    Json list = Json::array();
    for (const Fault& fault : m_faults)
        list.push_back(fault.toJson());
    return list;
}

void FaultPlan::clear() {
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

} // namespace gateway
