#include "gateway/server/RequestReader.h"

#include "gateway/server/RequestBudget.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string_view>

namespace gateway {

namespace {

constexpr std::string_view kReaderLineEnd = "\r\n";
constexpr size_t kLongestChunkLine = 1024;
constexpr size_t kChunkSizeDigits = 15;

// Where the first line end from `from` is (its CR), npos while there is none; `bare` is set when a LF
// ends the line without a CR before it (the LF's place is then given).
size_t readerLineEnd(const std::string& input, size_t from, bool& bare) {
    const void* found = std::memchr(input.data() + from, '\n', input.size() - from);
    if (!found) return std::string::npos;
    const size_t lf = static_cast<size_t>(static_cast<const char*>(found) - input.data());
    bare = lf == 0 || input[lf - 1] != '\r';
    return bare ? lf : lf - 1;
}

// A chunk's size line: hexadecimal digits, then nothing or extensions after a ";".
bool readerChunkSize(std::string_view line, size_t& size) {
    size_t digits = 0;
    size = 0;
    for (; digits < line.size() && std::isxdigit(static_cast<unsigned char>(line[digits])); ++digits) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(line[digits])));
        size = size * 16 + static_cast<size_t>(c <= '9' ? c - '0' : c - 'a' + 10);
    }
    if (digits == 0 || digits > kChunkSizeDigits) return false;
    std::string_view rest = line.substr(digits);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    if (!rest.empty() && rest.front() != ';') return false;
    return std::none_of(rest.begin(), rest.end(), [](char c) {
        return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f;
    });
}

} // namespace

RequestReader::RequestReader(size_t maxBodyBytes, std::shared_ptr<RequestBudget> budget)
    : m_maxBodyBytes(maxBodyBytes), m_budget(std::move(budget)) {}

RequestReader::~RequestReader() {
    releaseBudget();
}

RequestReader::Status RequestReader::read(std::string& input) {
    if (m_refusal != Status::NeedMore) return m_refusal;
    const Status status = readFurther(input);
    if (status != Status::Busy) m_refusal = status; // room may be made: the next read goes on from here
    return status;
}

RequestReader::Status RequestReader::readFurther(std::string& input) {
    if (m_phase == Phase::Head) {
        const Status status = readHead(input);
        if (status != Status::NeedMore || m_phase == Phase::Head) return status;
    }
    size_t at = 0;
    Status status = Status::NeedMore;
    if (m_phase == Phase::Body || m_phase == Phase::Discard) {
        const bool discarding = m_phase == Phase::Discard; // a body refused for its length, read through
        const size_t length = std::min(m_remaining, input.size());
        if (!discarding && !keepBody(std::string_view(input).substr(0, length))) return Status::Busy;
        m_remaining -= length;
        at = length;
        if (m_remaining == 0) m_phase = discarding ? Phase::Head : Phase::Done;
        if (m_remaining == 0 && discarding) status = Status::BodyTooLarge;
    } else if (m_phase != Phase::Done) {
        status = readChunked(input, at);
    }
    input.erase(0, at);
    if (status != Status::NeedMore) return status;
    return m_phase == Phase::Done ? Status::Ready : Status::NeedMore;
}

RequestReader::Status RequestReader::readHead(std::string& input) {
    // Empty lines before a request line are passed over (a client may end a body with one).
    size_t blank = 0;
    while (input.size() - blank >= kReaderLineEnd.size() && input.compare(blank, 2, kReaderLineEnd) == 0)
        blank += kReaderLineEnd.size();
    if (blank > 0) {
        input.erase(0, blank);
        m_searchedUpTo = m_searchedUpTo > blank ? m_searchedUpTo - blank : 0;
    }
    size_t end = std::string::npos;
    for (size_t from = m_searchedUpTo; end == std::string::npos;) {
        bool bare = false;
        const size_t cr = readerLineEnd(input, from, bare);
        if (cr == std::string::npos) break;
        if (bare) return Status::Malformed; // a line end that another reader might not take for one
        if (cr >= 2 && input.compare(cr - 2, 2, kReaderLineEnd) == 0) end = cr;
        from = cr + kReaderLineEnd.size();
    }
    if (end == std::string::npos) {
        m_searchedUpTo = input.size();
        if (input.size() <= kMaxHeadBytes) return Status::NeedMore;
        const size_t firstLine = input.find('\n');
        return firstLine > RequestHead::kMaxLineBytes + 1 ? Status::TargetTooLong : Status::HeadTooLarge;
    }
    if (end > kMaxHeadBytes) return Status::HeadTooLarge;
    m_searchedUpTo = 0;
    RequestHead head;
    const RequestHead::Verdict verdict = head.read(std::string_view(input).substr(0, end), m_request);
    input.erase(0, end + kReaderLineEnd.size());
    if (verdict == RequestHead::Verdict::TargetTooLong) return Status::TargetTooLong;
    if (verdict != RequestHead::Verdict::Taken) return Status::Malformed;
    return beginBody(head);
}

