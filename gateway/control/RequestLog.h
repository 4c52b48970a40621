#pragma once

#include "gateway/protocol/RequestEnvelope.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <mutex>
#include <string>
#include <string_view>

namespace gateway {

// One request as the simulator saw and answered it.
struct LoggedRequest {
    long long seq = 0;
    double at = 0; // simulated clock
    std::string method;
    std::string path;    // HTTP path
    std::string action;  // "module/action" of a gateway request, else empty
    std::string segment; // the route segment the address carried
    // Null, shown as an empty object, while kept as text.
    nlohmann::json header;
    nlohmann::json body; // gateway body, or the form fields of other posts
    // The form field "data" of a gateway request whose envelope was read. Kept as text and read into
    // `header` and `body` only when the log is shown: holding and freeing one text per request is far
    // cheaper than a tree of JSON values.
    std::string envelopeText;
    // The header and body of an entry given as JSON, once cut and masked, as the JSON text of
    // {"header","body"}: texts cost what they hold, where a tree of values costs several times its text.
    std::string fieldsText;
    int httpStatus = 200;
    nlohmann::json respCode; // null when the answer carries none
    int faultId = 0;
    // The length in bytes of a request too long to keep whole (its envelope, or its fields and path),
    // 0 for one kept whole.
    size_t cutFrom = 0;
    // What the entry holds, roughly, in bytes: the room of its texts and its own size.
    size_t footprint = 0;

    // Keeps the envelope read from the form field `data`: as its text when that is short (read again
    // only when the log is shown), else as its header and body, for the log to cut.
    void keepEnvelope(std::string_view data, RequestEnvelope envelope);
    nlohmann::json toJson() const;
};

// The request log that tests read through the control API: the last requests, at most `kCapacity` of
// them and `kCapacityBytes` in all. A request longer than `kLongestWhole` bytes is kept cut, with its
// length: its path, header and body keep about `kCutLength` bytes of text each (long texts shortened,
// fields beyond that left out), so that long requests, even ones refused for their signature, cannot
// fill the memory.
// Password fields never leave it: their values show as "***"; bytes that are not UTF-8 show escaped,
// so the log can always be answered as JSON.
class RequestLog {
public:
    static constexpr size_t kCapacity = 10000;
    static constexpr size_t kCapacityBytes = 4 << 20;
    static constexpr size_t kLongestWhole = 16 << 10;
    static constexpr size_t kCutLength = 1024;

    void append(LoggedRequest entry);
    // Entries after `sinceSeq` whose action or HTTP path equals `path` (all when `path` is empty).
    nlohmann::json query(const std::string& path, long long sinceSeq) const;
    long long lastSeq() const;
    // The footprints of the entries kept, in bytes.
    size_t bytes() const;
    void clear();

    // The text with every byte that is not part of valid UTF-8 written as "%XX".
    static std::string showable(const std::string& text);

private:
    // Reads a kept envelope into the entry's header and body, masks passwords and escapes raw bytes.
    static void showFields(LoggedRequest& entry);
    // Cuts an entry longer than kLongestWhole.
    static void cutLong(LoggedRequest& entry);
    // Keeps the entry's header and body as text until shown.
    static void keepFieldsAsText(LoggedRequest& entry);
    // Reads what the entry keeps as text back into its header and body.
    static void readKeptTexts(LoggedRequest& entry);

    mutable std::mutex m_mutex;
    std::deque<LoggedRequest> m_entries;
    size_t m_bytes = 0;
    long long m_nextSeq = 1;
};

} // namespace gateway
