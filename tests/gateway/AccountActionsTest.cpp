/*
 * Drives the account actions of a gateway server as the application does: SMS codes, registration,
 * password recovery, login, real-name checks and feedback. A client posts an action and the test
 * compares the answer's code, while control requests seed customers and show what the server
 * holds, such as the SMS code a customer would read on the phone. Time passes by advanceClock, so
 * limits of a minute or an hour are tested to the second without waiting. SMS codes have several
 * limits at once (by purpose, number, address and in total) that share the answer 1012, so the
 * tests choose numbers, addresses and purposes that leave just one limit in play. A second fixture
 * runs the same checks over a table of the actions and pages that take a code.
 */
#include "GatewayTestSupport.h"

#include <vector>

namespace gatewaytest {
namespace {

class AccountActionsTest : public GatewayTest {
protected:
    // Gives the code last sent to the number, or an empty string when the answer has none. A test
    // that needs an earlier code must read it before another is asked for.
    std::string lastSmsCode(const std::string& phone) {
        return control("GET", "/control/sms?phone=" + phone).value("code", "");
    }
};

TEST_F(AccountActionsTest, RegistersWithTheSmsCodeAndLogsInWithTheNewPassword) {
    ASSERT_TRUE(app->post("customer/sendCode", {{"phone", "13700000001"}, {"status", "0"}}).ok());
    const std::string code = lastSmsCode("13700000001");
    ASSERT_EQ(code.size(), 6u);

    // The wrong code is chosen against the real one: if the real code happens to be 000000, 111111
    // is sent instead, so this attempt can't succeed by chance.
    EXPECT_EQ(app->post("customer/register", {{"phone", "13700000001"},
                                              {"password", md5("pass1234")},
                                              {"code", code == "000000" ? "111111" : "000000"}})
                  .code,
              1013);
    // The same code still works after one wrong attempt, so a failed try doesn't use it up.
    ASSERT_TRUE(app->post("customer/register",
                          {{"phone", "13700000001"}, {"password", md5("pass1234")}, {"code", code}})
                    .ok());
    // The code is used up, and the number is now taken.
    EXPECT_EQ(app->post("customer/register",
                        {{"phone", "13700000001"}, {"password", md5("x1234567")}, {"code", code}})
                  .code,
              1011);

    GatewayAnswer login = app->login("13700000001", "pass1234");
    ASSERT_TRUE(login.ok()) << login.message;
    const Json customer = control("GET", "/control/customers?phone=13700000001");
    // The client sends the MD5 digest of the password, and that digest is what the customer's
    // record holds.
    EXPECT_EQ(customer["passwordDigest"], md5("pass1234"));
    EXPECT_EQ(customer["balances"]["gold_all"], "0");
    EXPECT_EQ(customer["realName"], nullptr);
    EXPECT_EQ(customer["tradePassword"]["set"], false);
}

TEST_F(AccountActionsTest, SendCodeChecksTheNumberAgainstThePurpose) {
    seedCustomer("13800000001");
    struct Case {
        Json body;
        int code;
    };
    // A malformed number gives 1010, a registered one 1011 for registration, an unknown one 1001
    // for either recovery, and an unknown purpose 1015. The last number is not registered, so its
    // request without a status counts as a registration and passes.
    const Case cases[] = {
        {{{"phone", "12345"}, {"status", "0"}}, 1010},
        {{{"phone", "13800000001"}, {"status", "0"}}, 1011}, // registration of a registered number
        {{{"phone", "13900000009"}, {"status", "2"}}, 1001}, // recovery of an unknown number
        {{{"phone", "13900000009"}, {"status", "1"}}, 1001},
        {{{"phone", "13800000001"}, {"status", "7"}}, 1015},
        {{{"phone", "13800000001"}, {"status", "2"}}, 200},
        {{{"phone", "13900000009"}}, 200}, // the older screen sends no purpose
    };
    for (const Case& c : cases)
        EXPECT_EQ(app->post("customer/sendCode", c.body).code, c.code) << c.body.dump();
}

TEST_F(AccountActionsTest, CodesAreLimitedInRateAndInTime) {
    // One code a minute for each purpose; the older screens' code (no status) is the registration code
    // of a new number and the recovery code of a registered one.
    seedCustomer("13800000001");
    seedCustomer("13800000002");
    struct Case {
        const char* phone;
        Json first;
        Json second; // 59 s later
        int code;
    };
    // A null stands for a request without a status. In the second row the number is new, so no
    // status and "0" are the same purpose and the second request is refused; in the third it is
    // registered, so no status equals "2". The fourth asks for "2" and then "1", two purposes, and
    // both are sent.
    const Case cases[] = {
        {"13700000002", "0", "0", 1012},
        {"13700000003", nullptr, "0", 1012},
        {"13800000001", "2", nullptr, 1012},
        {"13800000002", "2", "1", 200},
    };
    for (const Case& c : cases) {
        Json first{{"phone", c.phone}};
        if (!c.first.is_null()) first["status"] = c.first;
        ASSERT_TRUE(app->post("customer/sendCode", first).ok()) << first.dump();
    }
    // All the first codes are sent before the clock moves, so one step of 59 s serves all the
    // rows.
    advanceClock(59);
    for (const Case& c : cases) {
        Json second{{"phone", c.phone}};
        if (!c.second.is_null()) second["status"] = c.second;
        const GatewayAnswer answer = app->post("customer/sendCode", second);
        EXPECT_EQ(answer.code, c.code) << c.phone << " " << second.dump();
        if (c.code == 1012) {
            EXPECT_EQ(answer.message, "验证码发送过于频繁，请稍后再试");
        }
    }

    const Json request{{"phone", "13700000001"}, {"status", "0"}};
    ASSERT_TRUE(app->post("customer/sendCode", request).ok());
    advanceClock(59);
    EXPECT_EQ(app->post("customer/sendCode", request).code, 1012);
    // The request refused at 59 s doesn't restart the minute: one second later, 60 s after the
    // code that was sent, a new one goes out.
    advanceClock(1);
    ASSERT_TRUE(app->post("customer/sendCode", request).ok());
    const std::string code = lastSmsCode("13700000001");
    // The end of the validity is exclusive: at exactly 300 s the code is refused, with the same
    // 1013 as a wrong code.
    advanceClock(300); // valid for 300 seconds
    EXPECT_EQ(app->post("customer/register",
                        {{"phone", "13700000001"}, {"password", md5("abc123")}, {"code", code}})
                  .code,
              1013);
}

// A number no customer holds, one for each `index`.
std::string newNumber(int index) {
    // The sum needs a 64-bit type, as 13700000000 is beyond a 32-bit int. Index 20 gives
    // "13700000020".
    return std::to_string(13700000000LL + index);
}

GatewayAnswer askRegistrationCode(AppClient& client, const std::string& phone) {
    return client.post("customer/sendCode", {{"phone", phone}, {"status", "0"}});
}

// A number gets at most 10 codes within an hour of the simulated clock, whatever their purposes.
TEST_F(AccountActionsTest, ANumberGetsTenCodesAnHour) {
    seedCustomer("13800000001");
    auto ask = [&](const char* purpose) {
        return app->post("customer/sendCode", {{"phone", "13800000001"}, {"status", purpose}});
    };
    // Two purposes a minute for five minutes make the ten codes, sent at 0, 60, 120, 180 and 240
    // s. Using both purposes and stepping 60 s keeps the limit of one code a minute for each
    // purpose out of the way.
    for (int minute = 0; minute < 5; ++minute) {
        for (const char* purpose : {"1", "2"})
            ASSERT_TRUE(ask(purpose).ok()) << "minute " << minute << ", purpose " << purpose;
        advanceClock(60);
    }
    // It is now 300 s, and the last code of purpose "1" is 60 s old, so only the hourly limit can
    // refuse. The message tells it from the other limits, which answer 1012 too.
    GatewayAnswer refused = ask("1");
    EXPECT_EQ(refused.code, 1012);
    EXPECT_EQ(refused.message, "该手机号获取验证码次数过多，请一小时后再试");
    // The loop took 300 s, so this step brings the clock to 3599 s after the first two codes. One
    // second more takes those two out of the hour and leaves eight, so the next request passes.
    advanceClock(3599 - 300);
    EXPECT_EQ(ask("2").code, 1012) << "the first codes are 3599 s old";
    advanceClock(1);
    EXPECT_TRUE(ask("2").ok()) << "the first two codes are an hour old";
}

// An address has at most 20 codes sent within a minute of the simulated clock, by the action and the
// pages alike; another address is not held up by it.
TEST_F(AccountActionsTest, AnAddressHasTwentyCodesSentAMinute) {
    // Two clients of the same server with different loopback addresses, so that codes are counted
    // apart for each.
    AppClient busy(server->baseURL(), settings);
    busy.setSourceAddress("127.0.0.2");
    AppClient other(server->baseURL(), settings);
    other.setSourceAddress("127.0.0.3");
    // Each request has a number of its own, so neither the limit by purpose nor the one by number
    // can be what refuses the twenty-first.
    for (int index = 0; index < 20; ++index)
        ASSERT_TRUE(askRegistrationCode(busy, newNumber(index)).ok()) << index;
    GatewayAnswer refused = askRegistrationCode(busy, newNumber(20));
    EXPECT_EQ(refused.code, 1012);
    EXPECT_EQ(refused.message, "您的网络获取验证码过于频繁，请一分钟后再试");
    // The page answers with text, not a code, so the refusal is recognised by its message. The
    // number is new here too, which leaves the address as the reason.
    EXPECT_NE(busy.postForm("/PelloranGateWay/register.jsp?c=", "action=code&phone=" + newNumber(21))
                  .second.find("您的网络获取验证码过于频繁，请一分钟后再试"),
              std::string::npos);
    EXPECT_TRUE(askRegistrationCode(other, newNumber(22)).ok());
    // All twenty codes were sent before the clock moved: at 59 s they still fill the minute, at 60
    // s they have left it.
    advanceClock(59);
    EXPECT_EQ(askRegistrationCode(busy, newNumber(23)).code, 1012);
    advanceClock(1);
    EXPECT_TRUE(askRegistrationCode(busy, newNumber(24)).ok());
}

// At most 200 codes go out within a minute of the simulated clock, whoever asks.
TEST_F(AccountActionsTest, TwoHundredCodesGoOutAMinuteInAll) {
    // Ten addresses with twenty codes each reach the total of 200 without any address going over
    // its own limit. The numbers run from index 0 to 199 (source * 20 + index), so none is asked
    // for twice.
    for (int source = 0; source < 10; ++source) {
        AppClient client(server->baseURL(), settings);
        client.setSourceAddress("127.0.1." + std::to_string(source + 1));
        for (int index = 0; index < 20; ++index)
            ASSERT_TRUE(askRegistrationCode(client, newNumber(source * 20 + index)).ok())
                << source << " " << index;
    }
    // A new address and a new number have no codes of their own yet, so the refusal can only come
    // from the total.
    AppClient late(server->baseURL(), settings);
    late.setSourceAddress("127.0.2.1");
    GatewayAnswer refused = askRegistrationCode(late, newNumber(200));
    EXPECT_EQ(refused.code, 1012);
    EXPECT_EQ(refused.message, "短信发送繁忙，请稍后再试");
    advanceClock(60);
    EXPECT_TRUE(askRegistrationCode(late, newNumber(200)).ok());
}

// Every action and page that takes an SMS code, each with a number of its own: an action (its body
// without the code, and the status its screen sends) or a page (its form without the code and what it
// says on success).
class SmsCodeTest : public AccountActionsTest {
protected:
    // A row with an empty `page` is an action and uses `purpose`, `action` and `body`; otherwise
    // `page`, `form` and `success` are used and the first three are not read. The defaults let the
    // action rows leave out the page's members.
    struct Consumer {
        const char* name;
        std::string phone;
        const char* purpose; // the "status" sent; nullptr: none, as the older screens send
        std::string action;
        Json body;
        std::string page = {};
        std::string form = {};
        const char* success = nullptr;
    };

