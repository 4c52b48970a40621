#include "gateway/server/RequestReader.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace gateway {

namespace {

constexpr std::string_view kReaderLineEnd = "\r\n";
constexpr size_t kLongestChunkLine = 1024;

bool sameHeaderWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmedHeaderValue(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The methods whose body the HTTP library reads.
bool methodCarriesBody(std::string_view method) {
    return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE" || method == "PRI";
}

// A number of `base` written with at most `digits` digits, or false.
bool parseFramingNumber(std::string_view text, int base, size_t digits, size_t& value) {
    if (text.empty() || text.size() > digits) return false;
    value = 0;
    for (const char c : text) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : base == 16 && std::isxdigit(static_cast<unsigned char>(c))
                              ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                              : -1;
        if (digit < 0) return false;
        value = value * static_cast<size_t>(base) + static_cast<size_t>(digit);
    }
    return true;
}

} // namespace

RequestReader::Status RequestReader::read(std::string& input) {
    if (m_refusal == Status::NeedMore) m_refusal = readFurther(input);
    return m_refusal;
}

RequestReader::Status RequestReader::readFurther(std::string& input) {
    if (m_phase == Phase::Head) {
        const Status status = readHead(input);
        if (status != Status::NeedMore || m_phase == Phase::Head) return status;
    }
    size_t at = 0;
    Status status = Status::NeedMore;
    if (m_phase == Phase::Body || m_phase == Phase::Discard) {
        const size_t length = std::min(m_remaining, input.size());
        if (m_phase == Phase::Body) m_body.append(input, 0, length);
        m_remaining -= length;
        at = length;
        if (m_remaining == 0) m_phase = m_tooLarge ? Phase::Head : Phase::Done;
        if (m_remaining == 0 && m_tooLarge) status = Status::BodyTooLarge;
    } else if (m_phase != Phase::Done) {
        status = readChunked(input, at);
    }
    input.erase(0, at);
    if (status != Status::NeedMore) return status;
    return m_phase == Phase::Done ? Status::Ready : Status::NeedMore;
}

RequestReader::Status RequestReader::readHead(std::string& input) {
    const size_t from = m_searchedUpTo > 3 ? m_searchedUpTo - 3 : 0;
    const size_t end = input.find("\r\n\r\n", from);
    if (end == std::string::npos) {
        m_searchedUpTo = input.size();
        return input.size() > kMaxHeadBytes ? Status::HeadTooLarge : Status::NeedMore;
    }
    if (end + 2 > kMaxHeadBytes) return Status::HeadTooLarge;
    const std::string head = input.substr(0, end + 2);
    input.erase(0, end + 4);
    m_searchedUpTo = 0;
    return takeHead(head);
}

