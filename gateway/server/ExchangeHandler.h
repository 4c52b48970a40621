#pragma once

#include "gateway/server/ContentDecoder.h"
#include "gateway/server/HttpExchange.h"
#include "gateway/server/ReplyWriter.h"

#include <cstddef>
#include <optional>

namespace gateway {

class ServerConnection;
class Simulator;
struct FramedRequest;

// A worker's part of one exchange: the request the front read becomes the simulator's request (its path
// decoded but for escaped slashes, its query's fields counted and read; its body's content coding
// taken off within the body limit, a form's fields counted as it is decoded; the body kept, or the
// form's fields read, only where the simulator reads them), the simulator answers it, and the reply is
// written. A query or a form of more fields than FormFieldCount::kMostFields is refused before any is
// read. GET, HEAD, POST and
// DELETE reach the simulator; the other methods are not served (404). A "Range" header is not honoured:
// every answer is the whole resource, with status 200.
class ExchangeHandler {
public:
    ExchangeHandler(Simulator& simulator, ReplyWriter writer, size_t maxBodyBytes, bool accessLog);

    // Answers `request` on `connection`, the last one it carries when `last`; whether the connection
    // stays open for another request.
    bool answer(ServerConnection& connection, FramedRequest& request, bool last);

private:
    // The simulator's request, or the refusal of one whose query or form holds too many fields (400) or
    // whose body does not decode (413, 415, 400: `closing` is then set).
    std::optional<HttpRequest> translate(const ServerConnection& connection, FramedRequest& request,
                                         HttpReply& refusal, bool& closing) const;
    // Takes the body's content coding off into `decoded` (when given; else only checks that it decodes),
    // `check` looking at each piece; false with the refusal when `check` refuses a piece or the body
    // does not decode.
    bool decodeBody(const FramedRequest& request, std::string body, const ContentDecoder::PieceCheck& check,
                    std::string* decoded, HttpReply& refusal, bool& closing) const;
    HttpReply handle(const HttpRequest& request) const;

    Simulator& m_simulator;
    const ReplyWriter m_writer;
    const size_t m_maxBodyBytes;
    const bool m_accessLog;
};

} // namespace gateway
