/*
 * Gives the gateway tests a running server and two ways to talk to it over HTTP: signed
 * application requests through AppClient, and set-up calls to /control through GatewayTest. A
 * request goes down from post through postWithHeader, postEnvelope and postData, and its answer
 * comes back through decode, so a test can enter at the layer it wants to alter. A successful
 * login stores the userid, token and phone that header puts into later envelopes. SetUp must have
 * started the server before control, the seeding helpers or app are used.
 */
#include "GatewayTestSupport.h"

#include "platform/security/EnvelopeSignature.h"
#include "platform/security/MD5.h"

#include <httplib.h>

#include <fstream>
#include <unistd.h>

namespace gatewaytest {

namespace {

// Callers make a new client for each request, so no connection is carried over between them. The
// timeouts, in seconds, make a silent server fail a test instead of hanging it.
httplib::Client clientFor(const std::string& baseURL, const std::string& sourceAddress = {}) {
    httplib::Client client(baseURL);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    if (!sourceAddress.empty())
        client.set_interface(sourceAddress); // an address where no interface has the name
    return client;
}

} // namespace

std::string md5(const std::string& text) {
    return security::md5Hex(text);
}

long long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    // statm counts in pages, total size first and resident size second; the first is read only to
    // reach the second. With pages of 4,096 bytes, 1,000 resident pages give 4,096,000. An
    // unreadable file gives 0.
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

AppClient::AppClient(std::string baseURL, foundation::Settings settings)
    : m_baseURL(std::move(baseURL)), m_settings(std::move(settings)) {}

Json AppClient::header() const {
    // device_id repeats the userid. There is no sign member here; postWithHeader adds it.
    return Json{{"pda_model", "iPhone7,2"}, {"sys_version", "9.3.2"}, {"app_version", "1.0.0"},
                {"userid", m_userid},       {"token", m_token},       {"device_id", m_userid},
                {"phone", m_phone},         {"pda_type", "ios"}};
}

GatewayAnswer AppClient::decode(int status, const std::string& raw) const {
    GatewayAnswer answer;
    answer.httpStatus = status;
    answer.raw = raw;
    // Yields the JSON text only if the signature holds. Otherwise the answer returns with verified
    // unset, but with the status and raw text already filled in for the test to inspect.
    std::optional<std::string> json =
        security::verifyAnswer(raw, m_settings.signingConstant, m_settings.answerSeparator);
    if (!json) return answer;
    answer.verified = true;
    answer.json = Json::parse(*json);
    answer.code = answer.json["header"]["respCode"];
    answer.message = answer.json["header"].value("respMsg", "");
    answer.body = answer.json["body"];
    return answer;
}

GatewayAnswer AppClient::postWithHeader(const std::string& action, Json header, const Json& body, bool sign,
                                        const std::string& segment) {
    // The signature is computed before sign is stored, so it does not cover itself. With sign
    // false the header goes out as given, which lets a test send a missing or a made-up signature.
    // The header is a copy, so the caller's stays unchanged.
    if (sign) header["sign"] = security::requestSignature(header, body, m_settings.signingConstant);
    return postEnvelope(action, Json{{"header", header}, {"body", body}}, segment);
}

GatewayAnswer AppClient::postEnvelope(const std::string& action, const Json& envelope,
                                      const std::string& segment) {
    return postData(action, envelope.dump(), segment);
}

// Sends data as the single form field "data"; it need not be JSON. A segment must bring its own
// leading slash: an empty one with customer/login gives /PelloranGateWay/customer/login.
GatewayAnswer AppClient::postData(const std::string& action, const std::string& data,
                                  const std::string& segment) {
    httplib::Client client = clientFor(m_baseURL, m_sourceAddress);
    httplib::Params form{{"data", data}};
    auto result = client.Post("/PelloranGateWay" + segment + "/" + action, form);
    // With no HTTP response there is nothing to decode, and the default answer stands for the
    // failure.
    if (!result) return GatewayAnswer{};
    return decode(result->status, result->body);
}

GatewayAnswer AppClient::post(const std::string& action, const Json& body, const std::string& segment) {
    return postWithHeader(action, header(), body, true, segment);
}

GatewayAnswer AppClient::login(const std::string& phone, const std::string& password) {
    GatewayAnswer answer = post("customer/login", {{"username", phone}, {"password", md5(password)}});
    // A refused login leaves the earlier session in place, so later requests still carry the old
    // userid and token.
    if (answer.ok()) {
        m_userid = answer.body.value("userid", "");
        m_token = answer.body.value("token", "");
        m_phone = answer.body.value("phone", "");
    }
    return answer;
}

std::pair<int, std::string> AppClient::get(const std::string& path) {
    httplib::Client client = clientFor(m_baseURL, m_sourceAddress);
    auto result = client.Get(path);
    // Status 0 cannot come from a server, so it marks a failed exchange.
    if (!result) return {0, ""};
    return {result->status, result->body};
}

// The body is sent as it stands, so the caller must escape it, as in iPhone7%2C2 for a comma.
std::pair<int, std::string> AppClient::postForm(const std::string& path, const std::string& body) {
    httplib::Client client = clientFor(m_baseURL, m_sourceAddress);
    auto result = client.Post(path, body, "application/x-www-form-urlencoded");
    if (!result) return {0, ""};
    return {result->status, result->body};
}

// The process id keeps test programs running at the same time apart: name "store" in process 4242
// gives store-4242. Two stores of one name within a process would share the folder, and the first
// destroyed would delete it.
FileStore::FileStore(const std::string& name)
    : folder(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder);
    options.dbPath = (folder / "store.db").string();
}

