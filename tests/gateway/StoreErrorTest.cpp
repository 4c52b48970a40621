/*
 * Checks what the simulator answers when its SQLite store refuses a write: a customer that
 * conflicts with stored data, a file that cannot grow, and an id that is already taken. The
 * helpers reach past HTTP into the running server's store, under the state's lock, to cap the
 * file's size and count pages or rows. The tests then compare what clients were told with what the
 * store holds. Those on a file start their own server from a FileStore's options, because they
 * need control over the file, the clock and the id seed.
 */
#include "GatewayTestSupport.h"

#include "gateway/server/Simulator.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <httplib.h>

#include <functional>
#include <set>

namespace gatewaytest {
namespace {

// A control call's HTTP status and JSON answer, whatever the status.
std::pair<int, Json> controlCall(const std::string& baseURL, const std::string& path, const Json& input) {
    httplib::Client client(baseURL);
    client.set_read_timeout(10);
    auto result = client.Post(path, input.dump(), "application/json");
    // Status 0 stands for no HTTP answer, which no real status can be confused with.
    if (!result) return {0, Json()};
    // The false turns parse exceptions off, so a body that is not JSON yields a discarded value
    // and the HTTP status still reaches the caller.
    return {result->status, Json::parse(result->body, nullptr, false)};
}

using StoreErrorTest = GatewayTest;

// A customer the store cannot take is refused with 409 and the reason, the store is left as it was,
// and the simulator goes on answering.
TEST_F(StoreErrorTest, TheControlApiRefusesACustomerTheStoreCannotTakeWith409) {
    // This customer holds the ID number that the first two cases collide with. The second differs
    // only in the case of its final x, so the store has to compare ID numbers without regard to
    // case, while the error text repeats the number as it was sent.
    seedCustomer("13800000001", {{"realName", {{"name", "王小明"}, {"idNumber", "11010519491231002X"}}}});
    struct Case {
        const char* what;
        Json customer;
        const char* reason; // a part of the error text
    } cases[] = {
        {"an ID number another customer holds",
         {{"phone", "13800000002"}, {"realName", {{"name", "李小华"}, {"idNumber", "11010519491231002X"}}}},
         "11010519491231002X"},
        {"the same ID number with a lower-case x",
         {{"phone", "13800000003"}, {"realName", {{"name", "李小华"}, {"idNumber", "11010519491231002x"}}}},
         "11010519491231002x"},
        {"an inviter who is no customer", {{"phone", "13800000004"}, {"inviter", "99999"}}, "99999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [status, answer] = controlCall(server->baseURL(), "/control/customers", c.customer);
        EXPECT_EQ(status, 409) << answer.dump();
        EXPECT_NE(answer.value("error", "").find(c.reason), std::string::npos) << answer.dump();
        // A lookup by phone over a new connection shows both that the server still answers and
        // that no part of the refused customer was stored.
        httplib::Client client(server->baseURL());
        auto found = client.Get("/control/customers?phone=" + c.customer["phone"].get<std::string>());
        ASSERT_TRUE(found) << "the simulator no longer answers";
        EXPECT_EQ(found->status, 404) << "nothing of the refused customer is kept";
    }
    // A customer without a conflict is still accepted after the refusals, so none of them left the
    // store unable to write.
    EXPECT_FALSE(seedCustomer("13800000005").empty());
}

// Writing one more page of the store file fails as a full disk does (SQLite's SQLITE_FULL); the page
// limit stands in for the disk.
void limitStorePages(gateway::GatewayServer& server, long long pages) {
    // SQLite keeps max_page_count per connection and not in the file, so the limit has to be set
    // on the simulator's own connection. The lock keeps requests on the server's threads from
    // using the state meanwhile.
    gateway::SimulatorState& state = server.simulator().state();
    std::lock_guard guard(state.lock);
    state.store->db().exec("PRAGMA max_page_count = " + std::to_string(pages));
}

// Returns the first column of the first row as a number, so the SQL should yield a single value.
// It takes the state's lock itself and must not be called with that lock held.
long long storeQuery(gateway::GatewayServer& server, const std::string& sql) {
    gateway::SimulatorState& state = server.simulator().state();
    std::lock_guard guard(state.lock);
    return state.store->db().execAndGet(sql).getInt64();
}

long long storePages(gateway::GatewayServer& server) {
    return storeQuery(server, "PRAGMA page_count");
}

long long storedFeedback(gateway::GatewayServer& server) {
    return storeQuery(server, "SELECT COUNT(*) FROM feedback");
}

// Sends registration codes from the registration page to new numbers until one is not sent; gives
// the page's status and text then. The clock moves on a minute every ten codes, within the bounds on
// codes sent.
std::pair<int, std::string> sendCodesUntilRefused(gateway::GatewayServer& server, AppClient& app) {
    for (int sent = 0; sent < 2000; ++sent) {
        // The clock moves before the tenth, twentieth and later tenth codes: numbers 0 to 8 go out
        // at the starting time, and the minute passes just before number 9.
        if (sent % 10 == 9) server.control("POST", "/control/clock", {{"advance", 60}});
        const auto page = app.postForm("/PelloranGateWay/register.jsp?c=",
                                       "action=code&phone=" + std::to_string(13700000000LL + sent));
        // A refusal is recognised by the missing confirmation text, not by the status, so the
        // caller can check status and text for itself.
        if (page.second.find("验证码已发送") == std::string::npos) return page;
    }
    // Reached when 2000 codes went out without a refusal. The 200 makes the caller's expectation
    // of 503 fail, with this text as the explanation.
    return {200, "every code was sent"};
}

// With the disk full, a writing action answers that the gateway is busy and a writing page says so too,
// every answered write is kept, reading goes on, and once there is room again writing does too.
TEST(StoreErrors, AFullDiskAnswersBusyUntilThereIsRoomAgain) {
    FileStore store("goldgw-full");
    store.options.clockAt = kStartTime;
    std::string error;
    auto server = gateway::GatewayServer::start(store.options, &error);
    ASSERT_TRUE(server) << error;
    server->control("POST", "/control/customers", {{"phone", "13800000001"}});
    AppClient app(server->baseURL(), foundation::Settings::defaults());
    ASSERT_TRUE(app.login("13800000001", "abc123").ok());
    // The limit comes after the customer and the login are stored, so the set-up cannot run into
    // it. Two pages above the present size leave room for some writes to succeed before one fails.
    limitStorePages(*server, storePages(*server) + 2);

    const std::string feedback(300, 'f');
    long long kept = 0;
    GatewayAnswer answer;
    // The bound keeps the loop finite if the limit has no effect: 2000 entries of 300 bytes are
    // 600,000 bytes, more than two pages even at SQLite's largest page size of 65,536. In that
    // case answer is still a success and the check for 9999 below fails.
    while (kept < 2000) {
        answer = app.post("customer/feedBack", {{"feedback", feedback}});
        if (!answer.ok()) break;
        ++kept;
    }
    ASSERT_TRUE(answer.verified) << "no answer: " << answer.httpStatus;
    EXPECT_EQ(answer.code, 9999);
    EXPECT_EQ(answer.message, "系统繁忙，请稍后再试");
    EXPECT_EQ(app.post("customer/feedBack", {{"feedback", feedback}}).code, 9999) << "still full";
    // Tables fill pages of their own, so a full feedback table does not mean that the very next
    // registration code fails. Codes are therefore sent until one is refused.
    const auto [pageStatus, page] = sendCodesUntilRefused(*server, app);
    EXPECT_EQ(pageStatus, 503) << page;
    EXPECT_NE(page.find("系统繁忙，请稍后再试"), std::string::npos) << page;
    EXPECT_TRUE(app.post("customer/getMainPageData").ok()) << "reading goes on";
    EXPECT_EQ(app.get("/health"), std::make_pair(200, std::string("ok")));

    limitStorePages(*server, 1'000'000);
    EXPECT_TRUE(app.post("customer/feedBack", {{"feedback", feedback}}).ok());
    // The rows must be exactly the acknowledged ones plus the one just written: with 40 kept, 41
    // are expected. A refused entry that had left a row would make the count too high.
    EXPECT_EQ(storedFeedback(*server), kept + 1);
    EXPECT_NE(app.postForm("/PelloranGateWay/register.jsp?c=", "action=code&phone=13600000001")
                  .second.find("验证码已发送"),
              std::string::npos);
}

// Ids drawn from a seeded sequence come out again when the simulator starts again on the same file
// with the same seed: an id the store already holds is drawn again, and both records stand.
TEST(StoreErrors, AnIdTheStoreHoldsIsDrawnAgain) {
    using Ids = std::set<std::string>;
    // One kind of record: make creates a single record in the current run, and ids reads back the
    // ids of that kind that the store holds by then.
    struct Case {
        const char* what;
        std::function<void(gateway::GatewayServer&, AppClient&)> make;
        std::function<Ids(gateway::GatewayServer&, AppClient&)> ids;
    };
    // Shared by the three cases, though the sale asks the most of it: a trade password to check,
    // gold to sell and a bank card.
    const Json seller{{"phone", "13800000001"},
                      {"realName", {{"name", "王小明"}, {"idNumber", "11010519491231002X"}}},
                      {"tradePassword", "147258"},
                      {"balances", {{"gold_active", "10"}}},
                      {"bankCard", {{"number", "6222021234567890123"}, {"bankName", "中国工商银行"}}}};
    // A record without an id contributes an empty string, which is erased before counting. Because
    // the result is a set, two records sharing an id count once.
    auto idsOf = [](const Json& records) {
        Ids ids;
        for (const Json& record : records)
            ids.insert(record.value("id", ""));
        return ids;
    };
    const Case cases[] = {
        {"an order",
         [](gateway::GatewayServer&, AppClient& app) {
             const GatewayAnswer placed = app.post("deal/regOrderNoBySn", {{"buyType", "1"},
                                                                           {"goldPrice", "958.6"},
                                                                           {"buyCastPriceType", "2"},
                                                                           {"buyPrice", "1"},
                                                                           {"couponId", ""},
                                                                           {"netMoney", "963.4"}});
             EXPECT_TRUE(placed.ok()) << placed.code << " " << placed.message;
         },
         [&](gateway::GatewayServer& server, AppClient&) {
             return idsOf(server.control("GET", "/control/orders?phone=13800000001")["orders"]);
         }},
        {"a sale",
         [](gateway::GatewayServer&, AppClient& app) {
             // The sale needs a trade password check from the same session first. A failing ASSERT
             // leaves only this lambda, so the checks after make still run.
             ASSERT_TRUE(
                 app.post("securitySettings/checkTradePassword", {{"tradePassword", md5("147258")}}).ok());
             // The amounts have to agree with one another: 1 g at 958.6 less the fee of 4.8 is
             // 953.8.
             const GatewayAnswer sold = app.post("deal/withdrawDeposit", {{"Goldprice", "958.6"},
                                                                          {"Gram", "1"},
                                                                          {"price", "953.8"},
                                                                          {"rateMoney", "4.8"},
                                                                          {"rate", "0.005"}});
             EXPECT_TRUE(sold.ok()) << sold.code << " " << sold.message;
         },
         [](gateway::GatewayServer&, AppClient& app) {
             Ids ids;
             const GatewayAnswer ledger =
                 app.post("customer/getMyActiveGoldList", {{"page", 1}, {"size", 10}});
             // The ledger can list other movements of the account too, so only entries of the
             // sale's type are collected.
             for (const Json& entry : ledger.body["list"])
                 if (entry.value("typeCode", "") == "HTM") ids.insert(entry.value("id", ""));
             return ids;
         }},
        {"a coupon",
         [](gateway::GatewayServer& server, AppClient&) {
             const Json issued = server.control("POST", "/control/coupons",
                                                {{"phone", "13800000001"},
                                                 {"name", "元券"},
                                                 {"couponType", "2"},
                                                 {"costType", "1"},
                                                 {"cost", "5"}});
             EXPECT_TRUE(issued.contains("id")) << issued.dump();
         },
         [&](gateway::GatewayServer& server, AppClient&) {
             return idsOf(server.control("GET", "/control/coupons?phone=13800000001")["coupons"]);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileStore store("goldgw-ids");
        // Both runs start with the same seed and the same clock, so the second draws the ids the
        // first one already stored. Without a fixed seed a collision would be left to chance and
        // the test would prove nothing.
        store.options.idSeed = 35;
        store.options.clockAt = kStartTime;
        Ids ids;
        // The server is destroyed at the end of each pass, so the second pass opens the file that
        // the first one left.
        for (int run = 0; run < 2; ++run) {
            std::string error;
            auto server = gateway::GatewayServer::start(store.options, &error);
            ASSERT_TRUE(server) << error;
            // The customer is stored in the file by the first run, and the second run logs in to
            // that same account.
            if (run == 0) server->control("POST", "/control/customers", seller);
            AppClient app(server->baseURL(), foundation::Settings::defaults());
            ASSERT_TRUE(app.login("13800000001", "abc123").ok());
            c.make(*server, app);
            ASSERT_EQ(app.get("/health").first, 200) << "the simulator no longer answers";
            // Overwritten on the second pass, when the store should hold the records of both runs.
            ids = c.ids(*server, app);
        }
        ids.erase("");
        // One id here would mean that the second record reused or replaced the first one's id, or
        // was never stored.
        EXPECT_EQ(ids.size(), 2u) << "both runs' records, each with an id of its own";
    }
}

} // namespace
} // namespace gatewaytest
