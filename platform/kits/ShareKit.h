#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kits {

enum class ShareChannel { SinaWeibo, Mail, SMS, Copy, WeChatSession, WeChatTimeline, QQ };
enum class ShareState { Begin, Success, Fail, Cancel };
// How the shared content is presented; Automatic lets the kit choose from the parameters (a link makes
// a web page, images without a link an image, otherwise text).
enum class ShareContentType { Automatic, Text, Image, WebPage };

// What to share: text, images, address, title, content type; channel-specific fields go in `extra`.
struct ShareParameters {
    std::string text;
    std::vector<std::string> images;
    std::string url;
    std::string title;
    nlohmann::json extra = nlohmann::json::object();
    ShareContentType contentType = ShareContentType::Automatic;
};

// The social-sharing kit, headless: registration and shares are recorded; the outcome of a share is
// chosen by the test (success unless told otherwise) and reported on the run loop after Begin.
class ShareKit {
public:
    using StateCallback = std::function<void(ShareState state, const std::string& error)>;
    struct ShareRecord {
        ShareChannel channel;
        ShareParameters parameters;
        ShareContentType resolvedContentType; // what Automatic became
        bool withEditor = false;
        ShareState outcome = ShareState::Success;
    };

    static ShareKit& shared();
    void reset();

    // Registration: the application key, the active channels and each channel's configuration.
    void registerApp(const std::string& appKey, const std::vector<ShareChannel>& channels,
                     const nlohmann::json& configuration);
    const std::optional<nlohmann::json>& registration() const { return m_registration; }

    // Shares to one channel (without an editing sheet unless asked): the callback hears Begin at once and
    // the chosen outcome on the run loop.
    void share(ShareChannel channel, const ShareParameters& parameters, const StateCallback& callback,
               bool withEditor = false);
    const std::vector<ShareRecord>& shares() const { return m_shares; }
    // The content type the kit presents for these parameters.
    static ShareContentType resolveContentType(const ShareParameters& parameters);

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
