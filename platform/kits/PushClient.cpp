/*
 * Appends each call to a shared list as a name with JSON details, in the order they came; nothing
 * here is sent anywhere. Only setTags answers, echoing its tags and alias to the completion.
 */
#include "platform/kits/PushClient.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/RunLoop.h"

namespace kits {

PushClient& PushClient::shared() {
    static PushClient client;
    return client;
}

void PushClient::reset() {
    // Forgets the records alone; a completion already posted by setTags is not withdrawn.
    m_records.clear();
}

void PushClient::setup(const nlohmann::json& launchOptions, const std::string& appKey,
                       const std::string& channel, bool production,
                       const std::string& advertisingIdentifier) {
    m_records.push_back({"setup",
                         {{"launchOptions", launchOptions},
                          {"appKey", appKey},
                          {"channel", channel},
                          {"production", production},
                          {"advertisingIdentifier", advertisingIdentifier}}});
}

void PushClient::registerDeviceToken(const std::string& token) {
    m_records.push_back({"registerDeviceToken", {{"token", token}}});
}

void PushClient::handleRemoteNotification(const nlohmann::json& userInfo) {
    // The payload itself becomes the details, not an object wrapped around it.
    m_records.push_back({"handleRemoteNotification", userInfo});
}

void PushClient::showLocalNotificationAtFront(const nlohmann::json& notification) {
    m_records.push_back({"showLocalNotificationAtFront", notification});
}

void PushClient::resetBadge() {
    m_records.push_back({"resetBadge", nullptr});
}

void PushClient::setTags(const std::set<std::string>& tags, const std::string& alias,
                         const TagsCallback& completion) {
    m_records.push_back({"setTags", {{"tags", tags}, {"alias", alias}}});
    if (!completion) return;
    auto loop = foundation::Environment::current().runLoop;
    // Captured by copy because the posted call can outlive the caller's arguments. Without a run
    // loop the completion runs before setTags returns.
    if (loop)
        loop->post([completion, tags, alias] { completion(0, tags, alias); });
    else
        completion(0, tags, alias);
}

std::vector<PushClient::Record> PushClient::recordsOf(const std::string& call) const {
    std::vector<Record> found;
    // Matches the whole name, case included; the copies stay good after a reset.
    for (const auto& r : m_records)
        if (r.call == call) found.push_back(r);
    return found;
}

} // namespace kits
