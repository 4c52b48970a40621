#pragma once

#include <cstddef>
#include <string>

namespace gateway {

// Reads one HTTP/1.1 request from the bytes of a connection as they arrive, so that the server can take
// a request whole before a worker serves it. What it gives is the request in a form the HTTP library
// reads without waiting: the request line and header lines as sent, then the body with its length; a
// chunked body comes undone (its length given instead of "Transfer-Encoding"), and "Expect:
// 100-continue" is answered by the connection, not passed on. Compressed bodies stay compressed: the
// library inflates them and holds them to the limit.
class RequestReader {
public:
    static constexpr size_t kMaxHeadBytes = 64 << 10; // the request line and every header line together

    enum class Status {
        NeedMore,     // the request is not whole yet
        Ready,        // take() gives it
        HeadTooLarge, // the header lines went past kMaxHeadBytes
        BodyTooLarge, // the body goes past the limit (a stated length is read through first)
        Malformed,    // a length or a chunk's size that is not a number
    };

    explicit RequestReader(size_t maxBodyBytes) : m_maxBodyBytes(maxBodyBytes) {}

    // Reads what it can of `input` (the connection's bytes not yet read) and erases what it read. A
    // refusal stays: later calls give it again.
    Status read(std::string& input);
    // Whether any byte of a request has arrived since the last take().
    bool started() const { return m_phase != Phase::Head || m_searchedUpTo > 0; }
    // Whether the client waits for "100 Continue" before it sends the body; true once, when asked.
    bool takeContinueWanted();
    // The whole request once read() said Ready; the reader is then ready for the next one.
    std::string take();

private:
    enum class Phase { Head, Body, ChunkSize, ChunkData, ChunkDataEnd, Trailer, Discard, Done };

    Status readFurther(std::string& input);
    Status readHead(std::string& input);
    Status readChunked(std::string& input, size_t& at);
    // Keeps the header lines the library is to see, noting the body's framing.
    Status takeHead(const std::string& head);

    const size_t m_maxBodyBytes;
    Phase m_phase = Phase::Head;
    size_t m_searchedUpTo = 0; // how far the head's end has been looked for
    std::string m_head;        // request line and header lines, each with its CRLF
    std::string m_body;
    size_t m_remaining = 0; // body bytes still to come (of a stated length or of the current chunk)
    bool m_chunked = false;
    bool m_continueWanted = false;
    bool m_tooLarge = false; // the body being read through is refused
    Status m_refusal = Status::NeedMore;
};

} // namespace gateway
