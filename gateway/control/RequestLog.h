#pragma once

#include <nlohmann/json.hpp>

#include <deque>
#include <mutex>
#include <string>

namespace gateway {

// One request as the simulator saw and answered it.
struct LoggedRequest {
    long long seq = 0;
    double at = 0; // simulated clock
    std::string method;
    std::string path;    // HTTP path
    std::string action;  // "module/action" of a gateway request, else empty
    std::string segment; // the route segment the address carried
    nlohmann::json header = nlohmann::json::object();
    nlohmann::json body = nlohmann::json::object(); // gateway body, or the form fields of other posts
    // The form field "data" of a gateway request whose envelope was read. Kept as text and read into
    // `header` and `body` only when the log is shown: holding and freeing one text per request is far
    // cheaper than a tree of JSON values.
    std::string envelopeText;
    int httpStatus = 200;
    nlohmann::json respCode; // null when the answer carries none
    int faultId = 0;

    nlohmann::json toJson() const;
};

// The request log that tests read through the control API, a ring of the last `kCapacity` requests.
// Password fields never leave it: their values show as "***"; bytes that are not UTF-8 show escaped,
// so the log can always be answered as JSON.
class RequestLog {
public:
    static constexpr size_t kCapacity = 10000;

    void append(LoggedRequest entry);
    // Entries after `sinceSeq` whose action or HTTP path equals `path` (all when `path` is empty).
    nlohmann::json query(const std::string& path, long long sinceSeq) const;
    long long lastSeq() const;
    void clear();

    // The text with every byte that is not part of valid UTF-8 written as "%XX".
    static std::string showable(const std::string& text);

private:
    // Reads a kept envelope into the entry's header and body, masks passwords and escapes raw bytes.
    static void showFields(LoggedRequest& entry);

    mutable std::mutex m_mutex;
    std::deque<LoggedRequest> m_entries;
    long long m_nextSeq = 1;
};

} // namespace gateway
