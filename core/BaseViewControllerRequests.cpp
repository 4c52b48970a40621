// The signed request channel of the screen base.
#include "core/AppNotifications.h"
#include "core/BaseViewController.h"

#include "core/AnswerFields.h"
#include "core/ExtraURLManager.h"
#include "core/ForcedUpdateAlert.h"
#include "core/GatewayRequest.h"
#include "core/HttpManager.h"
#include "core/RequestEnvelope.h"
#include "core/RequestHeader.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/ui/Application.h"

namespace {

constexpr double kRequestsToastDelay = 1.0;
constexpr const char* kLoginPath = "customer/login";

void requestsToast(const std::string& text) {
    UntitlyFile::showTosta(text, kRequestsToastDelay);
}

} // namespace

void BaseViewController::startRequestDatawithPath(const std::string& path, const nlohmann::json& body,
                                                  RequestResultBlock result) {
    sendRequest(path, body, std::move(result), true);
}

void BaseViewController::startRequestDatawithPathNoHUD(const std::string& path, const nlohmann::json& body,
                                                       RequestResultBlock result) {
    sendRequest(path, body, std::move(result), false);
}

// Wraps the body in a signed envelope, posts it and sorts the outcome into `transportFailed`,
// `answerRefused` or `answerArrived`.
void BaseViewController::sendRequest(const std::string& path, const nlohmann::json& body,
                                     RequestResultBlock result, bool withOverlay) {
    if (withOverlay) kits::ProgressHUD::showHUDAddedTo(view(), true);
    const auto& settings = *foundation::Environment::current().settings;
    nlohmann::json envelope =
        RequestEnvelope::make(RequestHeader::build(UserInfo::shared()), body, settings.signingConstant);
    std::string url = RequestEnvelope::gatewayAddress(settings.gatewayBaseURL,
                                                      ExtraURLManager::sharedManager().routeSegment(), path);
    // Both counts go up before the send, so the callback's decrements always have a matching
    // increment.
    ++m_requestsInFlight;
    HttpManager::requestStarted();
    // The callback holds this strong pointer, which keeps the screen and its view valid until the
    // answer is handled.
    auto me = baseSelf();
    GatewayRequest::send(
        url, RequestEnvelope::serialise(envelope),
        [me, path, result = std::move(result), withOverlay](const GatewayRequest::Result& r) {
            HttpManager::requestEnded();
            // Lowered before the result runs, so a result that reads `requestsInFlight` no longer
            // counts this request.
            --me->m_requestsInFlight;
            if (r.outcome == GatewayRequest::Outcome::TransportFailure) {
                // A transport failure clears all overlays on the view, while an answer below asks
                // for one to be hidden.
                if (withOverlay) kits::ProgressHUD::hideAllHUDsForView(me->view(), true);
                me->transportFailed(result);
                return;
            }
            if (withOverlay) kits::ProgressHUD::hideHUDForView(me->view(), true);
            if (r.outcome == GatewayRequest::Outcome::Refused)
                me->answerRefused(withOverlay);
            else
                me->answerArrived(path, *r.answer, result);
        });
}

void BaseViewController::answerArrived(const std::string& path, const GatewayAnswer& answer,
                                       const RequestResultBlock& result) {
    // Posts only while the user is logged in; once `m_isLogin` is cleared, a further 304 or 306
    // just shows its text.
    auto notifyLogout = [] {
        if (!UserInfo::shared().m_isLogin) return;
        if (auto center = foundation::Environment::current().notificationCenter)
            center->post(AppNotifications::kLoginOut);
    };
    // An unreadable code reads as 0 and so takes the default branch as a failure. The branches for
    // 304, 306 and 700 return without calling the result, so a screen cannot count on its result
    // for clean-up.
    switch (int code = answer.respCode()) {
    case GatewayAnswer::kSuccess:
        if (result) result(true, answer.body());
        return;
    case GatewayAnswer::kLoggedInElsewhere:
        notifyLogout();
        requestsToast("账号已在其他设备登录!");
        return;
    case GatewayAnswer::kSessionEnded:
        // A login request answered with 306 shows the gateway's message but does not post the
        // logout.
        if (path != kLoginPath) notifyLogout();
        requestsToast(answer.respMsg());
        return;
    case GatewayAnswer::kForcedUpdate: {
        // Kept as sent; only a text is used.
        const nlohmann::json& body = AnswerFields::asObject(answer.body());
        auto address = body.find("dowUrl");
        // Stored before the alert is raised, because the alert's button reads it. A missing
        // "dowUrl" overwrites an earlier address with null, which leads to the store page.
        _updateURLStr = address != body.end() ? *address : nlohmann::json();
        raiseForcedUpdateAlert();
        return;
    }
    default:
        // Without a result block the failure stays silent: no message is shown either.
        if (!result) return;
        result(false, answer.object());
        if (code != GatewayAnswer::kTradePasswordAlreadySet) requestsToast(answer.respMsg());
    }
}

// The result is not called here. An alert raised from this path opens the address kept from an
// earlier code 700, or the store page when there is none.
void BaseViewController::answerRefused(bool withOverlay) {
    requestsToast("数据不合法");
    if (!withOverlay) raiseForcedUpdateAlert();
}

void BaseViewController::transportFailed(const RequestResultBlock& result) {
    if (!result) return;
    // The data is a plain text here, not an answer object, so a result must check its type before
    // looking up "respCode".
    result(false, "网络异常，加载失败");
    requestsToast("网络链接失败");
}

void BaseViewController::raiseForcedUpdateAlert() {
    _alertView = ForcedUpdateAlert::make(baseSelf());
    _alertView->show();
}

void BaseViewController::alertViewClickedButton(ui::AlertView& alert, int buttonIndex) {
    // The tag alone decides the routing: 10001 stays here, any other goes to the screen's
    // `alertView`. A screen's own alerts must therefore not use 10001.
    if (alert.tag() != ForcedUpdateAlert::kTag) return alertView(alert, buttonIndex);
    if (buttonIndex != 0) return;
    // The type is tested first because `get<std::string>` throws on a value that is not a text,
    // such as the initial null.
    bool hasAddress = _updateURLStr.is_string() && !_updateURLStr.get<std::string>().empty();
    ui::Application::shared().openURL(hasAddress ? _updateURLStr.get<std::string>()
                                                 : foundation::Environment::current().settings->storePageURL);
}
