/*
 * Carries one framed request through to its written reply: translation into the simulator's
 * request, the simulator's answer, then the write. A step that refuses fills in the reply and
 * yields nothing or false, so refusals and answers leave by the same write at the end. The
 * `closing` flag starts in answer() and goes by reference through translate() into decodeBody(),
 * which can set it but never clears it. The request's body is moved out during translation, so
 * afterwards only its other parts are of use.
 */
#include "gateway/server/ExchangeHandler.h"

#include "gateway/server/FormFieldCount.h"
#include "gateway/server/FormFields.h"
#include "gateway/server/FramedRequest.h"
#include "gateway/server/HttpFront.h"
#include "gateway/server/RoutedPath.h"
#include "gateway/server/ServerConnection.h"
#include "gateway/server/Simulator.h"
#include "platform/foundation/Log.h"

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

// The refusal's text for a query or a form of more fields than any the simulator reads.
std::string exchangeTooManyFields(const char* what) {
    return std::string("the ") + what + " holds more than " + std::to_string(FormFieldCount::kMostFields) +
           " fields\n";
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
    // Translation comes before the method is looked at, so a PUT whose body is too large gets 413,
    // not 404.
    if (std::optional<HttpRequest> translated = translate(connection, request, reply, closing)) {
        if (exchangeServed(request.method)) {
            reply = handle(*translated);
            // Stays empty for a refusal or an unserved method, which keeps both out of the access
            // log below.
            path = std::move(translated->path);
        } else {
            reply = HttpReply::notFound();
        }
    }
    // The delay holds this worker's thread, and no other request is answered on it meanwhile.
    if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
    // `closing` is final only here, since translate() may have set it; the write has to come
    // after.
    const bool written = m_writer.write(connection, request, reply, closing);
    if (m_accessLog && !path.empty())
        foundation::Log::write("goldgw: " + request.method + " " + path + " " + std::to_string(reply.status));
    return written && !closing;
}

std::optional<HttpRequest> ExchangeHandler::translate(const ServerConnection& connection,
                                                      FramedRequest& request, HttpReply& refusal,
                                                      bool& closing) const {
    HttpRequest translated;
    translated.method = request.method;
    const std::string_view target = request.target;
    const size_t question = target.find('?');
    // Without a "?", `question` is npos and substr() gives the whole target as the path.
    translated.path = RoutedPath::decode(target.substr(0, question));
    translated.remoteAddr = connection.peerAddress();
    translated.host = request.host;
    if (question != std::string_view::npos) {
        const std::string_view query = target.substr(question + 1);
        // Counted on the raw text, before parsing: seven "&" make eight fields and pass, an eighth
        // "&" is refused. `closing` is left as it was, so this refusal alone does not end the
        // connection.
        if (FormFieldCount::tooMany(query)) {
            refusal = exchangeRefusal(400, exchangeTooManyFields("query"));
            return std::nullopt;
        }
        FormFields::parse(query, translated.params);
    }
    // Every body is decoded as its coding says, within the body limit, and a form's fields are counted
    // as it inflates, before any is stored; only a path that reads a body keeps it, and only one that
    // reads a form splits it into fields. A body nothing reads costs a piece of memory, whatever it
    // inflates to.
    const Simulator::BodyUse use = Simulator::bodyUse(request.method, translated.path);
    // Matches only the start of the value, so parameters after the type, such as a charset, do not
    // matter.
    const bool form = request.header("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0;
    FormFieldCount count;
    ContentDecoder::PieceCheck check;
    // The lambda keeps a reference to `count`, which adds up across pieces and must outlive the
    // decodeBody() call. A body read as JSON is not counted, even when sent with the form type.
    if (form && use != Simulator::BodyUse::Json)
        check = [&count](std::string_view piece) { return count.add(piece); };
    std::string decoded;
    if (!decodeBody(request, std::exchange(request.body, std::string()), check,
                    use == Simulator::BodyUse::None ? nullptr : &decoded, refusal, closing))
        return std::nullopt;
    // Form fields join the query's in one multimap: a name present in both keeps both values, the
    // query's first. Each text had its own count, so together they may hold up to sixteen. A body
    // of another type on a path that reads a form is decoded, then dropped.
    if (use == Simulator::BodyUse::Json)
        translated.body = std::move(decoded);
    else if (use == Simulator::BodyUse::Form && form)
        FormFields::parse(decoded, translated.params);
    return translated;
}

bool ExchangeHandler::decodeBody(const FramedRequest& request, std::string body,
                                 const ContentDecoder::PieceCheck& check, std::string* decoded,
                                 HttpReply& refusal, bool& closing) const {
    // A view into the request's header fields, still valid after the body has been moved out.
    const std::string_view coding = request.header("Content-Encoding");
    const ContentDecoder::Result result =
        decoded ? ContentDecoder::decode(coding, std::move(body), m_maxBodyBytes, *decoded, check)
                : ContentDecoder::verify(coding, body, m_maxBodyBytes, check);
    switch (result) {
    case ContentDecoder::Result::Decoded:
        return true;
    // Returns before `closing` is set, unlike the failures below, so too many form fields are
    // treated like too many query fields.
    case ContentDecoder::Result::Refused:
        refusal = exchangeRefusal(400, exchangeTooManyFields("form"));
        return false;
    case ContentDecoder::Result::TooLarge:
        refusal = exchangeRefusal(413, bodyTooLargeText(m_maxBodyBytes));
        break;
    case ContentDecoder::Result::Unsupported:
        refusal = exchangeRefusal(415, "content coding " + std::string(coding) + " is not supported\n");
        break;
    case ContentDecoder::Result::Malformed:
        refusal = exchangeRefusal(400, "the body is not coded as its Content-Encoding says\n");
        break;
    }
    closing = true; // a body refused whole
    return false;
}

HttpReply ExchangeHandler::handle(const HttpRequest& request) const {
    try {
        return m_simulator.handle(request);
    } catch (const std::exception& error) {
        // The exception's text goes to the log only; the client gets a fixed 500, and the
        // connection may stay open.
        foundation::Log::write(std::string("goldgw: ") + request.method + " " + request.path +
                               " failed: " + error.what());
        return exchangeRefusal(500, "internal error\n");
    }
}

} // namespace gateway
