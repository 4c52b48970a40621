#pragma once

#include <cstddef>
#include <string_view>

namespace gateway {

struct FramedRequest;

// Reads a request's head strictly, so that the body's end is where every reader of HTTP/1.1 puts it:
// whatever another reader could take differently is refused, never guessed at. Refused are a method
// not in upper case or not known, a request line that is not "METHOD TARGET HTTP/1.x" with single
// spaces, a header line without a name and a colon or with a blank before the colon, a folded line
// (one that begins with a blank), control characters (also a CR or LF not in a line end), more than one
// Content-Length or one that is not a number, Transfer-Encoding beside Content-Length, a
// Transfer-Encoding other than "chunked" alone, Transfer-Encoding in HTTP/1.0, more than one Host or one
// that is not a host (and an optional port), and HTTP/1.1 without a Host. A target in absolute form
// ("http://host/path") is taken as its path and query, its authority in the place of the Host.
class RequestHead {
public:
    static constexpr size_t kMaxLineBytes = 8 << 10; // the request line, each header line

    enum class Verdict { Taken, Malformed, TargetTooLong };
    enum class BodyFraming { None, Length, Chunked };

    // Reads `head` (the request line and the header lines, each ending in CRLF, without the empty line
    // after them) into `request`, all but its body.
    Verdict read(std::string_view head, FramedRequest& request);
    // Whether `line` (without its CRLF) is a header line as a head may hold one: a name, a colon and a
    // value of the characters a field may hold, at most kMaxLineBytes. Gives its name and its value
    // without the blanks around it.
    static bool fieldLine(std::string_view line, std::string_view& name, std::string_view& value);

    BodyFraming framing() const { return m_framing; }
    // The stated length of the body, with BodyFraming::Length.
    size_t contentLength() const { return m_contentLength; }
    // The client waits for "100 Continue" before it sends the body.
    bool continueWanted() const { return m_continueWanted; }

private:
    Verdict readRequestLine(std::string_view line, FramedRequest& request);
    // A target in absolute form becomes its path and query, and its authority the request's host.
    Verdict readAbsoluteTarget(std::string_view target, FramedRequest& request);
    Verdict readField(std::string_view line, FramedRequest& request);
    // The body's framing and the connection's end, from the fields read.
    Verdict settle(FramedRequest& request);

    BodyFraming m_framing = BodyFraming::None;
    size_t m_contentLength = 0;
    bool m_continueWanted = false;
    int m_lengthFields = 0;
    int m_transferFields = 0;
    bool m_transferChunked = false;
    bool m_closeAsked = false;
    bool m_keepAliveAsked = false;
    int m_hostFields = 0;
    bool m_hostsValid = true;
    bool m_absoluteTarget = false;
};

} // namespace gateway
