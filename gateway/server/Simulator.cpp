/*
 * Builds the simulator over its store and turns each HTTP request into a reply. handle() lets
 * dispatch() produce the reply, then waits until the commits behind it are on disk. dispatch()
 * serves the control API and /health directly and passes the rest to answer(), which takes at most
 * one planned fault, tries the handlers in a fixed order and applies the fault last. The request
 * log therefore holds only what went through answer(), failures included. The handlers share
 * m_state.
 */
#include "gateway/server/Simulator.h"

#include "gateway/actions/Actions.h"
#include "gateway/pages/InfoPages.h"
#include "gateway/pages/PaymentPage.h"
#include "gateway/pages/ProductPages.h"
#include "gateway/pages/PromotionPages.h"
#include "gateway/pages/VersionService.h"
#include "gateway/server/GatewayEndpoint.h"
#include "gateway/store/ClockRecords.h"
#include "gateway/store/DeliveryFixture.h"
#include "gateway/store/Fixtures.h"
#include "gateway/support/IdDraws.h"
#include "platform/foundation/Log.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

namespace {

// The game entry of shared links, also served under the gateway's address.
constexpr std::string_view kGameEntryAction = "goldGame/intoGame";

bool startsWith(const std::string& text, std::string_view prefix) {
    // compare() cuts the range to the text's length, so a text shorter than the prefix is unequal
    // rather than out of range.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Applies the parts of a fault that act on the HTTP answer itself.
void applyTransportFault(const Fault& fault, HttpReply& reply) {
    // The handler has run by now: this changes what the client sees, not what the handler wrote.
    if (fault.rawBody) reply.body = *fault.rawBody;
    if (fault.httpStatus) reply.status = *fault.httpStatus;
    reply.delayMs = fault.delayMs;
    reply.drop = fault.drop;
}

// A page that could not be answered because the store failed (a full disk): the failure is logged and
// the client is asked to come back; what the page had begun to write was rolled back.
HttpReply busyReply(const std::string& path, const std::exception& failure) {
    foundation::Log::write("goldgw: " + path + " failed: " + failure.what());
    HttpReply reply;
    reply.status = 503;
    reply.body = "系统繁忙，请稍后再试";
    return reply;
}

} // namespace

bool isLoopbackAddress(const std::string& address) {
    return startsWith(address, "127.") || address == "::1" || startsWith(address, "::ffff:127.");
}

// m_control is built on m_state, so m_state must stay declared before it in the class.
Simulator::Simulator() : m_control(m_state) {
    addAllActions(m_state.router);
}

std::unique_ptr<Simulator> Simulator::create(const GatewayOptions& options, std::string* error) {
    std::unique_ptr<Simulator> simulator(new Simulator());
    SimulatorState& state = simulator->m_state;
    const bool demo = options.demo;
    state.settings = options.settings;
    state.store = Store::open(options.dbPath, error);
    if (!state.store) return nullptr;
    // Seeded before any fixture or demo customer is written, so that ids drawn from here on follow
    // the seed.
    if (options.idSeed) state.store->ids().seed(*options.idSeed);
    // loadFixture needs the lock held. Being declared after simulator, the guard also lets go
    // before the state is destroyed on an early return.
    std::lock_guard guard(state.lock);
    // The simulated time goes on from where the store's last run left it, unless a time is given.
    if (std::optional<ClockState> clock = ClockRecords(*state.store).load()) state.clock.restore(*clock);
    if (options.clockAt) {
        state.clock.set(*options.clockAt);
        // Saved at once, so that a later run without a given time goes on from this one.
        ClockRecords(*state.store).save(state.clock.state());
    }
    if (!state.store->hasReferenceData()) {
        if (!loadFixture(state, demo ? "demo" : "base", error)) return nullptr;
    } else {
        state.config = loadSimulatorConfig(*state.store);
        if (demo) {
            // A store already in use keeps its data; the demo additions and the configuration are
            // committed together, or rolled back if one of them throws.
            SQLite::Transaction transaction(state.store->db());
            ensureDemoCustomer(*state.store, state.clock.nowSeconds());
            shortenDemoStoreNames(*state.store);
            // Only an empty code is filled in: a code configured earlier survives a restart with
            // demo.
            if (state.config.fixedSmsCode.empty()) state.config.fixedSmsCode = "123456";
            saveSimulatorConfig(*state.store, state.config);
            transaction.commit();
        }
    }
    state.store->waitUntilDurable();
    return simulator;
}

Simulator::BodyUse Simulator::bodyUse(const std::string& method, const std::string& path) {
    if (method != "POST" && method != "DELETE") return BodyUse::None;
    // Asked first, so a control path is read as JSON for both methods. A DELETE anywhere else
    // falls through to None.
    if (ControlApi::serves(path)) return BodyUse::Json;
    if (method == "POST" && (startsWith(path, kGatewayBasePath) || path == kVersionQueryPath))
        return BodyUse::Form;
    return BodyUse::None;
}

void Simulator::setPublicBaseURL(const std::string& url) {
    std::lock_guard guard(m_state.lock);
    m_state.publicBaseURL = url;
}

HttpReply Simulator::handle(const HttpRequest& request) {
    HttpReply reply = dispatch(request);
    // What the request committed reaches the disk before it is answered, outside the lock.
    m_state.store->waitUntilDurable();
    return reply;
}

HttpReply Simulator::dispatch(const HttpRequest& request) {
    if (ControlApi::serves(request.path)) {
        if (!isLoopbackAddress(request.remoteAddr))
            return HttpReply::json(403, R"({"error":"loopback only"})");
        return m_control.handle(request);
    }
    if (request.path == "/health") {
        HttpReply reply;
        reply.body = "ok";
        return reply;
    }

    // Control calls and /health have returned above, so they are neither logged nor use up a
    // planned fault.
    LoggedRequest entry;
    entry.at = m_state.clock.now();
    entry.method = request.method;
    entry.path = request.path;
    HttpReply reply;
    try {
        reply = answer(request, entry);
    } catch (const std::exception& e) {
        // The exception left answer() before its last step, so this reply carries no transport
        // fault; a fault already taken is still named in the log entry.
        reply = busyReply(request.path, e);
    }
    // Read after faults and failures have had their say, so the log shows the final status.
    entry.httpStatus = reply.status;
    m_state.log.append(std::move(entry));
    return reply;
}

HttpReply Simulator::answer(const HttpRequest& request, LoggedRequest& entry) {
    const std::optional<GatewayAddress> address = parseGatewayAddress(request.path);
    // Faults are looked up by action for a gateway address, for example "goldGame/intoGame", and
    // by the whole path for anything else.
    const std::optional<Fault> fault = m_state.faults.take(address ? address->action : request.path);
    if (fault) entry.faultId = fault->id;
    HttpReply reply;
    if (address && request.method == "GET" && address->action == kGameEntryAction) {
        // The game's share link sends a friend to the game entry under the gateway's address.
        HttpRequest entryPage = request;
        // The page is known by its path outside the gateway, "/goldGame/intoGame", so a copy of
        // the request is readdressed.
        entryPage.path = "/" + std::string(kGameEntryAction);
        reply = answerInfoPage(m_state, entryPage).value_or(HttpReply::notFound());
    } else if (std::optional<HttpReply> page = answerPromotionPage(m_state, request)) {
        // Tried before the general gateway branch, which would otherwise take promotion pages
        // lying under the gateway's address.
        reply = std::move(*page);
    } else if (address) {
        // Any gateway address still left ends here, so the branches below see only other paths.
        // The fault goes along, as it does to the version query; the pages get only its transport
        // parts.
        reply = answerGatewayRequest(m_state, request, *address, fault, entry);
    } else if (request.path == kVersionQueryPath) {
        reply = answerVersionQuery(m_state, request, fault, entry);
    } else if (std::optional<HttpReply> payment = answerPaymentPage(m_state, request)) {
        reply = std::move(*payment);
    } else if (std::optional<HttpReply> page = answerInfoPage(m_state, request)) {
        reply = std::move(*page);
    } else if (std::optional<HttpReply> productPage = answerProductPage(m_state, request)) {
        reply = std::move(*productPage);
    } else {
        reply = HttpReply::notFound();
    }
    // Comes after every branch, so a planned fault also acts on a 404.
    if (fault) applyTransportFault(*fault, reply);
    return reply;
}

} // namespace gateway
