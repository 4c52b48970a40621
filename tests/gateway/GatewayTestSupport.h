#pragma once

#include "gateway/server/GatewayServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace gatewaytest {

using Json = nlohmann::json;

// 2024-05-01 10:00 in Beijing, where the simulated clock stands at the start of every test.
constexpr double kStartTime = 1714528800;

// One answer of the gateway as the application would see it.
struct GatewayAnswer {
    int httpStatus = 0;         // 0 when the transfer failed
    std::string raw;            // the bytes of the answer
    bool verified = false;      // the signature checked out with the application's own code
    Json json;                  // the answer object, when verified
    Json code;                  // header "respCode"
    std::string message;        // header "respMsg"
    Json body = Json::object(); // "body"

    bool ok() const { return verified && code == 200; }
};

// A loopback client that signs requests as the application does and keeps a session header.
class AppClient {
public:
    AppClient(std::string baseURL, foundation::Settings settings);

    // Posts a signed request to base + segment + "/" + action.
    GatewayAnswer post(const std::string& action, const Json& body = Json::object(),
                       const std::string& segment = "");
    // Posts with the header given as it is (signed unless `sign` is false).
    GatewayAnswer postWithHeader(const std::string& action, Json header, const Json& body, bool sign = true,
                                 const std::string& segment = "");
    // Posts `envelope` as the form field "data", whatever it holds.
    GatewayAnswer postEnvelope(const std::string& action, const Json& envelope,
                               const std::string& segment = "");
    // Posts `data` as the form field "data", as it is (a JSON text no JSON value can hold, say).
    GatewayAnswer postData(const std::string& action, const std::string& data,
                           const std::string& segment = "");
    // Logs in and keeps userid, token, device id and phone for the following requests.
    GatewayAnswer login(const std::string& phone, const std::string& password);

    // Connects from this local address ("127.0.0.2": any of 127.0.0.0/8 reaches the loopback server),
    // as another client would.
    void setSourceAddress(std::string address) { m_sourceAddress = std::move(address); }

    Json header() const;
    void setToken(const std::string& token) { m_token = token; }
    std::string token() const { return m_token; }
    std::string userid() const { return m_userid; }

    // Plain GET or form POST of any path of the server (no signing).
    std::pair<int, std::string> get(const std::string& path);
    std::pair<int, std::string> postForm(const std::string& path, const std::string& body);

    GatewayAnswer decode(int status, const std::string& raw) const;

private:
    std::string m_baseURL;
    foundation::Settings m_settings;
    std::string m_userid, m_token, m_phone;
    std::string m_sourceAddress;
};

// The simulator in-process on an ephemeral port with an in-memory store, the base fixture loaded and
// the clock stopped at kStartTime.
class GatewayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A control API call over HTTP; fails the test on an error status.
    Json control(const std::string& method, const std::string& path, const Json& input = Json::object());
    // Seeds a customer with the password "abc123" (and whatever `extra` adds) and gives the user id.
    std::string seedCustomer(const std::string& phone, const Json& extra = Json::object());
    // Seeds a customer who can trade: the trade password "147258", a bank card, 500 g of current gold,
    // and whatever `extra` adds or replaces; logs in as them with the trade password checked, and gives
    // the id of a delivery address of theirs.
    std::string seedTrader(const std::string& phone, const Json& extra = Json::object());
    // Checks the trade password "147258" for the customer logged in, as a purchase or a sale needs.
    GatewayAnswer checkTradePassword();
    void advanceClock(double seconds);

    foundation::Settings settings = foundation::Settings::defaults();
    std::unique_ptr<gateway::GatewayServer> server;
    std::unique_ptr<AppClient> app;
};

// Options for a simulator on a store file in a folder of its own, which goes with the object.
struct FileStore {
    explicit FileStore(const std::string& name);
    ~FileStore();

    std::filesystem::path folder;
    gateway::GatewayOptions options;
};

std::string md5(const std::string& text);

// The resident memory of this process (and of a server it holds), in bytes.
long long residentBytes();

} // namespace gatewaytest
