#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kits {

enum class ShareChannel { SinaWeibo, Mail, SMS, Copy, WeChatSession, WeChatTimeline, QQ };
enum class ShareState { Begin, Success, Fail, Cancel };

// What to share: text, images, address, title; channel-specific fields go in `extra`.
struct ShareParameters {
    std::string text;
    std::vector<std::string> images;
    std::string url;
    std::string title;
    nlohmann::json extra = nlohmann::json::object();
};

// The social-sharing kit, headless: registration and shares are recorded; the outcome of a share is
// chosen by the test (success unless told otherwise) and reported on the run loop after Begin.
class ShareKit {
public:
    using StateCallback = std::function<void(ShareState state, const std::string& error)>;
    struct ShareRecord {
        ShareChannel channel;
        ShareParameters parameters;
    };

    static ShareKit& shared();
    void reset();

    // Registration: the application key, the active channels and each channel's configuration.
    void registerApp(const std::string& appKey, const std::vector<ShareChannel>& channels,
                     const nlohmann::json& configuration);
    const std::optional<nlohmann::json>& registration() const { return m_registration; }

    void share(ShareChannel channel, const ShareParameters& parameters, const StateCallback& callback);
    const std::vector<ShareRecord>& shares() const { return m_shares; }

    // The outcome of the next shares (and its error text for a failure).
    void setOutcome(ShareState state, std::string error = {});

    static std::string channelName(ShareChannel channel);

private:
    std::optional<nlohmann::json> m_registration;
    std::vector<ShareRecord> m_shares;
    ShareState m_outcome = ShareState::Success;
    std::string m_error;
};

} // namespace kits