RequestReader::Status RequestReader::takeHead(const std::string& head) {
    std::string_view rest(head);
    const size_t firstEnd = rest.find(kReaderLineEnd);
    const std::string_view requestLine = rest.substr(0, firstEnd);
    const std::string_view method = requestLine.substr(0, requestLine.find(' '));
    std::string_view length;
    bool hasLength = false;
    m_head.assign(requestLine);
    m_head += kReaderLineEnd;
    rest.remove_prefix(firstEnd + kReaderLineEnd.size());
    std::string kept;
    while (!rest.empty()) {
        const size_t lineEnd = rest.find(kReaderLineEnd);
        const std::string_view line = rest.substr(0, lineEnd);
        rest.remove_prefix(lineEnd + kReaderLineEnd.size());
        const size_t colon = line.find(':');
        const std::string_view name = line.substr(0, colon);
        const std::string_view value =
            colon == std::string_view::npos ? "" : trimmedHeaderValue(line.substr(colon + 1));
        if (sameHeaderWord(name, "Transfer-Encoding") && sameHeaderWord(value, "chunked")) {
            m_chunked = true;
            continue;
        }
        if (sameHeaderWord(name, "Expect") && sameHeaderWord(value, "100-continue")) {
            m_continueWanted = true;
            continue;
        }
        if (sameHeaderWord(name, "Content-Length") && !hasLength) {
            hasLength = true;
            length = value;
        }
        kept.append(line);
        kept += kReaderLineEnd;
    }
    if (!methodCarriesBody(method)) {
        m_chunked = false;
        m_continueWanted = false;
        m_head += kept;
        m_phase = Phase::Done;
        return Status::NeedMore;
    }
    if (m_chunked) {
        // The body's length replaces its stated one once the chunks are read.
        for (std::string_view lines(kept); !lines.empty();) {
            const size_t lineEnd = lines.find(kReaderLineEnd);
            const std::string_view line = lines.substr(0, lineEnd + kReaderLineEnd.size());
            lines.remove_prefix(line.size());
            if (!sameHeaderWord(line.substr(0, line.find(':')), "Content-Length")) m_head.append(line);
        }
        m_phase = Phase::ChunkSize;
        return Status::NeedMore;
    }
    m_head += kept;
    m_phase = Phase::Done;
    if (!hasLength) return Status::NeedMore; // no body
    if (!parseFramingNumber(length, 10, 18, m_remaining)) return Status::Malformed;
    if (m_remaining > m_maxBodyBytes) {
        if (m_continueWanted) return Status::BodyTooLarge; // refused before the client sends it
        // Read through and dropped, so that the client, still sending, reads the refusal.
        m_tooLarge = true;
        m_phase = m_remaining > 0 ? Phase::Discard : Phase::Done;
        return Status::NeedMore;
    }
    if (m_remaining > 0) m_phase = Phase::Body;
    return Status::NeedMore;
}

RequestReader::Status RequestReader::readChunked(std::string& input, size_t& at) {
    while (m_phase != Phase::Done) {
        if (m_phase == Phase::ChunkData) {
            const size_t length = std::min(m_remaining, input.size() - at);
            m_body.append(input, at, length);
            m_remaining -= length;
            at += length;
            if (m_remaining > 0) return Status::NeedMore;
            m_phase = Phase::ChunkDataEnd;
            continue;
        }
        if (m_phase == Phase::ChunkDataEnd) {
            if (input.size() - at < kReaderLineEnd.size()) return Status::NeedMore;
            if (input.compare(at, kReaderLineEnd.size(), kReaderLineEnd) != 0) return Status::Malformed;
            at += kReaderLineEnd.size();
            m_phase = Phase::ChunkSize;
            continue;
        }
        // A chunk's size line, or a trailer line up to the empty one that ends the body.
        const size_t lineEnd = input.find(kReaderLineEnd, at);
        if (lineEnd == std::string::npos) {
            return input.size() - at > (m_phase == Phase::Trailer ? kMaxHeadBytes : kLongestChunkLine)
                       ? Status::Malformed
                       : Status::NeedMore;
        }
        const std::string_view line(input.data() + at, lineEnd - at);
        at = lineEnd + kReaderLineEnd.size();
        if (m_phase == Phase::Trailer) {
            if (line.empty()) m_phase = Phase::Done;
            continue;
        }
        size_t size = 0;
        if (!parseFramingNumber(trimmedHeaderValue(line.substr(0, line.find(';'))), 16, 15, size))
            return Status::Malformed;
        if (m_body.size() + size > m_maxBodyBytes) return Status::BodyTooLarge;
        m_remaining = size;
        m_phase = size == 0 ? Phase::Trailer : Phase::ChunkData;
    }
    return Status::NeedMore;
}

bool RequestReader::takeContinueWanted() {
    const bool wanted = m_continueWanted && m_phase != Phase::Head && m_phase != Phase::Done;
    if (wanted) m_continueWanted = false;
    return wanted;
}

std::string RequestReader::take() {
    std::string request = std::move(m_head);
    if (m_chunked) request += "Content-Length: " + std::to_string(m_body.size()) + "\r\n";
    request += kReaderLineEnd;
    request += m_body;
    m_head.clear();
    std::string().swap(m_body);
    m_phase = Phase::Head;
    m_remaining = 0;
    m_chunked = false;
    m_continueWanted = false;
    m_tooLarge = false;
    m_refusal = Status::NeedMore;
    return request;
}

} // namespace gateway
