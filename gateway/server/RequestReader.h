#pragma once

#include "gateway/server/FramedRequest.h"
#include "gateway/server/RequestHead.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace gateway {

class RequestBudget;

// Reads one HTTP/1.1 request from the bytes of a connection as they arrive, so that the server takes a
// request whole before a worker answers it, and the worker answers what was read here. The head is
// read strictly (`RequestHead`); the body is read by its framing whatever the method, its stated length
// or its chunks, so that no byte of a body is ever taken for the next request. "Expect: 100-continue"
// is answered by the connection. The bytes of a body being read, and of its trailer section, are
// counted in the server's budget (`RequestBudget`) until the request is whole. A trailer section is held
// to the head's limit, each of its lines read as a header line is and then dropped.
class RequestReader {
public:
    static constexpr size_t kMaxHeadBytes = 64 << 10; // the request line and every header line together

    enum class Status {
        NeedMore,      // the request is not whole yet
        Ready,         // take() gives it
        HeadTooLarge,  // the header lines went past kMaxHeadBytes
        TargetTooLong, // the request line went past RequestHead::kMaxLineBytes
        BodyTooLarge,  // the body goes past the limit (a stated length is read through first)
        Malformed,     // a head or a chunk that could be read in more than one way, or not at all
        Busy,          // the bodies being read on all connections hold the budget's bound (not kept:
                       // once room is made, read() goes on where it stopped)
    };

    RequestReader(size_t maxBodyBytes, std::shared_ptr<RequestBudget> budget);
    ~RequestReader();
    RequestReader(const RequestReader&) = delete;
    RequestReader& operator=(const RequestReader&) = delete;

    // Reads what it can of `input` (the connection's bytes not yet read) and erases what it read. A
    // refusal stays: later calls give it again (Busy excepted).
    Status read(std::string& input);
    // Whether any byte of a request has arrived since the last take().
    bool started() const { return m_phase != Phase::Head || m_searchedUpTo > 0; }
    // The bytes it holds in the budget.
    size_t heldBytes() const { return m_request.body.size() + m_trailerReserved; }
    // Takes what it can of `piece` (just received, with nothing unread before it) straight into the body
    // being read by its stated length, sparing a copy; gives how many bytes it took.
    size_t readBodyPiece(std::string_view piece);
    // Whether the client waits for "100 Continue" before it sends the body; true once, when asked.
    bool takeContinueWanted();
    // The whole request once read() said Ready; the reader is then ready for the next one.
    FramedRequest take();

private:
    enum class Phase { Head, Body, ChunkSize, ChunkData, ChunkDataEnd, Trailer, Discard, Done };

    Status readFurther(std::string& input);
    Status readHead(std::string& input);
    // After the head: how the body is to be read.
    Status beginBody(const RequestHead& head);
    Status readChunked(std::string& input, size_t& at);
    // The trailer line from `at` that ends at `lineEnd` (npos: not yet), taken when whole.
    Status readTrailerLine(const std::string& input, size_t& at, size_t lineEnd);
    // The line from `at` that ends at `lineEnd` (`at` then past its end); none while it has no end, and
    // how far its end has been looked for is kept.
    std::optional<std::string_view> takeLine(const std::string& input, size_t& at, size_t lineEnd);
    // Holds `bytes` of the trailer section in all in the budget.
    bool reserveTrailer(size_t bytes);
    // Keeps `bytes` as body bytes, counted in the budget.
    bool keepBody(std::string_view bytes);
    // Gives back to the budget the body and trailer bytes held so far.
    void releaseBudget();

    const size_t m_maxBodyBytes;
    const std::shared_ptr<RequestBudget> m_budget;
    Phase m_phase = Phase::Head;
    // How far the head's end, or the end of a chunk's size line or a trailer line, has been looked for.
    size_t m_searchedUpTo = 0;
    FramedRequest m_request;      // its body's bytes are counted in the budget
    size_t m_remaining = 0;       // body bytes still to come (of a stated length or of the current chunk)
    size_t m_trailerBytes = 0;    // of the trailer lines taken, with their line ends
    size_t m_trailerReserved = 0; // of the trailer section, counted in the budget
    bool m_continueWanted = false;
    Status m_refusal = Status::NeedMore;
};

} // namespace gateway
