/*
 * Builds the application's settings by laying a JSON object of overrides over built-in defaults.
 * One table ties each text key to its member and drives the key check, the copying and the address
 * check alike. Reading is all or nothing: the first unknown key, wrong type, bad number or empty
 * port yields no settings and a reason for the caller. A file goes through the same path as a
 * text, with its name added to the reason.
 */
#include "platform/foundation/Settings.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <strings.h>

namespace foundation {

namespace {

using Json = nlohmann::json;

// The pointer to member lets one loop read or write whichever setting a row names. isAddress marks
// the values that badAddress examines.
struct TextKey {
    const char* name;
    std::string Settings::*member;
    bool isAddress = false;
};

// A text setting without a row here cannot be overridden, since fromJSONText refuses its key as
// unknown.
const TextKey kTextKeys[] = {
    {"gatewayBaseURL", &Settings::gatewayBaseURL, true},
    {"versionHostURL", &Settings::versionHostURL, true},
    {"newsHostURL", &Settings::newsHostURL, true},
    {"gameShareURLBase", &Settings::gameShareURLBase, true},
    {"gameShareAppId", &Settings::gameShareAppId},
    {"gameShareState", &Settings::gameShareState},
    {"storePageURL", &Settings::storePageURL, true},
    {"versionsPageStoreURL", &Settings::versionsPageStoreURL, true},
    {"httpCAFile", &Settings::httpCAFile},
    {"signingConstant", &Settings::signingConstant},
    {"answerSeparator", &Settings::answerSeparator},
    {"shareKitKey", &Settings::shareKitKey},
    {"weChatAppId", &Settings::weChatAppId},
    {"weChatAppSecret", &Settings::weChatAppSecret},
    {"weiboAppKey", &Settings::weiboAppKey},
    {"weiboAppSecret", &Settings::weiboAppSecret},
    {"weiboRedirectURL", &Settings::weiboRedirectURL, true},
    {"pushAppKey", &Settings::pushAppKey},
    {"pushChannel", &Settings::pushChannel},
    {"analyticsAppKey", &Settings::analyticsAppKey},
    {"serviceTelephone", &Settings::serviceTelephone},
    {"serviceEmail", &Settings::serviceEmail},
    {"serviceChatGroup", &Settings::serviceChatGroup},
    {"cipherPassPhrase", &Settings::cipherPassPhrase},
    {"cipherSalt", &Settings::cipherSalt},
    {"cipherVector", &Settings::cipherVector},
};

// The keys that are not texts.
const char* const kNumberKeys[] = {"httpTimeoutSeconds", "httpMaxAnswerBytes"};

// What a settings file holds, told with each refusal of its shape.
constexpr const char* kExpectedShape = "the file holds one JSON object of settings, e.g. "
                                       "{\"gatewayBaseURL\": \"http://127.0.0.1:8080/PelloranGateWay\"}";

void setError(std::string* error, std::string text) {
    // Callers that do not want the reason pass null.
    if (error) *error = std::move(text);
}

bool isSettingsKey(const std::string& key) {
    for (const auto& known : kTextKeys)
        if (key == known.name) return true;
    for (const char* known : kNumberKeys)
        if (key == known) return true;
    return false;
}

// "unknown key "gatewayBaseURl" (did you mean "gatewayBaseURL"?); the keys are gatewayBaseURL, ..."
std::string unknownSettingsKeyReason(const std::string& key) {
    std::string suggestion, keys;
    auto consider = [&](const char* known) {
        // Only a difference in case brings a suggestion; any other misspelling gets just the list
        // of keys.
        if (::strcasecmp(key.c_str(), known) == 0)
            suggestion = std::string(" (did you mean \"") + known + "\"?)";
        keys += (keys.empty() ? "" : ", ") + std::string(known);
    };
    for (const auto& known : kTextKeys)
        consider(known.name);
    for (const char* known : kNumberKeys)
        consider(known);
    return "unknown key \"" + key + "\"" + suggestion + "; the keys are " + keys;
}

// "line 3, column 1": where the byte at `offset` of a settings text stands, counting characters of UTF-8
// text.
std::string placeInSettingsText(const std::string& text, std::size_t offset) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++line;
            column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            // Continuation bytes of UTF-8 have the form 10xxxxxx and are passed over, so a
            // character of several bytes advances the column once.
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The settings object of a text, or nothing with the reason: where the text stops being JSON, or
// that it holds something else than an object. The JSON library tells where only by exception.
std::optional<Json> settingsObject(const std::string& text, std::string* error) {
    try {
        Json json = Json::parse(text);
        if (json.is_object()) return json;
        setError(error, std::string("settings: not a JSON object; ") + kExpectedShape);
    } catch (const Json::parse_error& e) {
        // e.byte counts from 1 the byte it stopped at; the library's text says why after its own place.
        std::string why = e.what();
        // The library's own prefix ends at the first colon and space after its column number. The
        // search starts there so that an earlier colon cannot cut the text too soon; without a
        // column it starts at the beginning.
        auto place = why.find("column ");
        auto colon = why.find(": ", place == std::string::npos ? 0 : place);
        if (colon != std::string::npos) why = why.substr(colon + 2);
        // Turns the library's count from 1 into an offset from 0; a count of 0 stays 0, as
        // subtracting would wrap the unsigned value.
        setError(error, "settings: not valid JSON: it breaks at " +
                            placeInSettingsText(text, e.byte == 0 ? 0 : e.byte - 1) + " (" + why + "); " +
                            kExpectedShape);
    }
    return std::nullopt;
}

// Whether an address names its port with nothing after the colon ("http://127.0.0.1:/PelloranGateWay"),
// which HTTP clients take for the scheme's own port.
bool hasEmptyPort(const std::string& address) {
    const auto scheme = address.find("://");
    if (scheme == std::string::npos) return false;
    const auto start = scheme + 3;
    std::string authority = address.substr(start, address.find_first_of("/?#", start) - start);
    // A user part may hold a colon of its own, so everything up to the last @ is dropped before
    // the port is sought.
    if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    // A bracketed IPv6 host holds colons of its own.
    const auto hostEnd = authority.starts_with("[") ? authority.find(']') : 0;
    // A bracket that is never closed gives no place to look for a port, so the address is not
    // reported as having an empty one.
    if (hostEnd == std::string::npos) return false;
    const auto colon = authority.find(':', hostEnd);
    return colon != std::string::npos && colon + 1 == authority.size();
}

// Why an address setting cannot be used, or nothing.
std::optional<std::string> badAddress(const Settings& settings) {
    for (const auto& key : kTextKeys) {
        const std::string& value = settings.*key.member;
        // Only the first offending address is reported, in table order.
        if (key.isAddress && hasEmptyPort(value))
            return std::string("\"") + key.name + "\" is " + value +
                   ", whose port is empty: write the port after the colon, or leave the colon out for the "
                   "scheme's own port";
    }
    return std::nullopt;
}

} // namespace

// Members not assigned here, such as httpCAFile and httpTimeoutSeconds, keep the initial values of
// the Settings declaration.
Settings Settings::defaults() {
    Settings s;
    s.gatewayBaseURL = "https://gw.jinzhanghu.example/PelloranGateWay";
    s.versionHostURL = "http://version.jinzhanghu.example";
    s.newsHostURL = "http://info.jinzhanghu.example";
    s.gameShareURLBase = "https://open.weixin.qq.com/connect/oauth2/authorize";
    s.gameShareAppId = "wx3d5f7a9c1e2b4d6f";
    // The adjacent literals are joined into one string, with nothing between them.
    s.gameShareState = "6f1c2d3e-4a5b-4c6d-8e7f-9a0b1c2d3e4f6f1c2d3e-4a5b-4c6d-8e7f-9a0b1c2d3e4f"
                       "6f1c2d3e-4a5b-4c6d-8e7f-9a0b1c2d3e4f";
    s.storePageURL = "https://apps.store.example/app/id1000000001";
    s.versionsPageStoreURL = "https://apps.store.example/app/id1000000001?mt=8";
    s.signingConstant =
        "VzzgvpnCX6jA6DOfEoIBWWF8aoP751dhb8WRfg9xzQcWbaFayshGZseLYzvFbNiRwkdOW6e6x72AwOZ8rsYZadACRiKl"
        "KSSt1K3LHrbiPtLnGoI1eGfZYUAvx";
    s.answerSeparator =
        "SRxEIDX6axO8xFlAwQiD7jcuULkMspAuLc25HTxwACBhl0krx16mVlymrhazhpdE9vq1xHL4gdkl2hR94ZTewbB4rIW";
    s.shareKitKey = "1a2b3c4d5e6f7";
    s.weChatAppId = "wx5c1e9a73d0b24f68";
    s.weChatAppSecret = "9f9e57f28f8ec845cdaee8629fb79a04";
    s.weiboAppKey = "3862190475";
    s.weiboAppSecret = "b70f380c44c6e3adf0ee41ea3c09a882";
    s.weiboRedirectURL = "https://api.weibo.com/oauth2/default.html";
    s.pushAppKey = "5e8ba342c1a6b3d7210ec0bf";
    s.pushChannel = "Publish channel";
    s.analyticsAppKey = "a05d6fae7c3bda899670201a";
    s.serviceTelephone = "400-820-6688";
    s.serviceEmail = "service@jinzhanghu.example";
    s.serviceChatGroup = "386512947";
    s.cipherPassPhrase = "amber coin vault ledger";
    s.cipherSalt = "fucH3wmgVcwPY3zB";
    s.cipherVector = "bWV1T8kp35EMJGvk";
    return s;
}

std::optional<Settings> Settings::fromJSONText(const std::string& text, std::string* error) {
    std::optional<Json> parsed = settingsObject(text, error);
    if (!parsed) return std::nullopt;
    const Json& json = *parsed;
    // A misspelt key would otherwise leave its setting at the default without a word.
    for (const auto& [key, value] : json.items()) {
        if (!isSettingsKey(key)) {
            setError(error, "settings: " + unknownSettingsKeyReason(key));
            return std::nullopt;
        }
    }
    Settings settings = defaults();
    for (const auto& key : kTextKeys) {
        auto it = json.find(key.name);
        // An absent key keeps its default, while an empty text counts as an override. A JSON null
        // is not text and is refused below.
        if (it == json.end()) continue;
        if (!it->is_string()) {
            setError(error, std::string("settings: \"") + key.name + "\" must be text");
            return std::nullopt;
        }
        settings.*key.member = it->get<std::string>();
    }
    if (auto it = json.find("httpTimeoutSeconds"); it != json.end()) {
        // The type is tested first because get<double> throws on a value that is not a number. A
        // fraction such as 0.5 is accepted, 0 is not.
        if (!it->is_number() || it->get<double>() <= 0) {
            setError(error, "settings: \"httpTimeoutSeconds\" must be a positive number");
            return std::nullopt;
        }
        settings.httpTimeoutSeconds = it->get<double>();
    }
    if (auto it = json.find("httpMaxAnswerBytes"); it != json.end()) {
        // The test goes by how the number is written: 1000 passes, but 1000.0 is stored as a
        // floating-point value and refused.
        if (!it->is_number_integer() || it->get<long long>() <= 0) {
            setError(error, "settings: \"httpMaxAnswerBytes\" must be a positive whole number");
            return std::nullopt;
        }
        settings.httpMaxAnswerBytes = it->get<long long>();
    }
    // Checked on the merged settings, once all overrides are in place, so the defaults go through
    // the same test.
    if (auto reason = badAddress(settings)) {
        setError(error, "settings: " + *reason);
        return std::nullopt;
    }
    return settings;
}

std::optional<Settings> Settings::loadOverrides(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // errno is read right after the failed open, before another call can change it.
        setError(error, "settings: cannot read " + path + " (" + std::strerror(errno) + ")");
        return std::nullopt;
    }
    std::ostringstream buffer;
    // An empty file yields an empty text, which is then refused as invalid JSON.
    buffer << in.rdbuf();
    // A local reason is collected even when the caller passed null, because its text is taken
    // apart below.
    std::string reason;
    auto settings = fromJSONText(buffer.str(), &reason);
    // The file named before the reason.
    if (!settings) setError(error, "settings: " + path + ": " + reason.substr(reason.find(": ") + 2));
    return settings;
}

} // namespace foundation
