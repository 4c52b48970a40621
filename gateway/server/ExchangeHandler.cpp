#include "gateway/server/ExchangeHandler.h"

#include "gateway/control/ControlApi.h"
#include "gateway/server/ContentDecoder.h"
#include "gateway/server/FormFields.h"
#include "gateway/server/FramedRequest.h"
#include "gateway/server/HttpFront.h"
#include "gateway/server/ServerConnection.h"
#include "gateway/server/Simulator.h"
#include "platform/foundation/Log.h"

#include <httplib.h>

#include <exception>
#include <thread>
#include <utility>

namespace gateway {

namespace {

// The methods the simulator answers; the others are not served.
bool exchangeServed(const std::string& method) {
    return method == "GET" || method == "HEAD" || method == "POST" || method == "DELETE";
}

HttpReply exchangeRefusal(int status, std::string text) {
    HttpReply reply;
    reply.status = status;
    reply.body = std::move(text);
    return reply;
}

} // namespace

ExchangeHandler::ExchangeHandler(Simulator& simulator, ReplyWriter writer, size_t maxBodyBytes,
                                 bool accessLog)
    : m_simulator(simulator), m_writer(std::move(writer)), m_maxBodyBytes(maxBodyBytes),
      m_accessLog(accessLog) {}

bool ExchangeHandler::answer(ServerConnection& connection, FramedRequest& request, bool last) {
    bool closing = request.closeAfter || last;
    HttpReply reply;
    std::string path;
    if (std::optional<HttpRequest> translated = translate(connection, request, reply)) {
        if (exchangeServed(request.method)) {
            reply = handle(*translated);
            path = std::move(translated->path);
        } else {
            reply = HttpReply::notFound();
        }
    } else {
        closing = true; // a body refused whole
    }
    if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
    const bool written = m_writer.write(connection, request, reply, closing);
    if (m_accessLog && !path.empty())
        foundation::Log::write("goldgw: " + request.method + " " + path + " " + std::to_string(reply.status));
    return written && !closing;
}

std::optional<HttpRequest> ExchangeHandler::translate(const ServerConnection& connection,
                                                      FramedRequest& request, HttpReply& refusal) const {
    HttpRequest translated;
    const std::string_view coding = request.header("Content-Encoding");
    switch (ContentDecoder::decode(coding, std::exchange(request.body, std::string()), m_maxBodyBytes,
                                   translated.body)) {
    case ContentDecoder::Result::Decoded:
        break;
    case ContentDecoder::Result::TooLarge:
        refusal = exchangeRefusal(413, bodyTooLargeText(m_maxBodyBytes));
        return std::nullopt;
    case ContentDecoder::Result::Unsupported:
        refusal = exchangeRefusal(415, "content coding " + std::string(coding) + " is not supported\n");
        return std::nullopt;
    case ContentDecoder::Result::Malformed:
        refusal = exchangeRefusal(400, "the body is not coded as its Content-Encoding says\n");
        return std::nullopt;
    }
    translated.method = request.method;
    const size_t question = request.target.find('?');
    translated.path = httplib::detail::decode_url(request.target.substr(0, question), false);
    if (question != std::string::npos && question + 1 < request.target.size())
        FormFields::parse(std::string_view(request.target).substr(question + 1), translated.params);
    translated.remoteAddr = connection.peerAddress();
    translated.host = request.host;
    if (request.method == "GET" || request.method == "HEAD") {
        translated.body.clear(); // a page is asked for by its address alone
    } else if (request.header("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
        FormFields::parse(translated.body, translated.params);
        // A form is read through its fields only; the control API reads its body as JSON whatever
        // type the client names (curl -d sends a form's).
        if (request.method == "POST" && !ControlApi::serves(translated.path))
            std::string().swap(translated.body);
    }
    return translated;
}

HttpReply ExchangeHandler::handle(const HttpRequest& request) const {
    try {
        return m_simulator.handle(request);
    } catch (const std::exception& error) {
        foundation::Log::write(std::string("goldgw: ") + request.method + " " + request.path +
                               " failed: " + error.what());
        return exchangeRefusal(500, "internal error\n");
    }
}

} // namespace gateway
