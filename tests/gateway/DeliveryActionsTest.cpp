/*
 * Sends the gateway requests as the logged-in customer and checks its answers on products, store
 * visits, delivery addresses and delivery orders. Each test starts from a fixture with two seeded
 * customers, the first logged in, and posts through the one client `app`, so whoever logged in
 * last is the customer later calls act for. The ownership tests depend on that: they log in as the
 * second customer and repeat the first one's calls. Delivery orders are seeded through the control
 * interface, and time passes by moving the clock, not by waiting.
 */
#include "GatewayTestSupport.h"

namespace gatewaytest {
namespace {

class DeliveryActionsTest : public GatewayTest {
protected:
    // The base fixture goes first because seeding and login both use what it sets up. The login is
    // asserted: without a session, the failures that follow would say nothing about the actions
    // under test.
    void SetUp() override {
        GatewayTest::SetUp();
        seedCustomer("13800000001");
        seedCustomer("13800000002");
        ASSERT_TRUE(app->login("13800000001", "abc123").ok());
    }

    // A body that passes every check, so a test can spoil one field and know which one the refusal
    // is for. The idnumber's last character is a check over the 17 digits before it: their
    // weighted sum is 167, 167 mod 11 is 2, and remainder 2 is written X.
    Json newAddress(const std::string& name) {
        return {{"name", name},
                {"phone", "13800000001"},
                {"address", "北京北京朝阳区建国路1号"},
                {"idnumber", "11010519491231002X"},
                {"postCode", "100022"}};
    }
};

TEST_F(DeliveryActionsTest, ProductsOfTheThreeKindsWithPicturesAndPages) {
    // Drops the session SetUp opened: the product queries below must answer a client that is not
    // logged in.
    app->setToken("");
    GatewayAnswer list = app->post("customer/getGoldList");
    ASSERT_TRUE(list.ok()) << list.message;
    ASSERT_EQ(list.body["list"].size(), 12u);
    // Counts entries by kind; operator[] starts a new kind at 0. The three counts add up to the 12
    // entries asserted above, so a product of a fourth kind would fail the comparison.
    std::map<std::string, int> kinds;
    for (const Json& entry : list.body["list"])
        ++kinds[entry["productType"].get<std::string>()];
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"1", 4}, {"2", 5}, {"3", 3}}));

    GatewayAnswer detail = app->post("customer/getGoldDetail", {{"productId", "2"}});
    ASSERT_TRUE(detail.ok());
    const Json& product = detail.body["GoldDetail"];
    EXPECT_EQ(product["weight"], "10");
    EXPECT_EQ(product["valuationType"], 2);
    // Page and picture links are absolute and must carry the port this server really listens on,
    // so the expected base is built from it.
    const std::string base = "http://127.0.0.1:" + std::to_string(server->port());
    EXPECT_EQ(product["content"], base + "/product/2.html");
    EXPECT_EQ(product["pic"], base + "/img/product2.png");

    auto [pageStatus, page] = app->get("/product/2.html");
    EXPECT_EQ(pageStatus, 200);
    EXPECT_NE(page.find("Quorvel 金条 10克"), std::string::npos);
    auto [pictureStatus, picture] = app->get("/img/product8.png");
    EXPECT_EQ(pictureStatus, 200);
    // A PNG begins with one byte that is not text, followed by the letters PNG, hence the offset
    // of 1.
    EXPECT_EQ(picture.substr(1, 3), "PNG");
    EXPECT_EQ(app->get("/img/product99.png").first, 404);
    EXPECT_EQ(app->post("customer/getGoldDetail", {{"productId", "99"}}).code, 1110);
}

TEST_F(DeliveryActionsTest, StoresPageByCityAndPagingIsParsedStrictly) {
    // The city list takes an empty page and size; the strict parsing checked below is that of the
    // store list.
    EXPECT_EQ(app->post("customer/cityList", {{"page", ""}, {"size", ""}}).body["list"].size(), 6u);
    auto page = [&](const Json& number, const Json& size, const std::string& city) {
        return app->post("customer/putShopList", {{"page", number}, {"size", size}, {"city", city}});
    };
    // There are 26 stores: 20 on the first page, 6 on the second, and a page past the end is an
    // empty list, not an error. The third call sends numbers where the others send strings, and
    // both are read.
    EXPECT_EQ(page("1", "20", "").body["list"].size(), 20u);
    EXPECT_EQ(page("2", "20", "").body["list"].size(), 6u);
    EXPECT_EQ(page(3, 20, "").body["list"].size(), 0u);
    GatewayAnswer hangzhou = page("1", "20", "330100");
    ASSERT_EQ(hangzhou.body["list"].size(), 3u);
    EXPECT_EQ(hangzhou.body["list"][0]["id"], "121");
    EXPECT_EQ(hangzhou.body["list"][0]["status"], "0");
    // Each pair has one bad value beside a good one: zero, negative, fractional, led by a space,
    // or null as the page, and 0 or 101 as the size.
    for (const auto& [number, size] : std::vector<std::pair<Json, Json>>{{"0", "20"},
                                                                         {"-1", "20"},
                                                                         {"1.5", "20"},
                                                                         {" 1", "20"},
                                                                         {"1", "0"},
                                                                         {"1", "101"},
                                                                         {nullptr, "20"}}) {
        EXPECT_EQ(page(number, size, "").code, 2108) << number << " " << size;
    }
}

