#pragma once

#include "gateway/server/HttpExchange.h"
#include "gateway/server/ReplyWriter.h"

#include <cstddef>
#include <optional>

namespace gateway {

class ServerConnection;
class Simulator;
struct FramedRequest;

// A worker's part of one exchange: the request the front read becomes the simulator's request (its
// content coding taken off within the body limit, whatever the method, its path and query decoded, its
// form read), the simulator answers it, and the reply is written. GET, HEAD, POST and DELETE reach the
// simulator; the other methods are not served (404). A "Range" header is not honoured: every answer is
// the whole resource, with status 200.
class ExchangeHandler {
public:
    ExchangeHandler(Simulator& simulator, ReplyWriter writer, size_t maxBodyBytes, bool accessLog);

    // Answers `request` on `connection`, the last one it carries when `last`; whether the connection
    // stays open for another request.
    bool answer(ServerConnection& connection, FramedRequest& request, bool last);

private:
    // The simulator's request, or the refusal of one whose body does not decode (413, 415, 400).
    std::optional<HttpRequest> translate(const ServerConnection& connection, FramedRequest& request,
                                         HttpReply& refusal) const;
    HttpReply handle(const HttpRequest& request) const;

    Simulator& m_simulator;
    const ReplyWriter m_writer;
    const size_t m_maxBodyBytes;
    const bool m_accessLog;
};

} // namespace gateway