RequestReader::Status RequestReader::beginBody(const RequestHead& head) {
    m_continueWanted = head.continueWanted();
    m_phase = Phase::Done;
    if (head.framing() == RequestHead::BodyFraming::Chunked) {
        m_phase = Phase::ChunkSize;
    } else if (head.framing() == RequestHead::BodyFraming::Length) {
        m_remaining = head.contentLength();
        if (m_remaining > m_maxBodyBytes) {
            if (m_continueWanted) return Status::BodyTooLarge; // refused before the client sends it
            // Read through and dropped, so that the client, still sending, reads the refusal.
            m_phase = Phase::Discard;
            return Status::NeedMore;
        }
        m_phase = Phase::Body;
        // A new body is refused at once when it would not fit beside those being read.
        if (m_remaining > 0 && m_budget && m_budget->held() + m_remaining > m_budget->maxBytes())
            return Status::Busy;
        m_request.body.reserve(m_remaining);
    }
    return Status::NeedMore;
}

RequestReader::Status RequestReader::readChunked(std::string& input, size_t& at) {
    while (m_phase != Phase::Done) {
        if (m_phase == Phase::ChunkData) {
            const size_t length = std::min(m_remaining, input.size() - at);
            if (!keepBody(std::string_view(input).substr(at, length))) return Status::Busy;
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
        // A chunk's size line, or a trailer line up to the empty one that ends the body. A line end is
        // looked for only where it has not been looked for yet.
        bool bare = false;
        const size_t lineEnd = readerLineEnd(input, at + m_searchedUpTo, bare);
        if (bare) return Status::Malformed;
        if (m_phase == Phase::Trailer) {
            if (const Status status = readTrailerLine(input, at, lineEnd); status != Status::NeedMore)
                return status;
            if (lineEnd == std::string::npos) return Status::NeedMore;
            continue;
        }
        if ((lineEnd == std::string::npos ? input.size() - at : lineEnd - at) > kLongestChunkLine)
            return Status::Malformed;
        const std::optional<std::string_view> line = takeLine(input, at, lineEnd);
        if (!line) return Status::NeedMore;
        size_t size = 0;
        if (!readerChunkSize(*line, size)) return Status::Malformed;
        if (size > m_maxBodyBytes - m_request.body.size()) return Status::BodyTooLarge;
        m_remaining = size;
        m_phase = size == 0 ? Phase::Trailer : Phase::ChunkData;
    }
    return Status::NeedMore;
}

RequestReader::Status RequestReader::readTrailerLine(const std::string& input, size_t& at, size_t lineEnd) {
    // The trailer section is held to the head's limit, and its bytes held in the budget as they arrive;
    // the empty line that ends it counts no more than the head's does.
    const size_t held = lineEnd == std::string::npos ? input.size() - at
                        : lineEnd == at              ? 0
                                                     : lineEnd - at + kReaderLineEnd.size();
    if (held > kMaxHeadBytes - m_trailerBytes) return Status::HeadTooLarge;
    if (!reserveTrailer(m_trailerBytes + held)) return Status::Busy;
    const std::optional<std::string_view> line = takeLine(input, at, lineEnd);
    if (!line) return Status::NeedMore;
    m_trailerBytes += held;
    if (line->empty()) {
        m_phase = Phase::Done;
        return Status::NeedMore;
    }
    // Each line is read as a header line is, and then dropped: no field of a trailer is used.
    std::string_view name;
    std::string_view value;
    return RequestHead::fieldLine(*line, name, value) ? Status::NeedMore : Status::Malformed;
}

std::optional<std::string_view> RequestReader::takeLine(const std::string& input, size_t& at,
                                                        size_t lineEnd) {
    if (lineEnd == std::string::npos) {
        m_searchedUpTo = input.size() - at;
        return std::nullopt;
    }
    const std::string_view line(input.data() + at, lineEnd - at);
    at = lineEnd + kReaderLineEnd.size();
    m_searchedUpTo = 0;
    return line;
}

bool RequestReader::reserveTrailer(size_t bytes) {
    if (bytes <= m_trailerReserved) return true;
    if (m_budget && !m_budget->reserve(bytes - m_trailerReserved)) return false;
    m_trailerReserved = bytes;
    return true;
}

bool RequestReader::keepBody(std::string_view bytes) {
    if (bytes.empty()) return true;
    if (m_budget && !m_budget->reserve(bytes.size())) return false;
    m_request.body.append(bytes);
    return true;
}

size_t RequestReader::readBodyPiece(std::string_view piece) {
    if (m_phase != Phase::Body || m_refusal != Status::NeedMore) return 0;
    const size_t length = std::min(m_remaining, piece.size());
    if (!keepBody(piece.substr(0, length))) return 0; // read() then says Busy
    m_remaining -= length;
    if (m_remaining == 0) m_phase = Phase::Done;
    return length;
}

void RequestReader::releaseBudget() {
    if (m_budget) m_budget->release(m_request.body.size() + m_trailerReserved);
    m_trailerReserved = 0;
}

bool RequestReader::takeContinueWanted() {
    const bool wanted = m_continueWanted && m_phase != Phase::Head && m_phase != Phase::Done;
    if (wanted) m_continueWanted = false;
    return wanted;
}

FramedRequest RequestReader::take() {
    releaseBudget();
    FramedRequest request = std::move(m_request);
    m_request = FramedRequest();
    m_phase = Phase::Head;
    m_remaining = 0;
    m_searchedUpTo = 0;
    m_trailerBytes = 0;
    m_continueWanted = false;
    m_refusal = Status::NeedMore;
    return request;
}

} // namespace gateway
