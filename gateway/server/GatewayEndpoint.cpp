#include "gateway/server/GatewayEndpoint.h"

#include "gateway/control/FaultPlan.h"
#include "gateway/control/HostileAnswer.h"
#include "gateway/control/RequestLog.h"
#include "gateway/protocol/ActionContext.h"
#include "gateway/protocol/AnswerEncoding.h"
#include "gateway/protocol/EnvelopeShape.h"
#include "gateway/protocol/GatewayAddress.h"
#include "gateway/protocol/RequestEnvelope.h"
#include "gateway/protocol/TextLimits.h"
#include "gateway/server/SimulatorState.h"
#include "gateway/store/SessionRecords.h"
#include "gateway/store/YieldAccrual.h"
#include "gateway/support/JsonFields.h"
#include "platform/foundation/Log.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>

namespace gateway {

namespace {

using namespace AnswerCode;

std::string defaultMessage(const nlohmann::json& code) {
    if (code == kSuccess) return "成功";
    if (code == kOtherDevice) return "您的账号已在其他设备登录";
    if (code == kSessionEnded) return "登录已失效，请重新登录";
    if (code == kVersionBlocked) return "当前版本不可用,请下载最新版本!";
    if (code == kTradePasswordFrozen) return "交易密码已冻结，请明日再试或找回交易密码";
    if (code == kTradePasswordSet) return "交易密码已设置";
    if (code == kTradePasswordWrong) return "交易密码错误";
    return "操作失败";
}

Answer faultAnswer(const Fault& fault) {
    Answer answer;
    answer.respCode = fault.respCode.value_or(nlohmann::json(kSuccess));
    answer.respMsg = fault.respMsg.value_or(defaultMessage(answer.respCode));
    answer.body = fault.body.value_or(nlohmann::json::object());
    return answer;
}

// The customer of the request's session, or the refusal the session rule calls for.
std::optional<Answer> checkSession(SimulatorState& state, Store& store, SessionRule rule,
                                   const RequestEnvelope& envelope, std::string& userid) {
    if (rule == SessionRule::None) return std::nullopt;
    const std::string token = textField(envelope.header, "token");
    if (rule == SessionRule::Optional && token.empty()) return std::nullopt;
    const SessionLookup session = SessionRecords(store).lookup(token, state.clock.now());
    // A token only speaks for its own customer: another customer's user id ends the session before a
    // superseded token can tell of a login elsewhere.
    if (session.userid != textField(envelope.header, "userid")) {
        return Answer::refuse(kSessionEnded, defaultMessage(kSessionEnded));
    }
    if (session.state == SessionLookup::State::Superseded) {
        return Answer::refuse(kOtherDevice, defaultMessage(kOtherDevice));
    }
    if (session.state != SessionLookup::State::Live) {
        return Answer::refuse(kSessionEnded, defaultMessage(kSessionEnded));
    }
    userid = session.userid;
    return std::nullopt;
}

bool isBlockedVersion(const SimulatorState& state, const RequestEnvelope& envelope) {
    const auto& blocked = state.config.blockedAppVersions;
    return std::find(blocked.begin(), blocked.end(), textField(envelope.header, "app_version")) !=
           blocked.end();
}

std::optional<Answer> blockedVersionAnswer(const SimulatorState& state, const RequestEnvelope& envelope) {
    if (!isBlockedVersion(state, envelope)) return std::nullopt;
    return Answer::refuse(kVersionBlocked, defaultMessage(kVersionBlocked),
                          {{"dowUrl", state.config.dowUrl.empty() || state.config.dowUrl.front() != '/'
                                          ? state.config.dowUrl
                                          : state.publicBaseURL + state.config.dowUrl}});
}

// Runs an action in one transaction on `store`: the session check, the lengths of the header's and the
// body's keys and values, then the handler.
Answer runInTransaction(SimulatorState& state, Store& store, const std::string& action,
                        const ActionRoute& route, const RequestEnvelope& envelope,
                        const HttpRequest& request) {
    Store::Transaction transaction(store);
    // Days that ended since the last request earn their yield first; a reading action that finds a day
    // to accrue is run again as a writing one.
    if (YieldAccrual::isDue(store, state.clock.now())) {
        if (&store != state.store.get()) throw SQLite::Exception("the daily yield is due", SQLITE_READONLY);
        YieldAccrual::accrueTo(store, state.config, state.clock.now());
    }
    std::string userid;
    if (std::optional<Answer> refusal = checkSession(state, store, route.session, envelope, userid))
        return *refusal;
    if (std::optional<Answer> refusal = TextLimits::check(action, envelope.header, envelope.body))
        return *refusal;
    ActionContext context{store,
                          state.config,
                          state.clock.now(),
                          envelope.header,
                          envelope.body,
                          userid,
                          textField(envelope.header, "token"),
                          baseURLAsReached(state.publicBaseURL, request.host),
                          request.remoteAddr};
    Answer answer = route.handler(context);
    transaction.commit();
    return answer;
}

Answer internalError(const std::string& action, const std::exception& e) {
    foundation::Log::write("goldgw: " + action + " failed: " + e.what());
    return Answer::refuse(kInternalError, "系统繁忙，请稍后再试");
}

Answer runWritingAction(SimulatorState& state, const std::string& action, const RequestEnvelope& envelope,
                        const HttpRequest& request) {
    std::lock_guard guard(state.lock);
    if (std::optional<Answer> blocked = blockedVersionAnswer(state, envelope)) return *blocked;
    const ActionRoute* route = state.router.find(action);
    if (!route) return Answer::refuse(kUnknownAction, "接口不存在");
    try {
        return runInTransaction(state, *state.store, action, *route, envelope, request);
    } catch (const std::exception& e) {
        return internalError(action, e);
    }
}

// A reading action runs beside the others on the thread's reading connection, holding the lock shared
// so that no change is under way. One that turns out to write is run again as a writing action. A
// writing action takes the lock once, alone (the router does not change once built).
Answer runAction(SimulatorState& state, const std::string& action, const RequestEnvelope& envelope,
                 const HttpRequest& request) {
    const ActionRoute* route = state.router.find(action);
    if (!route || route->access == StoreAccess::Read) {
        std::shared_lock guard(state.lock);
        if (std::optional<Answer> blocked = blockedVersionAnswer(state, envelope)) return *blocked;
        if (!route) return Answer::refuse(kUnknownAction, "接口不存在");
        std::string error;
        Store* reader = state.reader(&error);
        if (!reader) return internalError(action, std::runtime_error(error));
        try {
            return runInTransaction(state, *reader, action, *route, envelope, request);
        } catch (const SQLite::Exception& e) {
            if (e.getErrorCode() != SQLITE_READONLY) return internalError(action, e);
        } catch (const std::exception& e) {
            return internalError(action, e);
        }
    }
    return runWritingAction(state, action, envelope, request);
}

} // namespace

HttpReply answerGatewayRequest(SimulatorState& state, const HttpRequest& request,
                               const GatewayAddress& address, const std::optional<Fault>& fault,
                               LoggedRequest& entry) {
    entry.action = address.action;
    entry.segment = address.segment;
    {
        std::shared_lock guard(state.lock);
        if (!address.segment.empty() && address.segment != state.config.routeSegment)
            return HttpReply::notFound();
    }
    const auto field = request.params.find("data");
    const std::string_view data = field == request.params.end() ? std::string_view() : field->second;
    // An envelope of too many items or an over-long key or value is refused on its text, before it is
    // built, and so before its signature is checked: neither its structure nor the signed text is made.
    std::optional<Answer> misshapen = EnvelopeShape::check(data, address.action);
    std::optional<RequestEnvelope> envelope;
    if (!misshapen) {
        envelope = RequestEnvelope::parse(data);
        state.envelopesRead.fetch_add(1, std::memory_order_relaxed);
    }
    Answer answer;
    if (fault && fault->replacesAnswer()) {
        answer = faultAnswer(*fault);
    } else if (request.method == "POST" && misshapen) {
        answer = *misshapen;
    } else if (request.method != "POST" || !envelope) {
        answer = Answer::refuse(kBadEnvelope, "请求数据格式错误");
    } else if (!envelope->hasValidSignature(state.settings.signingConstant)) {
        answer = Answer::refuse(kBadSignature, "签名错误");
    } else {
        answer = runAction(state, address.action, *envelope, request);
    }
    if (fault && fault->spoilsAnswer()) HostileAnswer::apply(fault->hostile, answer);
    entry.respCode = answer.respCode;
    if (envelope) entry.keepEnvelope(data, std::move(*envelope));
    HttpReply reply;
    reply.body = encodeAnswer(answer, state.settings.signingConstant, state.settings.answerSeparator,
                              fault ? &*fault : nullptr);
    return reply;
}

} // namespace gateway