FileStore::~FileStore() {
    std::filesystem::remove_all(folder);
}

void GatewayTest::SetUp() {
    gateway::GatewayOptions options;
    options.settings = settings;
    options.threads = 8;
    std::string error;
    server = gateway::GatewayServer::start(options, &error);
    // A failure here ends SetUp, and GoogleTest then skips the test body but still runs TearDown,
    // where resetting empty pointers does nothing.
    ASSERT_TRUE(server) << error;
    // The clock is set first, so that the fixture is loaded with the time already at kStartTime.
    control("POST", "/control/clock", {{"now", kStartTime}});
    control("POST", "/control/reset", {{"fixture", "base"}});
    app = std::make_unique<AppClient>(server->baseURL(), settings);
}

void GatewayTest::TearDown() {
    app.reset();
    server.reset();
}

// A method other than GET or DELETE is posted, and input is used only then. Any status but 200
// fails the test, so refusals have to be checked with another client.
Json GatewayTest::control(const std::string& method, const std::string& path, const Json& input) {
    httplib::Client client = clientFor(server->baseURL());
    httplib::Result result = method == "GET"      ? client.Get(path)
                             : method == "DELETE" ? client.Delete(path)
                                                  : client.Post(path, input.dump(), "application/json");
    EXPECT_TRUE(result) << method << " " << path;
    if (!result) return Json::object();
    EXPECT_EQ(result->status, 200) << method << " " << path << ": " << result->body;
    // Text that is not JSON gives a discarded value here instead of an exception.
    return Json::parse(result->body, nullptr, false);
}

std::string GatewayTest::seedCustomer(const std::string& phone, const Json& extra) {
    Json customer = extra;
    customer["phone"] = phone;
    // The default applies only if the caller gave neither form of password.
    if (!customer.contains("password") && !customer.contains("passwordDigest"))
        customer["password"] = "abc123";
    return control("POST", "/control/customers", customer).value("userid", "");
}

std::string GatewayTest::seedTrader(const std::string& phone, const Json& extra) {
    Json trader{{"tradePassword", "147258"},
                {"balances", {{"gold_active", "500"}}},
                {"bankCard", {{"number", "6222021234567890123"}, {"bankName", "中国工商银行"}}}};
    // update replaces whole top-level members: an extra with its own balances drops the 500 of
    // gold_active unless it repeats it. Overriding password or tradePassword would break the fixed
    // login and check below.
    trader.update(extra);
    seedCustomer(phone, trader);
    // Leaves app logged in as this trader, which the next two calls need. The result is the id of
    // the new address, not the userid that seedCustomer returns.
    EXPECT_TRUE(app->login(phone, "abc123").ok()) << phone;
    EXPECT_TRUE(checkTradePassword().ok()) << phone;
    return app
        ->post("person/addAddress", {{"name", "王小明"},
                                     {"phone", phone},
                                     {"address", "北京朝阳区建国路88号"},
                                     {"idnumber", "11010519491231002X"},
                                     {"postCode", "100022"}})
        .body.value("id", "");
}

GatewayAnswer GatewayTest::checkTradePassword() {
    return app->post("securitySettings/checkTradePassword", {{"tradePassword", md5("147258")}});
}

// Moves the simulator's clock forward from its present time, so a test can pass an expiry without
// waiting.
void GatewayTest::advanceClock(double seconds) {
    control("POST", "/control/clock", {{"advance", seconds}});
}

} // namespace gatewaytest