    void SetUp() override {
        // An override replaces the base set-up, so it has to be called here, and first, as the
        // seeding and the login below build on it.
        AccountActionsTest::SetUp();
        seedCustomer("13800000002");
        // Recovering the trade password sends a name and an ID number, so this customer is seeded
        // with the same ones, and with a trade password to replace.
        seedCustomer("13800000003", {{"realName", {{"name", "王小明"}, {"idNumber", "11010519491231002X"}}},
                                     {"tradePassword", "147258"}});
        seedCustomer("13800000005");
        // This customer pays for the red packet that the claim page hands out: 1 from a balance of
        // 10.
        seedCustomer("13800000009", {{"balances", {{"gold_active", "10"}}}});
        ASSERT_TRUE(app->login("13800000003", "abc123").ok());
        const std::string packetURL =
            control("POST", "/control/redPackets",
                    {{"from", "13800000009"}, {"type", "1"}, {"weight", "1"}, {"num", 1}})
                .value("url", "");
        // The control answer holds a whole address, while postForm takes a path, so the part
        // before the path is cut off. Without a "url" the string is empty and substr throws, which
        // fails the set-up rather than testing a wrong page.
        const std::string claimPath = packetURL.substr(packetURL.find("/PelloranGateWay"));
        const std::string registerPath = "/PelloranGateWay/register.jsp?c=" + app->userid();
        // The numbers to be registered are new ones and the others are seeded above. Each `form`
        // ends in "code=", so that the code is simply appended.
        consumers = {
            {"registration",
             "13700000001",
             "0",
             "customer/register",
             {{"phone", "13700000001"}, {"password", md5("pass1234")}}},
            {"password recovery",
             "13800000002",
             "2",
             "customer/forgetPwd",
             {{"phone", "13800000002"}, {"password", md5("new12345")}}},
            {"trade-password recovery",
             "13800000003",
             "1",
             "securitySettings/findTradePassword",
             {{"phone", "13800000003"},
              {"name", "王小明"},
              {"IDCard", "11010519491231002X"},
              {"tradePassword", md5("369258")}}},
            {"the older registration screen",
             "13700000006",
             nullptr,
             "customer/register",
             {{"phone", "13700000006"}, {"password", md5("pass1234")}}},
            {"the registration page",
             "13700000004",
             "",
             "",
             {},
             registerPath,
             "action=register&phone=13700000004&password=abc12345&code=",
             "注册成功"},
            {"the claim page",
             "13800000005",
             "",
             "",
             {},
             claimPath,
             "action=claim&phone=13800000005&code=",
             "领取成功"},
        };
    }

