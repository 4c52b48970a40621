// The simulator routes on the path as it was sent: an escaped slash is never a separator, so that an
// intermediary that routes on the path as sent (a rule on "/control/" in front of goldgw) sees what the
// simulator does. "/control%2fprice" once reached the control API.
#include "GatewayTestSupport.h"
#include "RawConnection.h"

#include "platform/security/EnvelopeSignature.h"

#include <httplib.h>

#include <chrono>

namespace gatewaytest {
namespace {

using namespace std::chrono_literals;

class RoutedPathTest : public GatewayTest {
protected:
    // The answer to `method` of `target` sent as it is, with a body of `type` if any.
    std::string exchange(const std::string& method, const std::string& target, const std::string& body = "",
                         const std::string& type = "application/json") {
        RawConnection connection(server->port());
        EXPECT_TRUE(connection.send(method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                                    (body.empty() ? "" : "Content-Type: " + type + "\r\n") +
                                    "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body));
        return connection.receive(5s, holdsWholeAnswer);
    }
    // The form of a signed login of the base fixture's customer.
    std::string loginForm() {
        const Json body{{"username", "13800138000"}, {"password", md5("abc123")}};
        Json header = app->header();
        header["sign"] = security::requestSignature(header, body, settings.signingConstant);
        return httplib::detail::params_to_query_str(
            {{"data", Json{{"header", header}, {"body", body}}.dump()}});
    }
    std::string price() { return control("GET", "/control/price").value("price", ""); }
};

TEST_F(RoutedPathTest, AnEscapedSlashIsNeverASeparator) {
    seedCustomer("13800138000");
    const std::string form = "application/x-www-form-urlencoded";
    const struct {
        const char* method;
        const char* target;
        std::string body;
        std::string type;
        int status;
    } cases[] = {
        {"GET", "/control%2fprice", "", "", 404},
        {"GET", "/control%2Fprice", "", "", 404},
        {"GET", "/control%u002fprice", "", "", 404},
        {"POST", "/control%2fprice", R"({"price":"1234.5"})", "application/json", 404},
        {"POST", "/PelloranGateWay%2fcustomer%2flogin", loginForm(), form, 404},
        {"POST", "/PelloranGateWay/customer%2Flogin", loginForm(), form, 404},
        {"GET", "/img%2fnews1.png", "", "", 404},
        // What was kept: other escapes are decoded before routing; "..", NUL and backslashes route nowhere.
        {"GET", "/img/news%31.png", "", "", 200},
        {"GET", "/contro%6c/price", "", "", 200},
        {"GET", "/img/%2e%2e/img/news1.png", "", "", 404},
        {"GET", "/img/../img/news1.png", "", "", 404},
        {"GET", "/img%5cnews1.png", "", "", 404},
        {"GET", "/img/news1.png%00", "", "", 404},
        // The same with real slashes.
        {"GET", "/control/price", "", "", 200},
        {"POST", "/PelloranGateWay/customer/login", loginForm(), form, 200},
        {"GET", "/img/news1.png", "", "", 200},
    };
    for (const auto& c : cases) {
        const std::string answer = exchange(c.method, c.target, c.body, c.type);
        EXPECT_EQ(statusOf(answer), c.status) << c.method << " " << c.target << ": " << answer.substr(0, 200);
    }
    EXPECT_EQ(price(), "958.6") << "the price was set through an escaped slash";
    // The gateway's answer is a signed one; a path that names no action is logged as it was sent.
    const std::string login =
        exchange("POST", "/PelloranGateWay/customer/login", loginForm(), "application/x-www-form-urlencoded");
    EXPECT_TRUE(app->decode(statusOf(login), bodyOf(login)).ok()) << login.substr(0, 300);
    const Json logged =
        control("GET", "/control/requests?path=/PelloranGateWay%252fcustomer%252flogin")["requests"];
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].value("action", ""), "");
}

} // namespace
} // namespace gatewaytest
