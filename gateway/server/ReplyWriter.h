#pragma once

#include "gateway/server/HttpExchange.h"

#include <chrono>
#include <cstddef>
#include <string>

namespace gateway {

class ServerConnection;
struct FramedRequest;

// Writes the simulator's replies as HTTP/1.1: the status line, the header lines (the body's type and
// length, a redirect's "Location", and whether the connection stays open and on what terms, to a
// HTTP/1.0 client in so many words), then the body, compressed with gzip or br for a client that takes
// it when the type is text. A reply to HEAD has no body. A reply to be dropped promises a body and
// closes the connection before any of it.
class ReplyWriter {
public:
    // The terms a kept-alive connection is told: its idle seconds and the requests it may carry.
    ReplyWriter(int keepAliveSeconds, size_t maxRequests, std::chrono::milliseconds writeTimeout);

    // Writes `reply` to `request`, saying that the connection ends with it when `closing`. False when
    // it could not be written whole or was dropped.
    bool write(ServerConnection& connection, const FramedRequest& request, const HttpReply& reply,
               bool closing) const;

    // The reason phrase of an HTTP status ("Not Found"); "Unknown" for one it does not name.
    static const char* reasonPhrase(int status);

private:
    // The body as sent, compressed when the client takes a coding the type gains by; `coding` names it.
    static std::string encodedBody(const FramedRequest& request, const HttpReply& reply, std::string& coding);

    const std::string m_keepAliveLine;
    const std::chrono::milliseconds m_writeTimeout;
};

} // namespace gateway