TEST_F(DeliveryActionsTest, BookingAStoreVisitFromTodayOn) {
    // The fixture's day is 2024-05-01: the day before is refused and the day itself is accepted.
    // The unknown store is tried with a good date, so its code can only be about the store.
    EXPECT_EQ(app->post("customer/bespokeSaveGold", {{"storeId", "101"}, {"bespokeDate", "2024-04-30"}}).code,
              1112);
    EXPECT_EQ(app->post("customer/bespokeSaveGold", {{"storeId", "999"}, {"bespokeDate", "2024-05-02"}}).code,
              1111);
    ASSERT_TRUE(
        app->post("customer/bespokeSaveGold", {{"storeId", "101"}, {"bespokeDate", "2024-05-01"}}).ok());
    // Store 101 heads the unfiltered list, so the booking shows in the first entry.
    Json first =
        app->post("customer/putShopList", {{"page", "1"}, {"size", "20"}, {"city", ""}}).body["list"][0];
    EXPECT_EQ(first["status"], "1");
    EXPECT_EQ(first["bespeakDate"], "2024-05-01");
    ASSERT_TRUE(app->post("customer/cannelBespokeSaveGold", {{"storeId", "101"}}).ok());
    // The first cancellation removed the booking, so a second finds none to cancel.
    EXPECT_EQ(app->post("customer/cannelBespokeSaveGold", {{"storeId", "101"}}).code, 1113);
}

TEST_F(DeliveryActionsTest, AddressesBelongToTheirCustomer) {
    GatewayAnswer added = app->post("person/addAddress", newAddress("张三"));
    ASSERT_TRUE(added.ok()) << added.message;
    const std::string id = added.body["id"];
    Json list = app->post("person/addressList", {{"page", 1}}).body["list"];
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["postCode"], "100022");
    EXPECT_EQ(app->post("person/addressList", {{"page", 2}}).body["list"].size(), 0u);
    EXPECT_EQ(app->post("person/addressList", {{"page", 0}}).code, 2108);

    // The postcode is taken on a change, and kept when the change does not name it.
    ASSERT_TRUE(app->post("person/modifyAddress", {{"id", id},
                                                   {"name", "李四"},
                                                   {"phone", "13800000009"},
                                                   {"address", "上海上海黄浦区南京东路2号"},
                                                   {"postCode", "200001"}})
                    .ok());
    ASSERT_TRUE(
        app->post("person/modifyAddress",
                  {{"id", id}, {"name", "李四"}, {"phone", "13800000009"}, {"address", "上海南京东路2号"}})
            .ok());
    Json changed = app->post("person/addressList", {{"page", 1}}).body["list"][0];
    EXPECT_EQ(changed["name"], "李四");
    EXPECT_EQ(changed["postCode"], "200001");
    EXPECT_EQ(changed["address"], "上海南京东路2号");

    // Another customer sees none of it and can neither change nor delete it.
    ASSERT_TRUE(app->login("13800000002", "abc123").ok());
    EXPECT_EQ(app->post("person/addressList", {{"page", 1}}).body["list"].size(), 0u);
    // The body is complete and valid apart from whose address it names, so 1120 comes from
    // ownership and not from the field checks, which answer 1121.
    Json takeover = newAddress("王五");
    takeover["id"] = id;
    EXPECT_EQ(app->post("person/modifyAddress", takeover).code, 1120);
    EXPECT_EQ(app->post("person/delAddress", {{"id", id}}).code, 1120);

    // Back to the owner, to see that the refused change and deletion left the address as it was.
    ASSERT_TRUE(app->login("13800000001", "abc123").ok());
    EXPECT_EQ(app->post("person/addressList", {{"page", 1}}).body["list"][0]["name"], "李四");
    ASSERT_TRUE(app->post("person/delAddress", {{"id", id}}).ok());
    EXPECT_EQ(app->post("person/addressList", {{"page", 1}}).body["list"].size(), 0u);
}

TEST_F(DeliveryActionsTest, AddressesAreChecked) {
    struct Case {
        const char* key;
        Json value;
    };
    for (const Case& bad : std::vector<Case>{{"name", " "},
                                             {"phone", "1380000000"},
                                             {"idnumber", "110105194912310021"},
                                             {"postCode", ""},
                                             {"address", ""}}) {
        Json body = newAddress("张三");
        body[bad.key] = bad.value;
        EXPECT_EQ(app->post("person/addAddress", body).code, 1121) << bad.key;
    }
    // The check character is also taken in lower case.
    Json lowerX = newAddress("张三");
    lowerX["idnumber"] = "11010519491231002x";
    EXPECT_TRUE(app->post("person/addAddress", lowerX).ok());
}

