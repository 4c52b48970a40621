/*
 * The tests drive a running gateway over HTTP and check its pages, its pictures, its control API
 * and what its store file keeps. The page and control tests seed state through control calls and
 * then look at it as the application would, through `app`. The store tests start their own servers
 * on a file, inside blocks, so that a server is gone before the test opens the file with SQLite or
 * starts the next server on it. Several of them turn a current file back into an earlier one by
 * hand and let the next start migrate it.
 */
#include "GatewayTestSupport.h"

#include "gateway/pages/BannerArt.h"
#include "gateway/pages/PictureCache.h"
#include "gateway/server/Simulator.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

namespace gatewaytest {
namespace {

using PagesTest = GatewayTest;
using ControlTest = GatewayTest;

TEST_F(PagesTest, TheHealthCheckAnswersOk) {
    EXPECT_EQ(app->get("/health"), std::make_pair(200, std::string("ok")));
}

TEST_F(PagesTest, TheNewsPageLinksArticlesTheInvitationAndTheGame) {
    auto [status, page] = app->get("/goldval/api/mobileGoldPrice");
    ASSERT_EQ(status, 200);
    const std::string base = server->baseURL();
    // The price expected here is the one the server starts with; the test sets none.
    EXPECT_NE(page.find("958.6 元/克"), std::string::npos);
    // The link is matched from its opening quote and with the server's base URL, so a relative
    // link would fail.
    EXPECT_NE(page.find("href=\"" + base + "/news/1.html\""), std::string::npos);
    EXPECT_NE(page.find("cjjhd"), std::string::npos);
    // The game link ends where the application appends the phone number and "&type=1".
    EXPECT_NE(page.find("href=\"" + base + "/goldGame/intoGameByPhone?phone=\""), std::string::npos);

    auto [articleStatus, article] = app->get("/news/1.html");
    EXPECT_EQ(articleStatus, 200);
    EXPECT_NE(article.find("金价高位震荡"), std::string::npos);
    // An article id that does not exist must answer 404, not a page with an empty article.
    EXPECT_EQ(app->get("/news/999.html").first, 404);
}

// The size a PNG's header gives.
std::pair<int, int> pngSize(const std::string& png) {
    // Reads four bytes as one number, highest byte first, as PNG stores its sizes. The casts
    // matter: where char is signed, a byte of 0x80 or more would turn negative and set all the
    // higher bits. For example, the bytes 00 00 01 40 give 256 + 64 = 320.
    auto word = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    // Width and height stand at bytes 16 and 20, after the 8-byte signature and the first chunk's
    // length and type. The size is checked first, so neither the comparison nor word() reads past
    // the end of a short answer. Whatever is not a PNG gives 0 by 0, which matches no expected
    // size.
    return png.size() > 24 && png.compare(1, 3, "PNG") == 0 ? std::make_pair(word(16), word(20))
                                                            : std::make_pair(0, 0);
}

// The strip's pictures carry the headline of what they lead to (the account tab's invitations, the
// game, an article), the feed's pictures their article's headline; the news page shows each article
// with its picture.
TEST_F(PagesTest, ThePicturesOfTheStripAndTheFeedCarryTheirHeadlines) {
    struct Case {
        const char* path;
        // Holds the whole expected file, made by calling the drawing functions directly, so the
        // server's answer must match it byte for byte.
        std::string picture;
    };
    // The headlines must be those of the data the server starts with: another title there changes
    // the bytes and fails the case.
    const Case cases[] = {
        {"/img/banner1.png", gateway::bannerPng(1, "邀请好友，一起领黄金")},
        {"/img/banner2.png", gateway::bannerPng(2, "猜金价，赢黄金")},
        {"/img/banner3.png", gateway::bannerPng(3, "金价高位震荡，投资者宜分批买入")},
        {"/img/news2.png", gateway::newsPng(2, "央行连续增持黄金储备", "黄金资讯")},
        {"/img/news9.png", gateway::newsPng(9, "专家：黄金仍是抵御通胀的重要工具", "专家点评")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto [status, picture] = app->get(c.path);
        ASSERT_EQ(status, 200);
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both pictures' raw bytes on a
        // mismatch.
        EXPECT_TRUE(picture == c.picture) << "drawn with its headline";
    }
    // Without this check, drawing functions that ignored the headline would pass all the cases
    // above, since both sides would be wrong alike.
    EXPECT_NE(gateway::bannerPng(3, "金价高位震荡，投资者宜分批买入"), gateway::bannerPng(3, "另一个标题"));
    EXPECT_EQ(pngSize(app->get("/img/banner1.png").second), std::make_pair(320, 210));
    EXPECT_EQ(pngSize(app->get("/img/news1.png").second), std::make_pair(702, 300));
    // Ids without an article or a strip position answer 404; no blank picture is drawn for them.
    EXPECT_EQ(app->get("/img/news999.png").first, 404);
    EXPECT_EQ(app->get("/img/banner9.png").first, 404);

    auto [status, page] = app->get("/goldval/api/mobileGoldPrice");
    ASSERT_EQ(status, 200);
    EXPECT_NE(page.find("<img src=\"" + server->baseURL() + "/img/news1.png\""), std::string::npos);
}

// A picture is drawn once and kept: fetched again, it is the same bytes and is not drawn again. One whose
// headline changed is drawn anew (a strip picture carries the headline of the article it leads to).
TEST_F(PagesTest, APictureIsDrawnOnceAndKeptForWhatItShows) {
    // This is the live server's own cache, so its counter can be read between requests to tell a
    // drawn answer from a kept one.
    const gateway::PictureCache& pictures = server->simulator().state().pictures;
    for (const char* path : {"/img/news12.png", "/img/news1.png", "/img/banner3.png", "/img/product1.png"}) {
        SCOPED_TRACE(path);
        // Counts are taken relative to this reading, so pictures drawn in earlier passes do not
        // matter. The path itself must not have been fetched before, or the first fetch would add
        // nothing.
        const long long drawn = pictures.draws();
        const auto first = app->get(path);
        ASSERT_EQ(first.first, 200);
        EXPECT_EQ(pictures.draws(), drawn + 1);
        const auto again = app->get(path);
        EXPECT_EQ(again.first, 200);
        EXPECT_TRUE(again.second == first.second) << "the same bytes";
        // The count must still be one above the reading: equal bytes alone would not prove this,
        // because drawing the same picture twice gives equal bytes too.
        EXPECT_EQ(pictures.draws(), drawn + 1) << "drawn again";
    }

    const std::string headline = "金价再创新高";
    {
        // The store is shared with the threads that serve requests, so it is changed under the
        // state's lock. The block ends the lock before the fetches below; a request that needs it
        // would otherwise wait for this thread while this thread waits for its answer.
        std::lock_guard guard(server->simulator().state().lock);
        // The title is written straight into the table, and nothing tells the cache about it. The
        // new picture must therefore come from the cache comparing what it holds with the present
        // headline.
        server->simulator().state().store->db().exec("UPDATE news SET title = '" + headline +
                                                     "' WHERE id = 1");
    }
    const long long drawn = pictures.draws();
    EXPECT_TRUE(app->get("/img/news1.png").second == gateway::newsPng(1, headline, "黄金资讯"));
    EXPECT_TRUE(app->get("/img/banner3.png").second == gateway::bannerPng(3, headline));
    EXPECT_EQ(app->get("/img/news12.png").first, 200);
    // Two draws are expected from three fetches: news1 and banner3 both carry article 1's new
    // title, while news12 kept its own and comes from the cache. The pictures drawn directly for
    // comparison do not go through this cache and do not count.
    EXPECT_EQ(pictures.draws(), drawn + 2);
}

TEST_F(PagesTest, APictureAskedForByManyAtOnceIsDrawnOnce) {
    const gateway::PictureCache& pictures = server->simulator().state().pictures;
    const long long drawn = pictures.draws();
    // All sixteen strings exist before the first thread starts. Each thread writes to its own
    // element by reference, so the vector must not grow or move while they run.
    std::vector<std::string> answers(16);
    std::vector<std::thread> clients;
    for (std::string& answer : answers) {
        clients.emplace_back([this, &answer] {
            // Each thread has a client of its own, so the requests are independent and can reach
            // the server at the same time.
            answer = AppClient(server->baseURL(), settings).get("/img/news5.png").second;
        });
    }
    // The joins must come before the checks: until then the answers are still being written and
    // the counter may still move.
    for (std::thread& client : clients)
        client.join();
    // One draw for sixteen requests means that those arriving during the drawing took its result
    // instead of starting another.
    EXPECT_EQ(pictures.draws(), drawn + 1);
    for (const std::string& answer : answers) {
        // Sixteen failed requests would leave sixteen equal empty strings, so equality alone is
        // not enough.
        EXPECT_FALSE(answer.empty());
        EXPECT_TRUE(answer == answers.front()) << "the same bytes";
    }
}

TEST_F(PagesTest, TheGamePageShowsTheMaskedNumberAndEscapesWhatItEchoes) {
    auto [status, page] = app->get("/goldGame/intoGameByPhone?phone=13800138000&type=1");
    ASSERT_EQ(status, 200);
    // The mask keeps the first three and the last four digits: 13800138000 becomes 138****8000.
    EXPECT_NE(page.find("138****8000"), std::string::npos);
    // The full number must not appear anywhere in the page, links and scripts included.
    EXPECT_EQ(page.find("13800138000"), std::string::npos);
    // The parameter decodes to <script>, which is no phone number. The page must treat the visitor
    // as not logged in and must not put the text into its HTML as markup.
    auto [anonymousStatus, anonymous] = app->get("/goldGame/intoGameByPhone?phone=%3Cscript%3E&type=1");
    EXPECT_EQ(anonymousStatus, 200);
    EXPECT_EQ(anonymous.find("<script>"), std::string::npos);
    EXPECT_NE(anonymous.find("登录后即可参与"), std::string::npos);
}

TEST_F(PagesTest, TheGameEntryOfSharedLinksAnswersAlsoUnderTheGatewayAddress) {
    // Both paths must lead to the same game page, with and without the gateway prefix, and neither
    // needs a phone number.
    for (const char* path : {"/goldGame/intoGame", "/PelloranGateWay/goldGame/intoGame"}) {
        auto [status, page] = app->get(path);
        EXPECT_EQ(status, 200) << path;
        EXPECT_NE(page.find("猜金价 得黄金"), std::string::npos) << path;
    }
}

TEST_F(PagesTest, TheVersionQueryAnswersPlainJsonWithTheRouteSegment) {
    const std::string path = "/versionManage/versionManage/getProductVersion";
    // The comma of the model is sent as %2C, so the logged value checked at the end shows that the
    // form was decoded: iPhone7%2C2 becomes iPhone7,2.
    const std::string form = "pda_model=iPhone7%2C2&sys_version=9.3.2&app_version=1.0.0&pda_type=ios";
    EXPECT_EQ(Json::parse(app->postForm(path, form).second),
              Json({{"header", {{"respCode", 200}, {"respMsg", "成功"}}}, {"body", {{"versionState", ""}}}}));
    // The setting takes effect on the running server: the same query, sent again, answers with the
    // new segment.
    control("POST", "/control/config", {{"routeSegment", "/v2"}});
    EXPECT_EQ(Json::parse(app->postForm(path, form).second)["body"]["versionState"], "/v2");
    const Json logged = control("GET", "/control/requests?path=" + path)["requests"];
    // The two version queries are the entries under this path; the configuration call between them
    // is not counted.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0]["body"]["pda_model"], "iPhone7,2");
}

TEST_F(ControlTest, AnswersLoopbackPeersOnly) {
    for (const char* address : {"127.0.0.1", "127.5.0.1", "::1", "::ffff:127.0.0.1"}) {
        EXPECT_TRUE(gateway::isLoopbackAddress(address)) << address;
    }
    for (const char* address : {"10.0.0.5", "192.168.1.1", "::ffff:10.0.0.5", "fe80::1", ""}) {
        EXPECT_FALSE(gateway::isLoopbackAddress(address)) << address;
    }
    // The request is handed to the simulator without a connection, which lets the test name a peer
    // address that a client on this machine would not have.
    gateway::HttpRequest request;
    request.method = "POST";
    request.path = "/control/reset";
    request.remoteAddr = "192.168.1.20";
    EXPECT_EQ(server->simulator().handle(request).status, 403);
}

TEST_F(ControlTest, ResetLoadsAFixtureAndForgetsEverythingElse) {
    seedCustomer("13800000001");
    // With the customer seeded above, this leaves state of two kinds behind, so the checks after
    // the reset have something that must be gone.
    control("POST", "/control/faults", {{"path", "customer/login"}, {"respCode", 500}});
    control("POST", "/control/reset", {{"fixture", "demo"}});
    EXPECT_TRUE(control("GET", "/control/faults")["faults"].empty());
    // The log is empty although the faults were queried just after the reset, so control calls are
    // not entered in it.
    EXPECT_EQ(control("GET", "/control/requests")["requests"].size(), 0u);
    // An unknown customer is answered with an error object, which is what is expected here for the
    // one seeded before the reset.
    EXPECT_TRUE(server->control("GET", "/control/customers?phone=13800000001").contains("error"));

    // The demo customer can log in and receives the fixed SMS code.
    GatewayAnswer login = app->login("13800138000", "abc123");
    ASSERT_TRUE(login.ok());
    EXPECT_EQ(login.body["cardname"], "王小明");
    // The code is read back below, so it must be sent first: the control API reports codes that
    // were issued for a number.
    ASSERT_TRUE(app->post("customer/sendCode", {{"phone", "13800138000"}, {"status", "1"}}).ok());
    EXPECT_EQ(control("GET", "/control/sms?phone=13800138000")["code"], "123456");

    // The newcomer of the demo: registered with some gold, nothing verified or set yet.
    const Json newcomer = control("GET", "/control/customers?phone=13900139000");
    // What the newcomer lacks shows in two ways: the missing name is null, while the missing card
    // number is an empty string.
    EXPECT_TRUE(newcomer["realName"].is_null());
    EXPECT_EQ(newcomer["tradePassword"]["set"], false);
    EXPECT_EQ(newcomer["balances"]["gold_all"], "1.5");
    EXPECT_EQ(newcomer["bankCard"]["number"], "");
    EXPECT_TRUE(app->login("13900139000", "abc123").ok());
}

TEST_F(ControlTest, EveryShareOfTheDemoCustomersPacketOfFiveGoesToARegisteredNumber) {
    control("POST", "/control/reset", {{"fixture", "demo"}});
    // The packet has exactly as many shares as there are numbers below, so a number that is not
    // registered would leave one share unclaimed.
    const Json sent = control("POST", "/control/redPackets",
                              {{"from", "13800138000"}, {"type", "1"}, {"weight", "1"}, {"num", 5}});
    // Must hold before the id is read: `sent` is const, and reading a missing key of a const JSON
    // object with [] is undefined.
    ASSERT_TRUE(sent.contains("packetId")) << sent.dump();
    const std::string packetId = sent["packetId"];
    for (const char* phone : {"13900139000", "13600136000", "13500135000", "13300133000", "13200132000"}) {
        // The login shows that the number belongs to a registered customer with the demo password,
        // apart from whether the claim works.
        EXPECT_TRUE(app->login(phone, "abc123").ok()) << phone;
        EXPECT_EQ(control("POST", "/control/redPackets/claims",
                          {{"packetId", packetId}, {"phone", phone}})["outcome"],
                  "领取成功")
            << phone;
    }
}

TEST_F(ControlTest, TheClockStandsStillUntilAdvancedOrReleased) {
    // Exact equality is possible because the clock is frozen: however long the test takes to get
    // here, the time is still the start time.
    EXPECT_EQ(control("GET", "/control/clock"), Json({{"now", kStartTime}, {"frozen", true}}));
    // The step is in seconds and is added to the frozen time.
    EXPECT_EQ(control("POST", "/control/clock", {{"advance", 90}})["now"], kStartTime + 90);
    const Json running = control("POST", "/control/clock", {{"run", true}});
    EXPECT_EQ(running["frozen"], false);
    // Once released, the clock moves with real time, so just a lower bound can be checked. It must
    // go on from the advanced time and not fall back to the start.
    EXPECT_GE(running["now"].get<double>(), kStartTime + 90);
}

// curl -d names its body a form; the control API reads it as JSON all the same.
TEST_F(ControlTest, ReadsItsJsonBodyWhateverTypeTheClientNames) {
    const auto [status, reply] = app->postForm("/control/price", R"({"price":"300.5"})");
    EXPECT_EQ(status, 200) << reply;
    // The price is read back because a 200 alone would not show that the body was understood and
    // applied.
    EXPECT_EQ(control("GET", "/control/price")["price"], "300.5");
}

TEST_F(ControlTest, SeedsCustomersWithTheirStateAndRefusesBadInput) {
    // With "login" set, the customer also gets a session, and the answer carries its token beside
    // the user id.
    const Json seeded = control("POST", "/control/customers",
                                {{"phone", "13800000001"},
                                 {"password", "pw1234"},
                                 {"tradePassword", "147258"},
                                 {"balances", {{"gold_active", "1.25"}}},
                                 {"login", true}});
    ASSERT_EQ(seeded["token"].get<std::string>().size(), 32u);
    const Json state = control("GET", "/control/customers?userid=" + seeded["userid"].get<std::string>());
    EXPECT_EQ(state["tradePassword"], Json({{"set", true}, {"wrongCount", 0}, {"frozenUntil", nullptr}}));
    // The total is derived: 1.25 g was given as active gold alone, so the total is the same 1.25.
    EXPECT_EQ(state["balances"]["gold_all"], "1.25");
    EXPECT_EQ(state["sessions"][0]["state"], "live");

    app->setToken(seeded["token"]);
    EXPECT_TRUE(app->login("13800000001", "pw1234").ok());

    // A plain HTTP client is used from here on, because the refusals are judged by their HTTP
    // status and body.
    httplib::Client client(server->baseURL());
    // Each input breaks one rule: a number already registered above, a malformed number, a
    // negative balance, a price with too many decimals, a limit of zero attempts and an unknown
    // fixture name.
    const std::pair<std::string, Json> refused[] = {
        {"/control/customers", {{"phone", "13800000001"}}}, // taken: 409
        {"/control/customers", {{"phone", "123"}}},
        {"/control/customers", {{"phone", "13800000002"}, {"balances", {{"gold_active", "-1"}}}}},
        {"/control/price", {{"price", "958.601"}}},
        {"/control/config", {{"tradePasswordAttempts", 0}}},
        {"/control/reset", {{"fixture", "nothing"}}},
    };
    for (const auto& [path, input] : refused) {
        auto result = client.Post(path, input.dump(), "application/json");
        ASSERT_TRUE(result);
        // Any status from 400 up counts as a refusal here; which one it is does not matter, but
        // the body must explain it in "error".
        EXPECT_GE(result->status, 400) << path << " " << input.dump();
        EXPECT_TRUE(Json::parse(result->body).contains("error")) << result->body;
    }
    EXPECT_EQ(client.Get("/control/sms?phone=13900000000")->status, 404);
}

TEST_F(ControlTest, ANewSessionOfARegisteredCustomerSupersedesTheOlderOne) {
    const Json seeded = control("POST", "/control/customers", {{"phone", "13800000001"}, {"login", true}});
    // A session is opened from the phone number alone, without a password, and must belong to the
    // customer already there.
    const Json fresh = control("POST", "/control/sessions", {{"phone", "13800000001"}});
    EXPECT_EQ(fresh["userid"], seeded["userid"]);
    ASSERT_EQ(fresh["token"].get<std::string>().size(), 32u);
    EXPECT_NE(fresh["token"], seeded["token"]);

    // The new token works; the older one now answers as a login elsewhere.
    app->setToken(seeded["token"]);
    // The client's header is copied and then changed by hand, so two requests can be sent that
    // differ in the token and in nothing else.
    const Json header = app->header();
    Json current = header;
    current["userid"] = fresh["userid"];
    current["token"] = fresh["token"];
    EXPECT_EQ(app->postWithHeader("customer/getMainPageData", current, Json::object()).code, 200);
    Json older = current;
    older["token"] = seeded["token"];
    // User id and request are the same as in the call just before, so the token alone makes the
    // difference between 200 and 304.
    EXPECT_EQ(app->postWithHeader("customer/getMainPageData", older, Json::object()).code, 304);

    httplib::Client client(server->baseURL());
    auto unknown =
        client.Post("/control/sessions", Json{{"phone", "13900000009"}}.dump(), "application/json");
    ASSERT_TRUE(unknown);
    // Opening a session does not register anyone: an unknown number answers 404.
    EXPECT_EQ(unknown->status, 404);
}

TEST(GatewayStore, AFileStoreKeepsItsDataAndRefusesAnotherSchemaVersion) {
    FileStore store("goldgw-test");
    // A reference, not a copy: setting `demo` further down changes the options of the store itself
    // for the later starts.
    gateway::GatewayOptions& options = store.options;
    const std::string path = options.dbPath;
    std::string error;
    {
        auto server = gateway::GatewayServer::start(options, &error);
        ASSERT_TRUE(server) << error;
        server->control("POST", "/control/customers", {{"phone", "13800000001"}});
        server->control("POST", "/control/config", {{"routeSegment", "/v9"}});
    }
    {
        // The demo data is asked for on a file that already holds a customer. It must be added
        // beside what is there, not replace it.
        options.demo = true;
        auto server = gateway::GatewayServer::start(options, &error);
        ASSERT_TRUE(server) << error;
        EXPECT_EQ(server->control("GET", "/control/customers?phone=13800000001")["userid"], "10001");
        // Ids go on from the stored ones: the first customer took 10001 before the restart, so the
        // demo customer gets 10002.
        EXPECT_EQ(server->control("GET", "/control/customers?phone=13800138000")["userid"], "10002");
        EXPECT_EQ(server->control("GET", "/control/config")["routeSegment"], "/v9");
    }
    {
        // The server of the block above has ended, so the file can be stamped with a version this
        // program does not know.
        SQLite::Database db(path, SQLite::OPEN_READWRITE);
        db.exec("PRAGMA user_version = 99");
    }
    // A failed start returns nothing and puts the reason into `error`; the file's version must be
    // named there.
    EXPECT_FALSE(gateway::GatewayServer::start(options, &error));
    EXPECT_NE(error.find("schema version 99"), std::string::npos) << error;
}

// A demo store made with the earlier demo data, whose store names the store list cut short, gives those
// stores their present names at its next start; a store named otherwise keeps its name.
TEST(GatewayStore, ADemoStoreOfEarlierDataTakesTheShorterStoreNames) {
    FileStore store("goldgw-store-names");
    store.options.demo = true;
    std::string error;
    // The started server is not kept, so it ends with this statement. What remains is a complete
    // demo file that can be edited below.
    ASSERT_TRUE(gateway::GatewayServer::start(store.options, &error)) << error;
    {
        SQLite::Database db(store.options.dbPath, SQLite::OPEN_READWRITE);
        // Two stores get their earlier long names back, and the third a name that the demo data
        // never gave, as if someone had changed it.
        db.exec("UPDATE stores SET name = 'Quorvel 北京东城区店' WHERE id = '101'");
        db.exec("UPDATE stores SET name = 'Quorvel 上海浦东新区店' WHERE id = '108'");
        db.exec("UPDATE stores SET name = '西单旗舰店' WHERE id = '102'");
    }
    ASSERT_TRUE(gateway::GatewayServer::start(store.options, &error)) << error;
    SQLite::Database db(store.options.dbPath, SQLite::OPEN_READONLY);
    auto name = [&](const char* id) {
        SQLite::Statement query(db, "SELECT name FROM stores WHERE id = ?");
        query.bind(1, id);
        return query.executeStep() ? query.getColumn(0).getString() : std::string("<none>");
    };
    EXPECT_EQ(name("101"), "北京东城店");
    EXPECT_EQ(name("108"), "上海浦东店");
    // The edited name survives, so the start replaces the known earlier names and does not simply
    // write the demo names over the table.
    EXPECT_EQ(name("102"), "西单旗舰店");
}

// A damaged store file is refused on start, naming the file and what to do, whatever part is damaged:
// never found in the middle of the start or of a request.
TEST(GatewayStore, ADamagedFileIsRefusedNamingItAndWhatToDo) {
    struct Damage {
        const char* what;
        std::uintmax_t offset; // where bytes are overwritten
        std::size_t length;    // how many; none: the file is cut there
    } damages[] = {
        {"the header overwritten", 0, 100},
        {"pages in the middle overwritten", 3 * 4096, 4 * 4096},
        {"cut to its first pages", 8 * 4096, 0},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // Each kind of damage gets a file of its own, since the damaged one cannot be used again.
        FileStore store("goldgw-damaged");
        const std::string& path = store.options.dbPath;
        std::string error;
        ASSERT_TRUE(gateway::GatewayServer::start(store.options, &error)) << error;
        // The damage must fall inside the file. The overwritten pages end at 7 * 4096 = 28672
        // bytes and the cut is at 32768; in a shorter file the cut would lengthen it and the
        // writing would add to its end.
        ASSERT_GT(std::filesystem::file_size(path), damage.offset + damage.length);
        if (damage.length == 0) {
            std::filesystem::resize_file(path, damage.offset);
        } else {
            // Opened for reading and writing, the file keeps its other bytes; opened for output
            // alone, it would be emptied. The stream closes at the end of this block, so the bytes
            // are in the file before the next start.
            std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(static_cast<std::streamoff>(damage.offset));
            file << std::string(damage.length, 'x');
        }
        EXPECT_FALSE(gateway::GatewayServer::start(store.options, &error));
        // A search from the end limited to position 0 finds the text only at the very start, so
        // this checks the message's beginning. The reason in the brackets may differ with the
        // damage and is left open.
        EXPECT_EQ(error.rfind("store: " + path + " is damaged (", 0), 0u) << error;
        EXPECT_NE(error.find("); move it aside, or remove it, with its " + path + "-wal and " + path +
                             "-shm files if there are any, and goldgw starts afresh with a new store"),
                  std::string::npos)
            << error;
    }
}

// Orders of versions 2 to 4 keep the request that placed them, not the form; "{}" until a test says
// what each request was.
void addRequestBodies(SQLite::Database& db) {
    // The column goes so that the migration has to work the form out again from the request and
    // cannot find it still there.
    db.exec("ALTER TABLE orders DROP COLUMN form");
    // SQLite adds a NOT NULL column to a table only with a default that is not null; the orders
    // already there take "{}".
    db.exec("ALTER TABLE orders ADD COLUMN request_body TEXT NOT NULL DEFAULT '{}'");
}

// Takes the rest of a store file of the current version (its orders given their request bodies) back to
// an earlier version's tables and stamps it so.
void stampEarlierVersion(SQLite::Database& db, int version) {
    // The steps build on each other, from the newest change back: version 4 or 5 takes the first
    // block, 3 the first two and 2 all three. A later schema version needs its own block above
    // this one.
    if (version <= 5) {
        // The indexes go before the column, because SQLite refuses to drop a column that an index
        // uses.
        db.exec("DROP INDEX sms_codes_by_time");
        db.exec("DROP INDEX sms_codes_by_source");
        db.exec("ALTER TABLE sms_codes DROP COLUMN source");
    }
    if (version <= 3) {
        db.exec("ALTER TABLE sms_codes DROP COLUMN wrong_count");
        db.exec("DROP TABLE sms_attempts");
        db.exec("ALTER TABLE customers DROP COLUMN trade_verified_token");
    }
    if (version <= 2) {
        for (const char* column : {"receiver", "receiver_phone", "receiver_address"})
            db.exec(std::string("ALTER TABLE orders DROP COLUMN ") + column);
        db.exec("DROP TABLE id_counters");
    }
    db.exec("PRAGMA user_version = " + std::to_string(version));
}

// A store of schema version 2 (orders without receiver copies that keep their whole request, no address
// counter, no counts of wrong SMS codes, newcomer offers that fit no order) is brought up to date on
// start, keeping its data: a pending delivery order takes its receiver from its address, address ids go
// on from the highest, the requests go and each order keeps the form that placed it, and the offers
// name the orders they fit.
TEST(GatewayStore, AFileOfAnEarlierVersionIsBroughtUpToDate) {
    FileStore store("goldgw-migrate");
    const gateway::GatewayOptions& options = store.options;
    std::string error;
    // Kept outside the blocks, since the id given before the migration is compared with the one
    // given after it.
    std::string addressId;
    {
        auto server = gateway::GatewayServer::start(options, &error);
        ASSERT_TRUE(server) << error;
        server->control("POST", "/control/customers", {{"phone", "13800000001"}});
        AppClient app(server->baseURL(), foundation::Settings::defaults());
        ASSERT_TRUE(app.login("13800000001", "abc123").ok());
        addressId = app.post("person/addAddress", {{"name", "王小明"},
                                                   {"phone", "13800000001"},
                                                   {"address", "北京朝阳区建国路88号"},
                                                   {"idnumber", "11010519491231002X"},
                                                   {"postCode", "100022"}})
                        .body.value("id", "");
        // A delivery order in the current form: it names its address by id and carries its total
        // as "netMoney".
        const Json order{{"buyType", "3"},       {"goldPrice", "958.6"},   {"buyCastPriceType", "1"},
                         {"buyPrice", "4833"},   {"couponId", ""},         {"activeGoldNum", ""},
                         {"takeType", "2"},      {"addressId", addressId}, {"amount", "1"},
                         {"netMoney", "4854.5"}, {"productId", "1"}};
        GatewayAnswer placed = app.post("deal/regOrderNoBySn", order);
        ASSERT_TRUE(placed.ok()) << placed.message;
        // The same purchase service under another path and in the older long form, with "goldNum"
        // and "money" where the current form has "buyPrice" and "netMoney". The store then holds
        // one order of each form.
        const Json longForm{{"buyType", "1"},          {"goldPrice", "958.6"}, {"originalPrice", "958.6"},
                            {"currentPrice", "958.6"}, {"goldNum", "1"},       {"activeGoldNum", ""},
                            {"couponId", ""},          {"money", "963.4"},     {"sxfRate", "0.005"}};
        placed = app.post("customer/regOrderNoBySn", longForm);
        ASSERT_TRUE(placed.ok()) << placed.message;
    }
    {
        SQLite::Database db(options.dbPath, SQLite::OPEN_READWRITE);
        addRequestBodies(db);
        // The padding makes this request 100,000 characters long, so the migration also has to
        // cope with a large stored body. Its "netMoney" marks it as the current form.
        db.exec("UPDATE orders SET request_body = json_object('netMoney', '4854.5', 'padding', "
                "printf('%.*c', 100000, 'x')) WHERE buy_type = '3'");
        db.exec("UPDATE orders SET request_body = json_object('goldNum', '1', 'originalPrice', '958.6', "
                "'money', '963.4') WHERE buy_type = '1'");
        // The offers are blanked as the earlier version left them; the last check of this test
        // expects them filled in again.
        db.exec("UPDATE coupon_offers SET product_types = '' WHERE id IN ('OF2', 'OF3')");
        stampEarlierVersion(db, 2);
    }
    {
        // This start does the migration; from here on the file has the current shape.
        auto server = gateway::GatewayServer::start(options, &error);
        ASSERT_TRUE(server) << error;
        const Json pending = server->control("GET", "/control/orders?phone=13800000001")["orders"];
        ASSERT_EQ(pending.size(), 2u);
        // Both orders must have come through still pending and payable, not merely as rows.
        for (const Json& order : pending)
            EXPECT_EQ(server->control("POST", "/control/orders/complete", {{"id", order["id"]}})["state"],
                      "PAID");
        AppClient app(server->baseURL(), foundation::Settings::defaults());
        ASSERT_TRUE(app.login("13800000001", "abc123").ok());
        const Json list = app.post("person/orderList", {{"page", 1}, {"size", 10}}).body["list"];
        // Two orders were paid, but one is listed: the delivery order, whose receiver is checked
        // next.
        ASSERT_EQ(list.size(), 1u);
        const Json detail = app.post("person/orderDetail", {{"orderId", list[0]["id"]}}).body["orderDetail"];
        // The receiver columns were dropped with the version stamp, so the name and address can
        // come only from the address the order points to.
        EXPECT_EQ(detail["received"], "王小明");
        EXPECT_EQ(detail["address"], "北京朝阳区建国路88号");
        // The order of these steps matters: the highest address is removed before a new one is
        // added. Ids taken from the remaining rows would be given out twice; the counter set by
        // the migration goes on to the next number.
        ASSERT_TRUE(app.post("person/delAddress", {{"id", addressId}}).ok());
        EXPECT_EQ(app.post("person/addAddress", {{"name", "王小明"},
                                                 {"phone", "13800000001"},
                                                 {"address", "北京朝阳区建国路88号"},
                                                 {"idnumber", "11010519491231002X"},
                                                 {"postCode", "100022"}})
                      .body.value("id", ""),
                  std::to_string(std::stoi(addressId) + 1));
    }
    SQLite::Database db(options.dbPath, SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM pragma_table_info('orders') WHERE name = 'request_body'")
                  .getInt(),
              0);
    // The orders are joined as "type:form" in order of type. "1:long 3:" says that the first was
    // placed in the long form and the delivery order in the current one, whose name is empty.
    EXPECT_EQ(db.execAndGet("SELECT group_concat(buy_type || ':' || form, ' ') FROM "
                            "(SELECT buy_type, form FROM orders ORDER BY buy_type)")
                  .getString(),
              "1:long 3:");
    // The two offers are joined by a space: OF2 fits type 1, and OF3 fits types 1, 2 and 3.
    EXPECT_EQ(
        db.execAndGet("SELECT group_concat(product_types, ' ') FROM "
                      "(SELECT product_types FROM coupon_offers WHERE id IN ('OF2', 'OF3') ORDER BY id)")
            .getString(),
        "1 1,2,3");
}

// Each order of a store of version 2, 3 or 4 keeps the form whose request placed it, read from the
// request it kept: the older delivery form's shape ("buyType" "3", "goldNum" and no "netMoney"); for
// current and fixed-term gold, the older long form unless the request named the order's own reading in
// the current form's keys. Keys of the other form beside them change nothing.
TEST(GatewayStore, EachOrderKeepsItsFormFromAnEarlierVersion) {
    // One stored order and the request it kept. `castPriceType` and `inputValue` are the order's
    // own reading, against which the keys of `body` are compared; `form` is the expected result,
    // empty for the current form.
    struct Case {
        const char* what;
        const char* buyType;
        const char* castPriceType;
        const char* inputValue;
        Json body;
        const char* form;
    };
    const Json current{{"buyCastPriceType", "2"}, {"buyPrice", "1"}, {"netMoney", "963.4"}};
    const Json longForm{{"goldNum", "1"}, {"originalPrice", "958.6"}, {"money", "963.4"}};
    // Takes the first body by value, so the shared ones stay as they are. Keys of `more` are
    // added, and replace those of the same name.
    auto with = [](Json body, const Json& more) {
        body.update(more);
        return body;
    };
    // The reading decides where keys of both forms are present. An order read as type "2" with
    // value "1" is of the current form if its body says the same. If the body says "1" and "958.6"
    // instead, those keys did not place the order, and it counts as the long form.
    const Case cases[] = {
        {"current gold, current form", "1", "2", "1", current, ""},
        {"current gold, current form carrying the long form's keys", "1", "2", "1", with(current, longForm),
         ""},
        {"current gold, older long form", "1", "2", "1", longForm, "long"},
        {"current gold, older long form carrying netMoney", "1", "2", "1",
         with(longForm, {{"netMoney", "963.4"}}), "long"},
        {"current gold, older long form naming another reading in the current form's keys", "1", "2", "1",
         with(longForm, {{"buyCastPriceType", "1"}, {"buyPrice", "958.6"}, {"netMoney", "963.4"}}), "long"},
        {"fixed term, current form",
         "2",
         "1",
         "958.6",
         {{"buyCastPriceType", "1"}, {"buyPrice", "958.6"}, {"netMoney", "961.48"}},
         ""},
        {"fixed term, older long form carrying netMoney",
         "2",
         "1",
         "958.6",
         {{"goldNum", "1"}, {"originalPrice", "958.6"}, {"money", "961.48"}, {"netMoney", "961.48"}},
         "long"},
        {"physical gold, current form",
         "3",
         "1",
         "4833",
         {{"buyCastPriceType", "1"}, {"buyPrice", "4833"}, {"netMoney", "4854.5"}},
         ""},
        {"physical gold, older delivery form",
         "3",
         "1",
         "4833",
         {{"goldNum", "5.206"}, {"money", "4854.5"}},
         "older"},
        {"physical gold, older delivery form's keys with netMoney",
         "3",
         "1",
         "4833",
         {{"goldNum", "5.206"}, {"money", "4854.5"}, {"netMoney", "4854.5"}},
         ""},
    };
    for (int version : {2, 3, 4}) {
        SCOPED_TRACE("version " + std::to_string(version));
        FileStore store("goldgw-forms");
        std::string error;
        {
            auto server = gateway::GatewayServer::start(store.options, &error);
            ASSERT_TRUE(server) << error;
            server->control("POST", "/control/customers", {{"phone", "13800000001"}});
            AppClient app(server->baseURL(), foundation::Settings::defaults());
            ASSERT_TRUE(app.login("13800000001", "abc123").ok());
            // One real order is placed to serve as the pattern for the rows inserted below.
            ASSERT_TRUE(app.post("deal/regOrderNoBySn", {{"buyType", "1"},
                                                         {"goldPrice", "958.6"},
                                                         {"buyCastPriceType", "2"},
                                                         {"buyPrice", "1"},
                                                         {"couponId", ""},
                                                         {"netMoney", "963.4"}})
                            .ok());
        }
        {
            SQLite::Database db(store.options.dbPath, SQLite::OPEN_READWRITE);
            // The request column must exist before the cases are inserted, as each row brings its
            // own body.
            addRequestBodies(db);
            int number = 0;
            for (const Case& c : cases) {
                // Fields that do not matter here are copied from an order already in the table. It
                // makes no difference which row LIMIT 1 picks: the copies share the pattern's
                // customer, price, state and time.
                SQLite::Statement copy(
                    db, "INSERT INTO orders (id, userid, buy_type, cast_price_type, input_value, "
                        "gold_price, state, created_at, pay_token, request_body) "
                        "SELECT ?, userid, ?, ?, ?, gold_price, state, created_at, ?, ? "
                        "FROM orders LIMIT 1");
                copy.bind(1, "form-" + std::to_string(++number));
                copy.bind(2, c.buyType);
                copy.bind(3, c.castPriceType);
                copy.bind(4, c.inputValue);
                // Each copy gets its own pay token, as it gets its own id, instead of sharing the
                // pattern's.
                copy.bind(5, "token-" + std::to_string(number));
                copy.bind(6, c.body.dump());
                copy.exec();
            }
            stampEarlierVersion(db, version);
        }
        ASSERT_TRUE(gateway::GatewayServer::start(store.options, &error)) << error;
        SQLite::Database db(store.options.dbPath, SQLite::OPEN_READONLY);
        // Counting starts again and the cases run in the same order, so "form-1" is the first case
        // here as it was when inserted.
        int number = 0;
        for (const Case& c : cases) {
            SQLite::Statement form(db, "SELECT form FROM orders WHERE id = ?");
            form.bind(1, "form-" + std::to_string(++number));
            ASSERT_TRUE(form.executeStep()) << c.what;
            EXPECT_EQ(form.getColumn(0).getString(), c.form) << c.what;
        }
    }
}

// An order keeps the fields it uses, not its request's body: keys a body carries beyond those (here 80,
// as many as the body's limit of items leaves room for) leave no trace anywhere in the store file.
TEST(GatewayStore, AnOrderKeepsTheFieldsItUsesNotItsBody) {
    FileStore store("goldgw-body");
    std::string error;
    {
        auto server = gateway::GatewayServer::start(store.options, &error);
        ASSERT_TRUE(server) << error;
        server->control("POST", "/control/customers", {{"phone", "13800000001"}});
        AppClient app(server->baseURL(), foundation::Settings::defaults());
        ASSERT_TRUE(app.login("13800000001", "abc123").ok());
        Json order{{"buyType", "1"},          {"goldPrice", "958.6"},
                   {"buyCastPriceType", "2"}, {"buyPrice", "1"},
                   {"couponId", ""},          {"netMoney", "963.4"},
                   {"userip", "127.0.0.1"},   {"productname", "Quorvel--活期金 "}};
        // The 80 extra keys come on top of the 8 the order is made of, 88 in all. Their values
        // share one phrase, so a single search finds any of them.
        for (int key = 0; key < 80; ++key)
            order["extra" + std::to_string(key)] = "unused-by-any-order-" + std::to_string(key);
        GatewayAnswer placed = app.post("deal/regOrderNoBySn", order);
        ASSERT_TRUE(placed.ok()) << placed.message;
    }
    SQLite::Database db(store.options.dbPath, SQLite::OPEN_READONLY);
    std::vector<std::pair<std::string, std::string>> columns;
    // Joining each table with its column list gives every column of the file, so columns added to
    // the schema later are searched too.
    SQLite::Statement tables(db,
                             "SELECT m.name, c.name FROM sqlite_master AS m, pragma_table_info(m.name) AS c "
                             "WHERE m.type = 'table'");
    while (tables.executeStep())
        columns.emplace_back(tables.getColumn(0).getString(), tables.getColumn(1).getString());
    // An empty list would let the loop below pass without having looked at anything.
    ASSERT_FALSE(columns.empty());
    for (const auto& [table, column] : columns) {
        // Names cannot be bound as parameters, so they are quoted into the text. The cast lets
        // numbers and binary values be searched as text like the rest.
        SQLite::Statement found(db, "SELECT COUNT(*) FROM \"" + table + "\" WHERE instr(CAST(\"" + column +
                                        "\" AS TEXT), 'unused-by-any-order') > 0");
        ASSERT_TRUE(found.executeStep());
        EXPECT_EQ(found.getColumn(0).getInt(), 0) << table << "." << column;
    }
}

// A packet sent in the simulated future still lapses 24 simulated hours later when the simulator is
// started again on the same file meanwhile: the store keeps the clock, stopped or running.
TEST(GatewayStore, ARestartOnTheSameFileGoesOnFromTheSimulatedTime) {
    FileStore store("goldgw-clock");
    const gateway::GatewayOptions& options = store.options;
    // Two days ahead of the real time, so that a restart falling back to the machine's clock would
    // give a clearly smaller value.
    const double future =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() +
        2 * 86400.0;
    // A null input means a GET, anything else a POST with that JSON. A failed call is reported but
    // does not stop the test, so an empty object is returned in its place; a body that is not JSON
    // does not throw either.
    auto call = [](gateway::GatewayServer& server, const std::string& path, const Json& input) {
        httplib::Client client(server.baseURL());
        auto result =
            input.is_null() ? client.Get(path) : client.Post(path, input.dump(), "application/json");
        EXPECT_TRUE(result && result->status == 200) << path;
        return result ? Json::parse(result->body, nullptr, false) : Json::object();
    };
    // Whether the sender's packet has lapsed, as the sender's records show it.
    auto lapsed = [](gateway::GatewayServer& server) {
        // Logs in afresh, since it is called on a server started after the packet was sent. The
        // sender has sent one packet, so the first record is the one meant.
        AppClient sender(server.baseURL(), foundation::Settings::defaults());
        EXPECT_TRUE(sender.login("13800000001", "abc123").ok());
        return sender.post("redEnvelope/findMySendRedEnvelope").body["data"][0].value("is_unable", "") == "2";
    };
    std::string error;
    {
        auto server = gateway::GatewayServer::start(options, &error);
        ASSERT_TRUE(server) << error;
        // The clock is set before the customer and the packet are made, so the packet's 24 hours
        // count from this future time.
        call(*server, "/control/clock", {{"now", future}});
        call(*server, "/control/customers",
             {{"phone", "13800000001"}, {"balances", {{"gold_active", "10"}}}});
        call(*server, "/control/redPackets",
             {{"from", "13800000001"}, {"type", "1"}, {"weight", "1"}, {"num", 1}});
        call(*server, "/control/clock", {{"advance", 3600}});
    }
    double stoppedAt = 0;
    {
        auto server = gateway::GatewayServer::start(options, &error);
        ASSERT_TRUE(server) << error;
        const Json clock = call(*server, "/control/clock", nullptr);
        // Exactly the time at which the first server ended: a stopped clock does not move while no
        // server runs.
        EXPECT_EQ(clock["now"], future + 3600);
        EXPECT_EQ(clock["frozen"], true);
        // One hour passed before the restart and 22 are added now: 23 hours, so the packet must
        // still be open.
        call(*server, "/control/clock", {{"advance", 22 * 3600}});
        EXPECT_FALSE(lapsed(*server)) << "23 hours after sending";
        // 3600 + 79200 + 3601 = 86401 seconds since sending, one more than the 86400 of a full
        // day.
        stoppedAt = call(*server, "/control/clock", {{"advance", 3601}})["now"];
        EXPECT_TRUE(lapsed(*server)) << "24 hours and a second after sending";
        // The clock is left running when this server ends, for the second half of the test.
        call(*server, "/control/clock", {{"run", true}});
    }
    {
        auto server = gateway::GatewayServer::start(options, &error);
        ASSERT_TRUE(server) << error;
        const Json clock = call(*server, "/control/clock", nullptr);
        EXPECT_EQ(clock["frozen"], false);
        // The lower bound rules out a return to real time, which is about three days earlier. The
        // upper bound leaves a minute for the restart itself and rules out a jump ahead.
        EXPECT_GE(clock["now"].get<double>(), stoppedAt);
        EXPECT_LT(clock["now"].get<double>(), stoppedAt + 60) << "running on from where it was let go";
    }
}

} // namespace
} // namespace gatewaytest
