#include "gateway/control/RequestLog.h"

#include <algorithm>
#include <cctype>

namespace gateway {

namespace {

bool isPasswordKey(const std::string& key) {
    std::string lower(key);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("password") != std::string::npos;
}

} // namespace

nlohmann::json LoggedRequest::toJson() const {
    return nlohmann::json{{"seq", seq},           {"at", at},          {"method", method},
                          {"path", path},         {"action", action},  {"segment", segment},
                          {"header", header},     {"body", body},      {"httpStatus", httpStatus},
                          {"respCode", respCode}, {"faultId", faultId}};
}

nlohmann::json RequestLog::redacted(const nlohmann::json& body) {
    if (!body.is_object()) return body;
    nlohmann::json copy = body;
    for (auto& item : copy.items()) {
        if (isPasswordKey(item.key())) item.value() = "***";
    }
    return copy;
}

void RequestLog::append(LoggedRequest entry) {
    std::lock_guard lock(m_mutex);
    entry.seq = m_nextSeq++;
    entry.body = redacted(entry.body);
    m_entries.push_back(std::move(entry));
    if (m_entries.size() > kCapacity) m_entries.pop_front();
}

nlohmann::json RequestLog::query(const std::string& path, long long sinceSeq) const {
    std::lock_guard lock(m_mutex);
    nlohmann::json list = nlohmann::json::array();
    for (const LoggedRequest& entry : m_entries) {
        if (entry.seq <= sinceSeq) continue;
        if (!path.empty() && entry.action != path && entry.path != path) continue;
        list.push_back(entry.toJson());
    }
    return list;
}

long long RequestLog::lastSeq() const {
    std::lock_guard lock(m_mutex);
    return m_nextSeq - 1;
}

void RequestLog::clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

} // namespace gateway
