/*
 * Turns one reply into HTTP/1.1 bytes and sends them on the connection. `write` first has
 * `encodedBody` settle the body and its coding, because the header lines state the length of what
 * is really sent. An empty `coding` is the sign between the two that `reply.body` goes out as it
 * stands. The header block is gathered in one string, which also takes a small body; a larger one
 * follows in a second send.
 */
#include "gateway/server/ReplyWriter.h"

#include "gateway/server/FramedRequest.h"
#include "gateway/server/ServerConnection.h"

#include <httplib.h>

#include <string_view>
#include <utility>

namespace gateway {

namespace {

// Bodies up to this size go out in one write with the header lines.
constexpr size_t kReplyOneWrite = 16 << 10;

// Types that compression makes smaller (pictures are compressed already).
bool replyCompressible(std::string_view type) {
    // `rfind` at position 0 tests the prefix, so "text/html; charset=utf-8" passes, while the
    // application types must match the whole string.
    return (type.rfind("text/", 0) == 0 && type != "text/event-stream") || type == "image/svg+xml" ||
           type == "application/javascript" || type == "application/json" || type == "application/xml" ||
           type == "application/xhtml+xml";
}

// A header value as it may go on a line of its own: line breaks dropped.
std::string replyHeaderValue(std::string_view value) {
    // A line break left in would end the header line early and start another: "a\r\nb" becomes
    // "ab".
    std::string line;
    for (const char c : value)
        if (c != '\r' && c != '\n') line += c;
    return line;
}

} // namespace

// The line is built once since it is the same for each kept-alive reply: 5 and 100 give
// "Keep-Alive: timeout=5, max=100".
ReplyWriter::ReplyWriter(int keepAliveSeconds, size_t maxRequests, std::chrono::milliseconds writeTimeout)
    : m_keepAliveLine("Keep-Alive: timeout=" + std::to_string(keepAliveSeconds) +
                      ", max=" + std::to_string(maxRequests) + "\r\n"),
      m_writeTimeout(writeTimeout) {}

bool ReplyWriter::write(ServerConnection& connection, const FramedRequest& request, const HttpReply& reply,
                        bool closing) const {
    std::string coding;
    const std::string compressed = encodedBody(request, reply, coding);
    // A view, not a copy: both `reply.body` and `compressed` outlive the sends below.
    const std::string_view body =
        coding.empty() ? std::string_view(reply.body) : std::string_view(compressed);
    std::string bytes =
        "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) + "\r\n";
    if (closing)
        bytes += "Connection: close\r\n";
    else if (request.http10)
        bytes += "Connection: keep-alive\r\n"; // a HTTP/1.0 client takes the connection to end otherwise
    if (!coding.empty()) bytes += "Content-Encoding: " + coding + "\r\n";
    // A dropped reply promises one byte more than it has, and sends none of them.
    bytes += "Content-Length: " + std::to_string(body.size() + (reply.drop ? 1 : 0)) + "\r\n";
    bytes += "Content-Type: " + replyHeaderValue(reply.contentType) + "\r\n";
    if (!closing) bytes += m_keepAliveLine;
    if (!reply.location.empty()) bytes += "Location: " + replyHeaderValue(reply.location) + "\r\n";
    bytes += "\r\n";
    // HEAD drops the body only here, after the length and coding lines have been written as for a
    // reply with one.
    const bool withBody = request.method != "HEAD" && !reply.drop;
    if (withBody && body.size() <= kReplyOneWrite) bytes += body;
    if (!connection.send(bytes, m_writeTimeout)) return false;
    // A body of 16385 bytes or more is sent from where it lies, sparing a copy into `bytes`; this
    // send is given the full timeout again.
    if (withBody && body.size() > kReplyOneWrite && !connection.send(body, m_writeTimeout)) return false;
    // A dropped reply reports false even though its header lines were sent.
    return !reply.drop;
}

// Expects `coding` empty on entry and sets it only when the returned bytes are to replace the
// body.
std::string ReplyWriter::encodedBody(const FramedRequest& request, const HttpReply& reply,
                                     std::string& coding) {
    std::string compressed;
    if (reply.drop || reply.body.empty() || !replyCompressible(reply.contentType)) return compressed;
    const std::string_view accepted = request.header("Accept-Encoding");
    std::unique_ptr<httplib::detail::compressor> compressor;
    // Brotli is tried first, so "gzip, br" gives "br".
    if (accepted.find("br") != std::string_view::npos) {
        compressor = std::make_unique<httplib::detail::brotli_compressor>();
        coding = "br";
    } else if (accepted.find("gzip") != std::string_view::npos) {
        compressor = std::make_unique<httplib::detail::gzip_compressor>();
        coding = "gzip";
    } else {
        return compressed;
    }
    // The whole body goes in as one last piece (`true`); the callback may run several times, so it
    // appends.
    const bool done = compressor->compress(reply.body.data(), reply.body.size(), true,
                                           [&compressed](const char* data, size_t length) {
                                               compressed.append(data, length);
                                               return true;
                                           });
    // Output may be partial after a failure; clearing `coding` makes `write` fall back to the
    // plain body.
    if (!done) {
        coding.clear();
        compressed.clear();
    }
    return compressed;
}

const char* ReplyWriter::reasonPhrase(int status) {
    static const std::pair<int, const char*> kReplyReasons[] = {
        {100, "Continue"},
        {200, "OK"},
        {201, "Created"},
        {202, "Accepted"},
        {204, "No Content"},
        {206, "Partial Content"},
        {301, "Moved Permanently"},
        {302, "Found"},
        {303, "See Other"},
        {304, "Not Modified"},
        {307, "Temporary Redirect"},
        {308, "Permanent Redirect"},
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {402, "Payment Required"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {406, "Not Acceptable"},
        {408, "Request Timeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {411, "Length Required"},
        {412, "Precondition Failed"},
        {413, "Payload Too Large"},
        {414, "URI Too Long"},
        {415, "Unsupported Media Type"},
        {416, "Range Not Satisfiable"},
        {417, "Expectation Failed"},
        {422, "Unprocessable Entity"},
        {429, "Too Many Requests"},
        {431, "Request Header Fields Too Large"},
        {500, "Internal Server Error"},
        {501, "Not Implemented"},
        {502, "Bad Gateway"},
        {503, "Service Unavailable"},
        {504, "Gateway Timeout"},
        {505, "HTTP Version Not Supported"},
    };
    for (const auto& [code, phrase] : kReplyReasons)
        if (code == status) return phrase;
    // An unlisted status still gets a phrase, so the status line stays complete.
    return "Unknown";
}

} // namespace gateway