// `count` copies of a character.
std::string repeated(const std::string& character, size_t count) {
    // The character is a string because one such as 王 takes three bytes in UTF-8: 30 copies are 90
    // bytes, yet must pass a limit of 30 characters.
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += character;
    return text;
}

// The address form has no limits of its own: the gateway keeps each field to a length that fits it, so
// that a customer's list stays small enough to load.
TEST_F(DeliveryActionsTest, AddressTextsAreLimitedToFitTheirUse) {
    struct Case {
        const char* field;
        std::string longest;
        std::string message;
    };
    const Case cases[] = {
        {"name", repeated("王", 30), "收货人姓名最多30个字"},
        {"address", repeated("路", 150), "地址最多150个字"},
        {"postCode", repeated("1", 10), "邮编最多10个字"},
    };
    // This address is the target of every change below and counts as the first of the four
    // expected at the end.
    const std::string id = app->post("person/addAddress", newAddress("张三")).body.value("id", "");
    for (const Case& c : cases) {
        Json added = newAddress("张三");
        added[c.field] = c.longest;
        EXPECT_TRUE(app->post("person/addAddress", added).ok()) << c.field;
        Json changed = added;
        changed["id"] = id;
        EXPECT_TRUE(app->post("person/modifyAddress", changed).ok()) << c.field;

        // One character over the limit. Adding and changing must refuse it alike, with the message
        // that names the field and its limit.
        added[c.field] = c.longest + "1";
        changed[c.field] = c.longest + "1";
        // The first pair is spelled out because the list's element type is deduced from it; the
        // second converts to that type.
        for (const auto& [action, body] :
             {std::pair{"person/addAddress", added}, {"person/modifyAddress", changed}}) {
            const GatewayAnswer refused = app->post(action, body);
            EXPECT_EQ(refused.code, 1121) << action << " " << c.field;
            EXPECT_EQ(refused.message, c.message) << action << " " << c.field;
        }
    }
    Json huge = newAddress(repeated("王", 30000));
    huge["address"] = repeated("路", 30000);
    EXPECT_EQ(app->post("person/addAddress", huge).code, 1121);
    // The first address plus one accepted at full length for each of the three fields; changes and
    // refusals add none.
    EXPECT_EQ(app->post("person/addressList", {{"page", 1}}).body["list"].size(), 4u);
}

TEST_F(DeliveryActionsTest, DeliveryOrdersPageNewestFirstAndProgressOnTheClock) {
    Json seeded =
        control("POST", "/control/delivery-orders",
                {{"phone", "13800000001"}, {"productId", "3"}, {"count", 12}, {"totalPrice", "1234567.89"}});
    // Asserted, since ids[11], the last one seeded and so the newest, is read below.
    ASSERT_EQ(seeded["ids"].size(), 12u);
    GatewayAnswer first = app->post("person/orderList", {{"page", 1}, {"size", 10}});
    ASSERT_TRUE(first.ok()) << first.message;
    ASSERT_EQ(first.body["list"].size(), 10u);
    EXPECT_EQ(first.body["list"][0]["id"], seeded["ids"][11]);
    EXPECT_EQ(first.body["list"][0]["totalPrice"], "1234567.89");
    EXPECT_EQ(first.body["list"][0]["status"], "订单已支付");
    EXPECT_EQ(app->post("person/orderList", {{"page", 2}, {"size", 10}}).body["list"].size(), 2u);
    EXPECT_EQ(app->post("person/orderList", {{"page", 3}, {"size", 10}}).body["list"].size(), 0u);
    EXPECT_EQ(app->post("person/orderList", {{"page", "x"}, {"size", 10}}).code, 2108);

    const std::string id = seeded["ids"][11];
    // Asks again on each call, because the steps shown depend on the clock at that moment.
    auto steps = [&] {
        return app->post("person/orderDetail", {{"orderId", id}}).body["orderDetail"]["list"];
    };
    EXPECT_EQ(steps().size(), 1u);
    advanceClock(2 * 3600);
    EXPECT_EQ(steps().size(), 2u);
    // Now 74 hours after seeding: shipping and receipt have both been added, and the order list
    // shows the last step as the status.
    advanceClock(3 * 24 * 3600);
    Json all = steps();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2]["des"], "商品已发货");
    EXPECT_EQ(all[3]["des"], "已签收");
    EXPECT_EQ(app->post("person/orderList", {{"page", 1}, {"size", 10}}).body["list"][0]["status"], "已签收");

    ASSERT_TRUE(app->login("13800000002", "abc123").ok());
    // Knowing the id is not enough: another customer's order is refused, and is absent from the
    // list.
    EXPECT_EQ(app->post("person/orderDetail", {{"orderId", id}}).code, 1130);
    EXPECT_EQ(app->post("person/orderList", {{"page", 1}, {"size", 10}}).body["list"].size(), 0u);
}

} // namespace
} // namespace gatewaytest
