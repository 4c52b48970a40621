#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kits {

// The push-notification client, headless: it keeps what the application tells it (set-up, device
// token, notifications, badge resets, tags and alias) for tests to read.
class PushClient {
public:
    struct Record {
        std::string call;
        nlohmann::json details;
    };
    using TagsCallback =
        std::function<void(int code, const std::set<std::string>& tags, const std::string& alias)>;

    static PushClient& shared();
    void reset();

    void setup(const nlohmann::json& launchOptions, const std::string& appKey, const std::string& channel,
               bool production, const std::string& advertisingIdentifier);
    void registerDeviceToken(const std::string& token);
    void handleRemoteNotification(const nlohmann::json& userInfo);
    void showLocalNotificationAtFront(const nlohmann::json& notification);
    void resetBadge();
    // The completion runs on the run loop with code 0.
    void setTags(const std::set<std::string>& tags, const std::string& alias, const TagsCallback& completion);

    const std::vector<Record>& records() const { return m_records; }
    std::vector<Record> recordsOf(const std::string& call) const;

private:
    std::vector<Record> m_records;
};

} // namespace kits
