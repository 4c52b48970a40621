/*
 * Tests the splitting of gold into shares directly, and then the whole life of a red packet
 * through a running gateway. A sender with 10 g sends packets through the app client, phones claim
 * shares through the control interface or the web page, and logged-in friends open them. Each step
 * is checked by reading the balances back: sending moves grams from active to frozen gold, opening
 * moves them on to the friend, and expiry gives the rest back. Offers and invitation rewards are
 * tested with the same customers.
 */
#include "tests/gateway/GatewayTestSupport.h"

#include "gateway/support/RedPacketSplit.h"

#include <algorithm>

namespace gatewaytest {

namespace {

using decimal::Decimal;

constexpr const char* kSender = "13900000001";
constexpr const char* kFriend = "13900000002";
constexpr const char* kOther = "13900000003";

// `app` holds the sender's session throughout, while the control interface acts for other phones
// without a login.
class RedPacketActionsTest : public GatewayTest {
protected:
    // The base fixture comes first, because seeding and login need what it sets up. Only the
    // sender is given a trade password, a real name and 10 g here, and the tests' sums start from
    // that 10.
    void SetUp() override {
        GatewayTest::SetUp();
        seedCustomer(kSender, {{"tradePassword", "147258"},
                               {"realName", {{"name", "王小明"}, {"idNumber", "11010519491231002X"}}},
                               {"balances", {{"gold_active", "10"}}}});
        seedCustomer(kFriend);
        seedCustomer(kOther);
        ASSERT_TRUE(app->login(kSender, "abc123").ok());
    }

