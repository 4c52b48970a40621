#pragma once

#include <optional>
#include <string>

namespace foundation {

// The build-time settings of the application and the gateway simulator: compiled-in defaults that a
// JSON settings file (`--settings FILE`) may override key by key. Secret values (signing constant,
// answer separator, kit secrets, cipher pass phrase) must never be logged; this class offers no way
// to print itself.
class Settings {
public:
    // Gateway and servers.
    std::string gatewayBaseURL;       // "gatewayBaseURL": https address whose path ends in /PelloranGateWay
    std::string versionHostURL;       // "versionHostURL": scheme and host of the version-management server
    std::string newsHostURL;          // "newsHostURL": scheme and host of the information server
    std::string gameShareURLBase;     // "gameShareURLBase": the guessing game's share link up to its query
    std::string gameShareAppId;       // "gameShareAppId": WeChat web-authorisation id of the share link
    std::string gameShareState;       // "gameShareState": the share link's fixed state token
    std::string storePageURL;         // "storePageURL": the application's page in the store
    std::string versionsPageStoreURL; // "versionsPageStoreURL": the update page's own store address
    double httpTimeoutSeconds = 30;   // "httpTimeoutSeconds": transfer time-out of the HTTP client
    std::string httpCAFile; // "httpCAFile": extra CA certificates to trust (empty: the system store)
    // "httpMaxAnswerBytes": a longer answer is refused as a transport failure.
    long long httpMaxAnswerBytes = 8LL * 1024 * 1024;

    // Signing of requests and answers.
    std::string signingConstant; // "signingConstant": 121 ASCII letters and digits
    std::string answerSeparator; // "answerSeparator": 91 ASCII letters and digits

    // Kits.
    std::string shareKitKey;      // "shareKitKey": 13 hexadecimal digits
    std::string weChatAppId;      // "weChatAppId"
    std::string weChatAppSecret;  // "weChatAppSecret"
    std::string weiboAppKey;      // "weiboAppKey"
    std::string weiboAppSecret;   // "weiboAppSecret"
    std::string weiboRedirectURL; // "weiboRedirectURL"
    std::string pushAppKey;       // "pushAppKey"
    std::string pushChannel;      // "pushChannel"
    std::string analyticsAppKey;  // "analyticsAppKey"

    // Customer service.
    std::string serviceTelephone; // "serviceTelephone"
    std::string serviceEmail;     // "serviceEmail"
    std::string serviceChatGroup; // "serviceChatGroup": the customers' chat-group number

    // Data cipher.
    std::string cipherPassPhrase; // "cipherPassPhrase": 23 ASCII characters, four words
    std::string cipherSalt;       // "cipherSalt": 16 bytes
    std::string cipherVector;     // "cipherVector": 16 bytes

    // The compiled-in defaults.
    static Settings defaults();

    // The defaults overridden by the keys of a JSON object in `path`. An unreadable file, text that is
    // not JSON (told with the line and column where it breaks), an unknown key (told with the known
    // ones) or a value of the wrong type gives nothing and sets `error`.
    static std::optional<Settings> loadOverrides(const std::string& path, std::string* error = nullptr);
    // The same from JSON text.
    static std::optional<Settings> fromJSONText(const std::string& text, std::string* error = nullptr);
};

} // namespace foundation