    // Asks for a code for `phone` as the consumer's screen or page does; true when one was sent.
    bool requestCode(const Consumer& consumer, const std::string& phone) {
        // A page has no answer code to compare, so a sent code is known by the text it shows.
        if (!consumer.page.empty())
            return app->postForm(consumer.page, "action=code&phone=" + phone).second.find("验证码已发送") !=
                   std::string::npos;
        Json body{{"phone", phone}};
        if (consumer.purpose) body["status"] = consumer.purpose;
        return app->post("customer/sendCode", body).ok();
    }
    // Tries the code for real: on success the number is registered, the password changed or the
    // packet claimed. A test should therefore expect one success for each consumer.
    bool accepts(const Consumer& consumer, const std::string& code) {
        if (!consumer.page.empty())
            return app->postForm(consumer.page, consumer.form + code).second.find(consumer.success) !=
                   std::string::npos;
        Json body = consumer.body;
        body["code"] = code;
        return app->post(consumer.action, body).ok();
    }

    std::vector<Consumer> consumers;
};

// Every action and page that takes an SMS code refuses the right code after five wrong ones, and the
// number stays refused for 15 simulated minutes, new codes included; then a new code is taken.
TEST_F(SmsCodeTest, EveryCodeIsProofAgainstGuessing) {
    for (const Consumer& consumer : consumers) {
        EXPECT_TRUE(requestCode(consumer, consumer.phone)) << consumer.name;
        const std::string code = lastSmsCode(consumer.phone);
        const std::string wrong = code == "000000" ? "111111" : "000000";
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(accepts(consumer, wrong)) << consumer.name;
        // The clock hasn't moved, so the code is still within its 300 s and only the wrong
        // attempts can explain the refusal.
        EXPECT_FALSE(accepts(consumer, code)) << consumer.name << ": the right code after five wrong ones";
        // A minute is enough for a new code to be sent, but not to be taken: sending and accepting
        // are judged separately.
        advanceClock(60);
        EXPECT_TRUE(requestCode(consumer, consumer.phone)) << consumer.name;
        EXPECT_FALSE(accepts(consumer, lastSmsCode(consumer.phone)))
            << consumer.name << ": a new code 60 s later";
        // Now 960 s have passed since the wrong attempts, more than the 900 s of refusal. The
        // codes from before are older than 300 s, so a third one is asked for.
        advanceClock(15 * 60);
        EXPECT_TRUE(requestCode(consumer, consumer.phone)) << consumer.name;
        EXPECT_TRUE(accepts(consumer, lastSmsCode(consumer.phone)))
            << consumer.name << ": a new code 16 minutes later";
    }
}

// Whatever anyone asks for the number meanwhile, by any action or page, a customer's code is taken: a
// new code voids only the codes of its own purpose, and within 60 s none of that purpose is sent.
TEST_F(SmsCodeTest, ACodeIsVoidedOnlyByANewCodeOfItsOwnPurpose) {
    for (const Consumer& consumer : consumers) {
        ASSERT_TRUE(requestCode(consumer, consumer.phone)) << consumer.name;
        // Read before the others ask, since afterwards the last code for this number may be one of
        // theirs.
        const std::string code = lastSmsCode(consumer.phone);
        // At 59 s the code is still valid, and a second one of its own purpose is still held back
        // by the limit of one a minute.
        advanceClock(59);
        // The results are ignored on purpose: some of these requests are refused, such as a
        // registration code for a registered number. What counts is that none of them harms the
        // code already sent.
        for (const Consumer& other : consumers)
            requestCode(other, consumer.phone);
        EXPECT_TRUE(accepts(consumer, code)) << consumer.name;
    }
}

// A code is void after five wrong attempts even when a right code of another purpose came between them
// (which starts the number's count afresh).
TEST_F(AccountActionsTest, ACodeIsVoidAfterFiveWrongAttempts) {
    seedCustomer("13800000003", {{"realName", {{"name", "王小明"}, {"idNumber", "11010519491231002X"}}},
                                 {"tradePassword", "147258"}});
    ASSERT_TRUE(app->login("13800000003", "abc123").ok());
    auto recover = [&](const std::string& code) {
        return app->post("customer/forgetPwd",
                         {{"phone", "13800000003"}, {"password", md5("new12345")}, {"code", code}});
    };
    ASSERT_TRUE(app->post("customer/sendCode", {{"phone", "13800000003"}, {"status", "2"}}).ok());
    const std::string code = lastSmsCode("13800000003");
    const std::string wrong = code == "000000" ? "111111" : "000000";
    // Four wrong attempts, one short of the limit both for this code and for the number.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(recover(wrong).code, 1013);
    // A right code of purpose "1" clears the number's count but not that of the recovery code,
    // which stays at four.
    ASSERT_TRUE(app->post("customer/sendCode", {{"phone", "13800000003"}, {"status", "1"}}).ok());
    ASSERT_TRUE(app->post("securitySettings/findTradePassword", {{"phone", "13800000003"},
                                                                 {"code", lastSmsCode("13800000003")},
                                                                 {"name", "王小明"},
                                                                 {"IDCard", "11010519491231002X"},
                                                                 {"tradePassword", md5("369258")}})
                    .ok());
    // The fifth wrong attempt for the code, but only the first for the number since its count was
    // cleared. The right code is then refused because of the code's own count.
    EXPECT_EQ(recover(wrong).code, 1013);
    const GatewayAnswer refused = recover(code);
    EXPECT_EQ(refused.code, 1013);
    EXPECT_EQ(refused.message, "验证码错误或已失效");
    EXPECT_TRUE(app->login("13800000003", "abc123").ok()) << "the password stayed";

    // The minute lets a second recovery code be sent. That it is taken at once shows that the
    // number itself was not locked.
    advanceClock(60);
    ASSERT_TRUE(app->post("customer/sendCode", {{"phone", "13800000003"}, {"status", "2"}}).ok());
    EXPECT_TRUE(recover(lastSmsCode("13800000003")).ok());
    EXPECT_TRUE(app->login("13800000003", "new12345").ok());
}

TEST_F(AccountActionsTest, RecoveryReplacesThePasswordAndEndsOpenSessions) {
    seedCustomer("13800000001");
    ASSERT_TRUE(app->login("13800000001", "abc123").ok());
    // A client without a login does the recovery, while `app` keeps the session that the recovery
    // has to end.
    AppClient recovering(server->baseURL(), settings);
    ASSERT_TRUE(recovering.post("customer/sendCode", {{"phone", "13800000001"}, {"status", "2"}}).ok());
    const std::string code = lastSmsCode("13800000001");
    // The password must come as a digest, so plain text gives 1014. This refusal leaves the code
    // unused: the next request succeeds with the same one.
    EXPECT_EQ(
        recovering
            .post("customer/forgetPwd", {{"phone", "13800000001"}, {"password", "plain"}, {"code", code}})
            .code,
        1014);
    ASSERT_TRUE(recovering
                    .post("customer/forgetPwd",
                          {{"phone", "13800000001"}, {"password", md5("new12345")}, {"code", code}})
                    .ok());
    // The session opened before the recovery is no longer accepted, though its client did nothing
    // to end it.
    EXPECT_EQ(app->post("customer/getMainPageData").code, 306);
    EXPECT_EQ(recovering.login("13800000001", "abc123").code, 1002);
    EXPECT_TRUE(recovering.login("13800000001", "new12345").ok());
}

TEST_F(AccountActionsTest, RealNameIsCheckedOnceAndOnlyOnePerIdNumber) {
    seedCustomer("13800000002", {{"realName", {{"name", "李四"}, {"idNumber", "11010519491231002X"}}}});
    seedCustomer("13800000001");
    ASSERT_TRUE(app->login("13800000001", "abc123").ok());
    struct Case {
        const char* name;
        const char* id;
        int code;
    };
    // The rows run in order for one customer, so the accepted one has to come after the refusals
    // and before the 1022. The first row also shows the order of the checks: its ID number is
    // wrong as well (the valid one ends in X, not 1), yet the blank name is what gets reported.
    const Case cases[] = {
        {"  ", "110105194912310021", 1020},
        {"王五", "110105194912310022", 1021}, // wrong check digit
        // A legal name: 2 to 30 Chinese characters, letters or "·".
        {"😀😀", "440524188001010014", 1024},
        {"王", "440524188001010014", 1024},
        {"王 五", "440524188001010014", 1024},
        {"王五1", "440524188001010014", 1024},
        {"阿依古丽·买买提阿依古丽·买买提阿依古丽·买买提阿依古丽·买买", "440524188001010014", 1024}, // 31
        {"王五", "11010519491231002", 1021},  // 17 digits
        {"王五", "11010519491231002x", 1023}, // taken by 13800000002 (any case of x)
        {"王五", "440524188001010014", 200},
        {"王五", "440524188001010014", 1022}, // already verified
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app->post("customer/regRealName", {{"cardname", c.name}, {"cardid", c.id}}).code, c.code)
            << c.id;
    }
    GatewayAnswer login = app->login("13800000001", "abc123");
    // The login answer carries the verified name and number in full, which shows that the accepted
    // row was stored.
    EXPECT_EQ(login.body["cardname"], "王五");
    EXPECT_EQ(login.body["cardid"], "440524188001010014");
}

TEST_F(AccountActionsTest, LegalNamesOfEveryAllowedKindPassTheNameCheck) {
    // The names cover both ends of the range: two characters, and 30 (three times the 8 of the
    // full name, then 6 more). The name starting with 𠀋 has a character that takes four bytes in
    // UTF-8 and two units in UTF-16, but it must count as one Chinese character.
    seedCustomer("13800000001");
    ASSERT_TRUE(app->login("13800000001", "abc123").ok());
    // The ID number is checked after the name: a refusal of the number shows that the name passed.
    for (const char* name : {"王五", "阿依古丽·买买提", "Anna", "𠀋王",
                             "阿依古丽·买买提阿依古丽·买买提阿依古丽·买买提阿依古丽·买"}) {
        GatewayAnswer answer =
            app->post("customer/regRealName", {{"cardname", name}, {"cardid", "110105194912310022"}});
        // A refused number leaves the customer unverified, so the next name can be tried in the
        // same session.
        EXPECT_EQ(answer.code, 1021) << name << ": " << answer.message;
    }
    // Here the ID number is valid, so the refusal can only be about the name.
    GatewayAnswer emoji =
        app->post("customer/regRealName", {{"cardname", "😀😀"}, {"cardid", "440524188001010014"}});
    EXPECT_EQ(emoji.message, "姓名应为2至30个汉字、字母或“·”");
}

TEST_F(AccountActionsTest, FiveWrongPasswordsLockTheNumberForFifteenSimulatedMinutes) {
    seedCustomer("13800000001");
    for (int attempt = 1; attempt <= 4; ++attempt)
        EXPECT_EQ(app->login("13800000001", "wrong1").code, 1002) << attempt;
    ASSERT_TRUE(app->login("13800000001", "abc123").ok()); // a success clears the count
    // If the success above had not cleared the count, the first of these would already be the
    // fifth failure and answer 1003.
    for (int attempt = 1; attempt <= 4; ++attempt)
        EXPECT_EQ(app->login("13800000001", "wrong1").code, 1002) << attempt;
    // The fifth failure itself reports the lock, not just the attempts after it.
    GatewayAnswer fifth = app->login("13800000001", "wrong1");
    EXPECT_EQ(fifth.code, 1003);
    EXPECT_EQ(fifth.message, "密码错误次数过多，请15分钟后再试");
    EXPECT_EQ(app->login("13800000001", "abc123").code, 1003); // even the right password waits
    // This number was never seeded, so 1001 (unknown number) is its ordinary answer; a lock would
    // show as 1003.
    EXPECT_EQ(app->login("13800000002", "abc123").code, 1001); // other numbers are not concerned
    // The lock lasts exactly 900 s from the fifth failure: it holds at 899 s and is gone at 900.
    // The attempts made while it holds don't prolong it.
    advanceClock(15 * 60 - 1);
    EXPECT_EQ(app->login("13800000001", "abc123").code, 1003);
    advanceClock(1);
    EXPECT_EQ(app->login("13800000001", "wrong1").code, 1002); // the count starts again
    EXPECT_TRUE(app->login("13800000001", "abc123").ok());
}

TEST_F(AccountActionsTest, ChangesTheLoginPasswordOnlyWithTheOldOne) {
    seedCustomer("13800000001");
    ASSERT_TRUE(app->login("13800000001", "abc123").ok());
    // The session alone is not enough: a wrong old password gives 1002, as at login, and changes
    // nothing, so the right one still works next.
    EXPECT_EQ(
        app->post("person/modifyPwd", {{"oldPassword", md5("wrong1")}, {"newPassword", md5("new12345")}})
            .code,
        1002);
    ASSERT_TRUE(
        app->post("person/modifyPwd", {{"oldPassword", md5("abc123")}, {"newPassword", md5("new12345")}})
            .ok());
    // Unlike a recovery, which ends open sessions, a change made with the old password keeps this
    // one.
    EXPECT_TRUE(app->post("customer/getMainPageData").ok()); // the session goes on
    EXPECT_TRUE(app->login("13800000001", "new12345").ok());
}

TEST_F(AccountActionsTest, FeedbackIsStoredUpToThreeHundredUnits) {
    seedCustomer("13800000001");
    ASSERT_TRUE(app->login("13800000001", "abc123").ok());
    // Each 金 takes three bytes in UTF-8, so the longest text is 900 bytes: the limit of 300 counts
    // characters, not bytes. One letter more makes 301 and gives 1041.
    std::string longest;
    for (int i = 0; i < 300; ++i)
        longest += "金";
    EXPECT_TRUE(app->post("customer/feedBack", {{"feedback", longest}}).ok());
    EXPECT_EQ(app->post("customer/feedBack", {{"feedback", longest + "a"}}).code, 1041);
    // Spaces and line breaks alone count as no feedback, and so does U+3000, the full-width space
    // of Chinese text, which a check for ASCII blanks would let through.
    EXPECT_EQ(app->post("customer/feedBack", {{"feedback", " \n\u3000"}}).code, 1040);
}

} // namespace
} // namespace gatewaytest