    // Checks the trade password before every send, so that a refusal comes from the packet's own
    // values and not from a missing check. Weight and number stay texts, which lets malformed ones
    // reach the gateway as they are.
    GatewayAnswer send(const std::string& type, const std::string& weight, const std::string& num) {
        EXPECT_TRUE(
            app->post("securitySettings/checkTradePassword", {{"tradePassword", md5("147258")}}).ok());
        return app->post("redEnvelope/sendRedEnvelope", {{"userId", app->userid()},
                                                         {"redEnvelopeType", type},
                                                         {"redEnvelopeWeight", weight},
                                                         {"redEnvelopeNum", num},
                                                         {"remarks", ""},
                                                         {"userPhone", kSender}});
    }
    // Balances come back as decimal texts, so the tests can compare grams exactly, without
    // floating-point error.
    Json balances(const std::string& phone) {
        return control("GET", std::string("/control/customers?phone=") + phone)["balances"];
    }
    // Claims for any phone without a session and gives the whole answer; the tests read its
    // "outcome" text.
    Json claim(const std::string& packetId, const std::string& phone) {
        return control("POST", "/control/redPackets/claims", {{"packetId", packetId}, {"phone", phone}});
    }
    // The friend's client, logged in.
    std::unique_ptr<AppClient> friendClient(const std::string& phone) {
        // A client of its own keeps the friend's session apart from the sender's in `app`, so both
        // can act in turn.
        auto client = std::make_unique<AppClient>(server->baseURL(), settings);
        EXPECT_TRUE(client->login(phone, "abc123").ok());
        return client;
    }
};

// Lucky shares: for many seeds, totals and counts, every share is at least 0.001 g with three decimals
// and the shares add up exactly to the total.
TEST(RedPacketSplitTest, LuckySharesAddUpExactlyAndRespectTheLeast) {
    const Decimal least = Decimal::parse("0.001");
    for (const char* total : {"0.1", "1", "5.555", "999.999", "0.005"}) {
        for (int count : {1, 2, 5, 37, 100}) {
            // A total too small to give each share the least is left out: 0.005 g among 37 would
            // need 0.037 g. The edge itself stays in: 0.1 g among 100 leaves exactly 0.001 g for
            // each.
            if (Decimal::parse(total) < least * Decimal::fromInteger(count)) continue;
            for (std::uint64_t seed = 1; seed <= 40; ++seed) {
                std::vector<Decimal> shares = gateway::splitAtRandom(Decimal::parse(total), count, seed);
                ASSERT_EQ(shares.size(), static_cast<size_t>(count));
                Decimal sum;
                for (const Decimal& share : shares) {
                    EXPECT_GE(share, least) << total << " " << count << " " << seed;
                    // Rounding down to three decimals changes nothing only if the share has no
                    // further decimals.
                    EXPECT_EQ(share.rounded(3, decimal::RoundingMode::Down), share);
                    sum = sum + share;
                }
                // The comparison is between decimals, so a remainder lost or added by rounding in
                // the split would show.
                EXPECT_EQ(sum, Decimal::parse(total)) << total << " " << count << " " << seed;
            }
        }
    }
    EXPECT_EQ(gateway::splitAtRandom(Decimal::parse("1"), 5, 7)[0],
              gateway::splitAtRandom(Decimal::parse("1"), 5, 7)[0])
        << "the same seed gives the same shares";
}

TEST(RedPacketSplitTest, WeightTextsAndEqualShares) {
    struct Case {
        const char* text;
        const char* value; // "" when refused
    };
    // A dot may end or begin the number, but not stand alone. Leading zeros are dropped from the
    // value, and a fourth decimal is refused rather than rounded. Signs, blanks and exponents are
    // refused as well.
    for (const Case& c :
         {Case{"5", "5"}, Case{"5.", "5"}, Case{"007", "7"}, Case{"1.234", "1.234"}, Case{"1.2345", ""},
          Case{"-1", ""}, Case{" 5", ""}, Case{"1e-3", ""}, Case{".5", "0.5"}, Case{".", ""}, Case{"", ""},
          Case{"NaN", ""}, Case{"1.2.3", ""}}) {
        auto parsed = gateway::parseGrams(c.text);
        EXPECT_EQ(parsed ? parsed->toString() : "", c.value) << c.text;
    }
    // A third of a gram has no exact form in three decimals, so no split is given; 4.5 g among
    // three gives 1.5 g each.
    EXPECT_FALSE(gateway::splitEqually(Decimal::parse("1"), 3)) << "1 g does not divide into three";
    auto equal = gateway::splitEqually(Decimal::parse("4.5"), 3);
    ASSERT_TRUE(equal);
    EXPECT_EQ((*equal)[2].toString(), "1.5");
}

TEST_F(RedPacketActionsTest, SendingFreezesTheTotalAndRefusesWhatDoesNotAddUp) {
    struct Refusal {
        const char* type;
        const char* weight;
        const char* num;
    };
    // Type 1 is the equal split and type 2 the lucky one. In turn: 1 g does not divide by 3; four
    // decimals; 0.099 g is less than 100 shares of 0.001 g; 10.001 g is more than the 10 g held;
    // 101 shares are too many although 1 g would cover them; no shares; an unknown type; a
    // negative weight; an exponent.
    for (const Refusal& r :
         {Refusal{"1", "1", "3"}, Refusal{"1", "1.2345", "1"}, Refusal{"2", "0.099", "100"},
          Refusal{"2", "10.001", "2"}, Refusal{"2", "1", "101"}, Refusal{"2", "1", "0"},
          Refusal{"3", "1", "1"}, Refusal{"2", "-1", "1"}, Refusal{"2", "1e1", "1"}}) {
        GatewayAnswer answer = send(r.type, r.weight, r.num);
        EXPECT_FALSE(answer.ok()) << r.type << " " << r.weight << " " << r.num;
    }
    EXPECT_EQ(balances(kSender)["gold_active"], "10") << "nothing was taken by a refusal";

    // Three equal shares of 1.5 g. The 4.5 g leave the active gold at once, 10 - 4.5 = 5.5, and
    // stay frozen until shares are opened or the packet expires.
    GatewayAnswer sent = send("1", "4.5", "3");
    ASSERT_TRUE(sent.ok()) << sent.message;
    EXPECT_NE(sent.body.value("url", "").find("/hongbao.jsp?id="), std::string::npos);
    EXPECT_EQ(balances(kSender)["gold_active"], "5.5");
    EXPECT_EQ(balances(kSender)["gold_freeze"], "4.5");

    // Without a fresh trade-password check the gateway sends nothing.
    advanceClock(3600);
    GatewayAnswer stale =
        app->post("redEnvelope/sendRedEnvelope",
                  {{"redEnvelopeType", "2"}, {"redEnvelopeWeight", "1"}, {"redEnvelopeNum", "1"}});
    EXPECT_FALSE(stale.ok());
}

// As for a sale: a trade-password check by this session within the last 300 s of simulated time.
TEST_F(RedPacketActionsTest, SendingNeedsARecentPasswordCheckOfThisSession) {
    // The packet names no user or phone. The last send of this test accepts it like that, so the
    // refusals before it are due to the password check alone.
    const Json packet{{"redEnvelopeType", "1"}, {"redEnvelopeWeight", "1"}, {"redEnvelopeNum", "1"}};
    const Json check{{"tradePassword", md5("147258")}};
    ASSERT_TRUE(app->post("securitySettings/checkTradePassword", check).ok());
    // One second past the limit; the accepted send at the end comes after exactly 300 s, so both
    // sides of the edge are tested.
    advanceClock(301);
    EXPECT_EQ(app->post("redEnvelope/sendRedEnvelope", packet).code, 1082) << "checked more than 300 s ago";
    ASSERT_TRUE(app->post("securitySettings/checkTradePassword", check).ok());
    // The check is only a second old at the next send, so its age cannot be the reason for the
    // refusal; the new login is.
    advanceClock(1);
    ASSERT_TRUE(app->login(kSender, "abc123").ok());
    EXPECT_EQ(app->post("redEnvelope/sendRedEnvelope", packet).code, 1082) << "checked by an older session";
    EXPECT_EQ(balances(kSender)["gold_active"], "10");
    ASSERT_TRUE(app->post("securitySettings/checkTradePassword", check).ok());
    advanceClock(300);
    EXPECT_TRUE(app->post("redEnvelope/sendRedEnvelope", packet).ok());
    // Only the last send took gold: 10 - 1 = 9.
    EXPECT_EQ(balances(kSender)["gold_active"], "9");
}

// Current gold that an unpaid order will use cannot be sent, as it cannot be sold.
TEST_F(RedPacketActionsTest, GoldHeldByAnUnpaidOrderIsNotSent) {
    // 10 g of fixed-term gold, 9 g of it paid with current gold: 1 g and its fee (0.003 g) at 958.6.
    const Json order{{"buyType", "2"},          {"goldPrice", "958.6"},   {"buyCastPriceType", "2"},
                     {"buyPrice", "10"},        {"couponId", ""},         {"termGoldId", "T30"},
                     {"activeGoldNum", "9"},    {"netMoney", "961.48"},   {"userip", "127.0.0.1"},
                     {"productname", "定期金"}, {"productdesc", "定期金"}};
    // The net money is 1.003 g x 958.6 = 961.4758, rounded to 961.48. The order stays unpaid until
    // the control call below completes it.
    GatewayAnswer placed = app->post("deal/regOrderNoBySn", order);
    ASSERT_TRUE(placed.ok()) << placed.message;
    // The balance is still 10 g, but 9 g are held for the order, so only 1 g can be sent. The next
    // try, 1.001 g, is over by the smallest step, and exactly 1 g then passes.
    GatewayAnswer all = send("1", "10", "1");
    EXPECT_EQ(all.code, 1081);
    EXPECT_EQ(all.message, "输入的克重大于活期金克数");
    EXPECT_EQ(send("1", "1.001", "1").code, 1081);
    ASSERT_TRUE(send("1", "1", "1").ok());

    const Json pending = control("GET", std::string("/control/orders?phone=") + kSender)["orders"][0];
    // Payment uses up the 9 g held: 10 - 1 sent - 9 = 0. Had the packet been able to take held
    // gold, the order could not be covered here.
    EXPECT_EQ(control("POST", "/control/orders/complete", {{"id", pending["id"]}})["state"], "PAID");
    EXPECT_EQ(balances(kSender)["gold_active"], "0");
}

TEST_F(RedPacketActionsTest, AnotherCustomersIdentityInABodyIsRefused) {
    const std::string other = control("GET", std::string("/control/customers?phone=") + kOther)["userid"];
    // A valid password check first, so that the sends below can only fail for the identity they
    // name.
    EXPECT_TRUE(app->post("securitySettings/checkTradePassword", {{"tradePassword", md5("147258")}}).ok());
    const Json lucky{{"redEnvelopeType", "2"}, {"redEnvelopeWeight", "1"}, {"redEnvelopeNum", "2"}};
    // Each body starts from a fresh copy of `lucky`, so it holds just one foreign value, first the
    // user id and then the phone.
    Json body = lucky;
    body["userId"] = other;
    EXPECT_FALSE(app->post("redEnvelope/sendRedEnvelope", body).ok());
    body = lucky;
    body["userPhone"] = kOther;
    EXPECT_FALSE(app->post("redEnvelope/sendRedEnvelope", body).ok());
    EXPECT_FALSE(
        app->post("redEnvelope/findMyGetRedEnvelope", {{"openStatus", "0,1,2"}, {"userPhone", kOther}}).ok());
    EXPECT_FALSE(app->post("customer/sureRedPacket", {{"couponId", "OF2"}, {"phone", kOther}}).ok());
    EXPECT_EQ(balances(kSender)["gold_active"], "10");
}

TEST_F(RedPacketActionsTest, OneSharePerPhoneNotTheSendersAndOnlyRegisteredNumbers) {
    // Two lucky shares of 1 g. Their sizes are not known beforehand, so the checks below work with
    // the grams the gateway reports.
    GatewayAnswer sent = send("2", "1", "2");
    ASSERT_TRUE(sent.ok());
    const std::string id = sent.body["redEnvelopeId"];
    EXPECT_EQ(claim(id, kFriend)["outcome"], "领取成功");
    // This claim and the next two are refused without using up a share: the other customer still
    // gets the second one after them.
    EXPECT_EQ(claim(id, kFriend)["outcome"], "每人可领一个，您已领取过该红包");
    EXPECT_EQ(claim(id, kSender)["outcome"], "不能领取自己发出的红包");
    EXPECT_EQ(claim(id, "13911112222")["outcome"], "该手机号尚未注册，请先注册");
    EXPECT_EQ(claim(id, kOther)["outcome"], "领取成功");
    // Both shares are taken by now, yet an unregistered number is still told to register first.
    EXPECT_EQ(claim(id, "13900000004")["outcome"], "该手机号尚未注册，请先注册");

    // The friend sees the share unopened, opens it, and the grams move from the sender's frozen gold.
    auto friendApp = friendClient(kFriend);
    GatewayAnswer received = friendApp->post("redEnvelope/findMyGetRedEnvelope", {{"openStatus", "0,1,2"}});
    ASSERT_TRUE(received.ok());
    ASSERT_EQ(received.body["data"].size(), 1u);
    EXPECT_EQ(received.body["data"][0]["open_redenvelope_status"], "0");
    const std::string share = received.body["data"][0]["id"];
    const std::string grams = received.body["data"][0]["get_redenvelope_weight_str"];
    // The refused try must leave the share unopened, as the friend opens it on the next line.
    EXPECT_FALSE(app->post("redEnvelope/openRedEnvelope", {{"redEnvelopeId", share}}).ok())
        << "not the sender's";
    EXPECT_TRUE(friendApp->post("redEnvelope/openRedEnvelope", {{"redEnvelopeId", share}}).ok());
    EXPECT_FALSE(friendApp->post("redEnvelope/openRedEnvelope", {{"redEnvelopeId", share}}).ok()) << "twice";
    EXPECT_EQ(balances(kFriend)["gold_active"], grams);
    // What is still frozen is the other customer's share, claimed but not opened, so the frozen
    // gold and the opened grams make up the whole 1 g.
    EXPECT_EQ(Decimal::parse(balances(kSender)["gold_freeze"].get<std::string>()) + Decimal::parse(grams),
              Decimal::parse("1"));

    // All claimed: the detail marks exactly one best, the largest share.
    GatewayAnswer detail = app->post("redEnvelope/findMySendRedEnvelopeDetail", {{"redEnvelopeId", id}});
    ASSERT_TRUE(detail.ok());
    ASSERT_EQ(detail.body["data"].size(), 2u);
    const Json& a = detail.body["data"][0];
    const Json& b = detail.body["data"][1];
    // The order of the two entries is not assumed: the flags must differ, and the entry marked "1"
    // is then compared with the other one.
    EXPECT_NE(a["best"], b["best"]);
    const Json& best = a["best"] == "1" ? a : b;
    const Json& rest = a["best"] == "1" ? b : a;
    // Equal shares are possible in a random split, so the best one need not be strictly larger.
    EXPECT_GE(Decimal::parse(best["get_redenvelope_weight_str"].get<std::string>()),
              Decimal::parse(rest["get_redenvelope_weight_str"].get<std::string>()));
    GatewayAnswer sentList = app->post("redEnvelope/findMySendRedEnvelope");
    // Claimed shares are counted, not opened ones: both are claimed, but only the friend has
    // opened one.
    EXPECT_EQ(sentList.body["data"][0]["get_redenvelope_num"], "2");
}

TEST_F(RedPacketActionsTest, ExpiryRefundsExactlyWhatWasNotOpened) {
    // Three shares of 1 g, one for each fate: opened by the friend, claimed but not opened by the
    // other customer, and never claimed.
    GatewayAnswer sent = send("1", "3", "3");
    ASSERT_TRUE(sent.ok());
    const std::string id = sent.body["redEnvelopeId"];
    claim(id, kFriend);
    claim(id, kOther);
    auto friendApp = friendClient(kFriend);
    const std::string share = friendApp->post("redEnvelope/findMyGetRedEnvelope").body["data"][0]["id"];
    ASSERT_TRUE(friendApp->post("redEnvelope/openRedEnvelope", {{"redEnvelopeId", share}}).ok());

    // A packet lives 24 hours. At 86,399 s the frozen gold is 3 - 1 opened = 2, and one more
    // second ends it.
    advanceClock(24 * 3600 - 1);
    EXPECT_EQ(balances(kSender)["gold_freeze"], "2") << "still live a second before the day is over";
    advanceClock(1);
    GatewayAnswer list = app->post("redEnvelope/findMySendRedEnvelope");
    EXPECT_EQ(list.body["data"][0]["is_unable"], "2");
    EXPECT_EQ(balances(kSender)["gold_active"], "9") << "10 - 3 + the two unopened grams";
    EXPECT_EQ(balances(kSender)["gold_freeze"], "0");
    EXPECT_EQ(balances(kFriend)["gold_active"], "1");

    auto otherApp = friendClient(kOther);
    GatewayAnswer mine = otherApp->post("redEnvelope/findMyGetRedEnvelope", {{"openStatus", "0,1,2"}});
    // A claimed share that was not opened in time changes from "0" to "2", and its gram has gone
    // back to the sender.
    EXPECT_EQ(mine.body["data"][0]["open_redenvelope_status"], "2");
    GatewayAnswer refused =
        otherApp->post("redEnvelope/openRedEnvelope", {{"redEnvelopeId", mine.body["data"][0]["id"]}});
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.message.empty());
    // This is the sender's own number. The expiry is reported before the rule that nobody claims a
    // packet of their own.
    EXPECT_EQ(claim(id, "13900000001")["outcome"], "红包已过期");
    EXPECT_EQ(balances(kOther)["gold_active"], "0");
}

TEST_F(RedPacketActionsTest, OffersAreClaimedOnceAndInvitationsRewardTheFirstPaidTrade) {
    GatewayAnswer offers = app->post("customer/getRedPacketList", {{"page", "1"}});
    ASSERT_TRUE(offers.ok());
    ASSERT_GE(offers.body["list"].size(), 2u);
    // The second offer of the list is used, hence the demand for at least two entries above.
    const std::string offer = offers.body["list"][1]["id"];
    EXPECT_EQ(offers.body["list"][1]["haveToReceive"], "0");
    EXPECT_TRUE(app->post("customer/sureRedPacket", {{"couponId", offer}, {"phone", kSender}}).ok());
    EXPECT_FALSE(app->post("customer/sureRedPacket", {{"couponId", offer}}).ok()) << "claimed once";
    EXPECT_EQ(app->post("customer/getRedPacketList", {{"page", "1"}}).body["list"][1]["haveToReceive"], "1");
    // Zero, a text that is no number, a negative number and a fraction are all refused as page
    // numbers.
    for (const Json& page : {Json("0"), Json("x"), Json(-1), Json("1.5")})
        EXPECT_FALSE(app->post("customer/getRedPacketList", {{"page", page}}).ok()) << page.dump();

    const std::string friendId = control("POST", "/control/invitations",
                                         {{"inviter", app->userid()}, {"phone", "13900000009"}})["userid"];
    GatewayAnswer history = app->post("person/invateFriendList");
    ASSERT_EQ(history.body["list"].size(), 1u);
    EXPECT_EQ(history.body["list"][0]["value"], "待首次交易");
    // The trade is reported paid twice on purpose: only the first earns the inviter 0.05 g, so the
    // balance ends at 10.05 and not 10.1.
    control("POST", "/control/trades/paid", {{"userid", friendId}});
    control("POST", "/control/trades/paid", {{"userid", friendId}});
    history = app->post("person/invateFriendList");
    EXPECT_EQ(history.body["list"][0]["value"], "0.05克");
    EXPECT_EQ(balances(kSender)["gold_active"], "10.05") << "rewarded once";
}

TEST_F(RedPacketActionsTest, ClaimAndRegistrationPagesWorkAsForms) {
    GatewayAnswer sent = send("2", "1", "2");
    const std::string url = sent.body["url"];
    // The packet's url is absolute, while the client takes a path on its own server, so the scheme
    // and host are cut off.
    const std::string path = url.substr(url.find("/PelloranGateWay"));
    auto [status, page] = app->get(path);
    EXPECT_EQ(status, 200);
    EXPECT_NE(page.find("领取红包"), std::string::npos);
    const std::string id = sent.body["redEnvelopeId"];
    // The page's first step has a code sent to the phone. The control interface then gives the
    // test that code, which the claim must carry.
    app->postForm(path, std::string("action=code&phone=") + kFriend);
    const std::string code = control("GET", std::string("/control/sms?phone=") + kFriend)["code"];
    auto [claimStatus, claimed] =
        app->postForm(path, std::string("action=claim&phone=") + kFriend + "&code=" + code);
    EXPECT_NE(claimed.find("领取成功"), std::string::npos);
    // One of the two shares is still free and this phone is registered, so only the wrong code can
    // cause the refusal.
    auto [badStatus, refused] =
        app->postForm(path, std::string("action=claim&phone=") + kOther + "&code=000000");
    EXPECT_NE(refused.find("验证码错误"), std::string::npos);

    // The `c` parameter carries the inviter's user id, which is how the new customer ends up in
    // the sender's friend list and in the count on the invitation page.
    const std::string registerPath = "/PelloranGateWay/register.jsp?c=" + app->userid();
    app->postForm(registerPath, "action=code&phone=13900000010");
    const std::string registrationCode = control("GET", "/control/sms?phone=13900000010")["code"];
    auto [registered, answer] = app->postForm(
        registerPath, "action=register&phone=13900000010&password=abc12345&code=" + registrationCode);
    EXPECT_NE(answer.find("注册成功"), std::string::npos);
    EXPECT_EQ(app->post("person/invateFriendList").body["list"].size(), 1u);
    auto [inviteStatus, invitePage] = app->get("/PelloranGateWay/yqhy.jsp?c=" + app->userid());
    EXPECT_NE(invitePage.find("yfzljqvl.html"), std::string::npos);
    EXPECT_NE(invitePage.find("已邀请1位好友"), std::string::npos);
}

} // namespace

} // namespace gatewaytest
