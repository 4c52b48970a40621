/*
 * Records app registration and shares in memory and plays back a preset outcome instead of
 * contacting a channel. A share is stored first, then its callback hears Begin, and the outcome
 * follows through the current run loop. The one shared object holds all of this until reset puts
 * back a fresh one, so state carries over between uses.
 */
#include "platform/kits/ShareKit.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"

namespace kits {

ShareKit& ShareKit::shared() {
    static ShareKit kit;
    return kit;
}

void ShareKit::reset() {
    *this = ShareKit();
}

std::string ShareKit::channelName(ShareChannel channel) {
    switch (channel) {
    case ShareChannel::SinaWeibo:
        return "sinaWeibo";
    case ShareChannel::Mail:
        return "mail";
    case ShareChannel::SMS:
        return "sms";
    case ShareChannel::Copy:
        return "copy";
    case ShareChannel::WeChatSession:
        return "wechatSession";
    case ShareChannel::WeChatTimeline:
        return "wechatTimeline";
    case ShareChannel::QQ:
        return "qq";
    }
    return "unknown";
}

void ShareKit::registerApp(const std::string& appKey, const std::vector<ShareChannel>& channels,
                           const nlohmann::json& configuration) {
    nlohmann::json names = nlohmann::json::array();
    for (ShareChannel c : channels)
        names.push_back(channelName(c));
    m_registration =
        nlohmann::json{{"appKey", appKey}, {"channels", names}, {"configuration", configuration}};
}

ShareContentType ShareKit::resolveContentType(const ShareParameters& parameters) {
    // An explicit type wins over the contents. Under Automatic a link outranks images, so
    // parameters with both a url and two images resolve to WebPage.
    if (parameters.contentType != ShareContentType::Automatic) return parameters.contentType;
    if (!parameters.url.empty()) return ShareContentType::WebPage;
    if (!parameters.images.empty()) return ShareContentType::Image;
    return ShareContentType::Text;
}

void ShareKit::share(ShareChannel channel, const ShareParameters& parameters, const StateCallback& callback,
                     bool withEditor) {
    // The outcome is copied here, so a setOutcome call made before the posted task runs affects
    // later shares only.
    ShareState outcome = m_outcome;
    m_shares.push_back({channel, parameters, resolveContentType(parameters), withEditor, outcome});
    // The share is already recorded at this point, so one without a callback still appears in
    // shares().
    if (!callback) return;
    // The stored error text is passed on only for Fail; other outcomes report an empty string.
    std::string error = outcome == ShareState::Fail ? m_error : std::string();
    callback(ShareState::Begin, "");
    // Without a run loop the outcome is reported before share returns, straight after Begin.
    auto loop = foundation::Environment::current().runLoop;
    if (loop)
        loop->post([callback, outcome, error] { callback(outcome, error); });
    else
        callback(outcome, error);
}

void ShareKit::setOutcome(ShareState state, std::string error) {
    m_outcome = state;
    m_error = std::move(error);
}

} // namespace kits
