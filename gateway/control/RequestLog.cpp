#include "gateway/control/RequestLog.h"

#include "gateway/protocol/RequestEnvelope.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace gateway {

namespace {

bool isPasswordKey(const std::string& key) {
    std::string lower(key);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("password") != std::string::npos;
}

// Whether `text` holds a whole UTF-8 sequence at `i`; its length, or 0.
size_t utf8SequenceAt(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    unsigned min = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, min = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, min = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, min = 0x10000;
    else
        return 0;
    if (i + length > text.size()) return 0;
    unsigned code = lead & (0x3F >> (length - 1));
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

bool isShowable(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = utf8SequenceAt(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

void makeShowable(std::string& text) {
    if (!isShowable(text)) text = RequestLog::showable(text);
}

// Escapes in place; an object is rebuilt only when one of its keys needs escaping.
void makeShowable(nlohmann::json& value) {
    if (value.is_string()) {
        makeShowable(value.get_ref<std::string&>());
    } else if (value.is_object()) {
        bool keysShowable = true;
        for (auto& item : value.items()) {
            makeShowable(item.value());
            keysShowable = keysShowable && isShowable(item.key());
        }
        if (keysShowable) return;
        nlohmann::json copy = nlohmann::json::object();
        for (auto& item : value.items())
            copy[RequestLog::showable(item.key())] = std::move(item.value());
        value = std::move(copy);
    } else if (value.is_array()) {
        for (auto& element : value)
            makeShowable(element);
    }
}

// The heap room a text takes: none while it fits in the string itself.
size_t heapBytes(const std::string& text) {
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

// Every value counts a few bytes of its own, so that a mass of empty values is not taken for nothing.
constexpr size_t kValueBytes = 8;

// The bytes of the texts of a JSON value (keys, strings, and a few for every value).
size_t textBytes(const nlohmann::json& value) {
    if (value.is_string()) return kValueBytes + value.get_ref<const std::string&>().size();
    size_t bytes = kValueBytes;
    if (value.is_object()) {
        for (const auto& item : value.items())
            bytes += item.key().size() + textBytes(item.value());
    } else if (value.is_array()) {
        for (const auto& element : value)
            bytes += textBytes(element);
    }
    return bytes;
}

// Cuts `value` to about `budget` bytes of text: long texts are shortened and what lies beyond the
// budget is left out. A character cut in two is shown escaped later.
void cutJson(nlohmann::json& value, size_t& budget) {
    if (value.is_string()) {
        std::string& text = value.get_ref<std::string&>();
        if (text.size() > budget) text = text.substr(0, budget); // resizing would keep the long text's room
        budget -= std::min(budget, kValueBytes + text.size());
        return;
    }
    budget -= std::min(budget, kValueBytes);
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end();) {
            if (it.key().size() >= budget) {
                it = value.erase(it);
                continue;
            }
            budget -= it.key().size();
            cutJson(it.value(), budget);
            ++it;
        }
    } else if (value.is_array()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (budget == 0) {
                value.erase(it, value.end()); // at once: one element at a time moves the rest each time
                break;
            }
            cutJson(*it, budget);
        }
    }
}

void cutText(std::string& text) {
    if (text.size() > RequestLog::kCutLength) text = text.substr(0, RequestLog::kCutLength);
}

void redactInPlace(nlohmann::json& body) {
    if (!body.is_object()) return;
    for (auto& item : body.items()) {
        if (isPasswordKey(item.key())) item.value() = "***";
    }
}

} // namespace

std::string RequestLog::showable(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (const size_t length = utf8SequenceAt(text, i)) {
            out.append(text, i, length);
            i += length;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[i++]);
        out += '%';
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
    return out;
}

nlohmann::json LoggedRequest::toJson() const {
    nlohmann::json shown{{"seq", seq},
                         {"at", at},
                         {"method", method},
                         {"path", path},
                         {"action", action},
                         {"segment", segment},
                         {"header", header.is_null() ? nlohmann::json::object() : header},
                         {"body", body.is_null() ? nlohmann::json::object() : body},
                         {"httpStatus", httpStatus},
                         {"respCode", respCode},
                         {"faultId", faultId}};
    if (cutFrom > 0) shown["length"] = cutFrom;
    return shown;
}

void LoggedRequest::keepEnvelope(std::string_view data, RequestEnvelope envelope) {
    if (data.size() <= RequestLog::kLongestWhole) {
        envelopeText = data;
        return;
    }
    cutFrom = data.size();
    header = std::move(envelope.header);
    body = std::move(envelope.body);
}

void RequestLog::append(LoggedRequest entry) {
    // Fields given as JSON are cut and masked now; a kept envelope is read when the log is shown.
    if (entry.envelopeText.empty()) {
        cutLong(entry);
        showFields(entry);
        keepFieldsAsText(entry);
    }
    // Paths and form fields arrive as raw bytes: what is not UTF-8 is kept as %XX escapes.
    for (std::string* text : {&entry.method, &entry.path, &entry.action, &entry.segment})
        makeShowable(*text);
    size_t texts = 0;
    for (std::string* text : {&entry.method, &entry.path, &entry.action, &entry.segment, &entry.envelopeText,
                              &entry.fieldsText}) {
        text->shrink_to_fit();
        texts += heapBytes(*text);
    }
    entry.footprint = sizeof(LoggedRequest) + texts;
    std::vector<LoggedRequest> dropped; // freed after the lock is let go
    std::lock_guard lock(m_mutex);
    entry.seq = m_nextSeq++;
    m_bytes += entry.footprint;
    m_entries.push_back(std::move(entry));
    while (m_entries.size() > kCapacity || m_bytes > kCapacityBytes) {
        m_bytes -= m_entries.front().footprint;
        dropped.push_back(std::move(m_entries.front()));
        m_entries.pop_front();
    }
}

void RequestLog::cutLong(LoggedRequest& entry) {
    const size_t texts = entry.method.size() + entry.path.size() + entry.action.size() + entry.segment.size();
    const size_t fields = textBytes(entry.header) + textBytes(entry.body);
    if (entry.cutFrom == 0 && texts + fields <= kLongestWhole) return;
    if (entry.cutFrom == 0) entry.cutFrom = texts + fields;
    for (nlohmann::json* fieldsOf : {&entry.header, &entry.body}) {
        size_t budget = kCutLength;
        cutJson(*fieldsOf, budget);
    }
    for (std::string* text : {&entry.method, &entry.path, &entry.action, &entry.segment})
        cutText(*text);
}

void RequestLog::keepFieldsAsText(LoggedRequest& entry) {
    const bool none =
        (entry.header.is_null() || entry.header.empty()) && (entry.body.is_null() || entry.body.empty());
    if (!none)
        entry.fieldsText =
            nlohmann::json{{"header", std::move(entry.header)}, {"body", std::move(entry.body)}}.dump();
    entry.header = nullptr;
    entry.body = nullptr;
}

void RequestLog::readKeptTexts(LoggedRequest& entry) {
    if (!entry.envelopeText.empty()) showFields(entry);
    if (entry.fieldsText.empty()) return;
    nlohmann::json fields = nlohmann::json::parse(entry.fieldsText, nullptr, false);
    entry.fieldsText.clear();
    if (!fields.is_object()) return;
    entry.header = std::move(fields["header"]);
    entry.body = std::move(fields["body"]);
}

void RequestLog::showFields(LoggedRequest& entry) {
    if (!entry.envelopeText.empty()) {
        std::optional<RequestEnvelope> envelope = RequestEnvelope::parse(entry.envelopeText);
        entry.envelopeText.clear();
        if (envelope) {
            entry.header = std::move(envelope->header);
            entry.body = std::move(envelope->body);
        }
    }
    redactInPlace(entry.body);
    makeShowable(entry.header);
    makeShowable(entry.body);
}

nlohmann::json RequestLog::query(const std::string& path, long long sinceSeq) const {
    std::vector<LoggedRequest> chosen;
    {
        std::lock_guard lock(m_mutex);
        for (const LoggedRequest& entry : m_entries) {
            if (entry.seq <= sinceSeq) continue;
            if (!path.empty() && entry.action != path && entry.path != path) continue;
            chosen.push_back(entry);
        }
    }
    // Read and masked outside the lock, so that requests being answered need not wait for it.
    nlohmann::json list = nlohmann::json::array();
    for (LoggedRequest& entry : chosen) {
        readKeptTexts(entry);
        list.push_back(entry.toJson());
    }
    return list;
}

long long RequestLog::lastSeq() const {
    std::lock_guard lock(m_mutex);
    return m_nextSeq - 1;
}

size_t RequestLog::bytes() const {
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

void RequestLog::clear() {
    std::deque<LoggedRequest> dropped; // freed after the lock is let go
    std::lock_guard lock(m_mutex);
    dropped.swap(m_entries);
    m_bytes = 0;
}

} // namespace gateway
