/*
 * Lets a test set up and inspect the simulator over HTTP. A request's body is parsed, its path and
 * method pick one operation, and exceptions thrown on the way become error replies. The operations
 * work on one shared SimulatorState, and those here that use its store hold its lock while they
 * do. Changes made of several writes run in a transaction opened under that lock, so leaving
 * before the commit, by a return or an exception, undoes them. Times come from the simulated
 * clock, not the machine's.
 */
#include "gateway/control/ControlApi.h"

#include "gateway/control/ControlReply.h"
#include "gateway/control/DeliveryControl.h"
#include "gateway/control/OrderControl.h"
#include "gateway/server/SimulatorState.h"
#include "gateway/store/ClockRecords.h"
#include "gateway/store/CustomerSeed.h"
#include "gateway/store/InvitationRecords.h"
#include "gateway/store/MarketRecords.h"
#include "gateway/store/RedPacketRecords.h"
#include "gateway/store/SessionRecords.h"
#include "gateway/store/SmsCodeRecords.h"
#include "gateway/support/RedPacketSplit.h"
#include "platform/security/MD5.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <charconv>

namespace gateway {

namespace {

using Json = nlohmann::json;
using Query = std::multimap<std::string, std::string>;
using decimal::Decimal;

// A missing key and an empty value both give an empty text, so callers cannot tell them apart. For
// a key given twice, one of its values is returned.
std::string queryValue(const Query& query, const std::string& key) {
    auto it = query.find(key);
    return it == query.end() ? std::string() : it->second;
}

// An absent value becomes JSON null, which keeps it distinct from a text that is present but
// empty.
Json optionalJson(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

// Reads balances and sessions with separate queries, so the caller must hold the state's lock for
// them to belong together; customer() does. Of the trade password only its being set, the wrong
// count and the freeze are told.
Json customerJson(Store& store, const Customer& customer) {
    const Balances balances = CustomerRecords(store).balances(customer.userid);
    Json sessions = Json::array();
    // The query does not filter by state, so superseded sessions are listed too, in the order they
    // were issued.
    Store::Query query =
        store.query("SELECT token, state, expires_at FROM sessions WHERE userid = ? ORDER BY issued_at");
    query->bind(1, customer.userid);
    while (query->executeStep()) {
        sessions.push_back({{"token", query->getColumn(0).getString()},
                            {"state", query->getColumn(1).getString()},
                            {"expiresAt", query->getColumn(2).getInt64()}});
    }
    return Json{
        {"userid", customer.userid},
        {"phone", customer.phone},
        // The login password's digest as the application sent it (tests check that only the digest
        // ever left the device).
        {"passwordDigest", customer.passwordDigest},
        {"realName", optionalJson(customer.realName)},
        {"idNumber", optionalJson(customer.idNumber)},
        {"tradePassword",
         {{"set", customer.tradePasswordDigest.has_value()},
          {"wrongCount", customer.tradeWrongCount},
          {"frozenUntil", customer.tradeFrozenUntil ? Json(*customer.tradeFrozenUntil) : Json(nullptr)}}},
        {"balances",
         {{"gold_all", balances.goldAll().toString()},
          {"gold_active", balances.goldActive.toString()},
          {"gold_solid", balances.goldSolid.toString()},
          {"gold_freeze", balances.goldFreeze.toString()},
          {"profit_yes", balances.profitYes.toString()},
          {"profit_all", balances.profitAll.toString()}}},
        {"bankCard", {{"number", customer.bankCard}, {"bankName", customer.bankName}}},
        {"oldBankCard", customer.oldBankCard},
        {"sessions", sessions},
    };
}

} // namespace

// Searching from position 0 only makes this a prefix test: "/control/price" is served, while
// "/controls" is not.
bool ControlApi::serves(const std::string& path) {
    return path == "/control" || path.rfind("/control/", 0) == 0;
}

// A body sent with GET is ignored, and an empty one becomes an empty object, so operations with
// defaults work without a body: a bare POST to "/control/reset" loads "base".
HttpReply ControlApi::handle(const HttpRequest& request) {
    Json input = Json::object();
    if (!request.body.empty() && request.method != "GET") {
        // Parsing with exceptions off marks bad input as discarded, so it gets its own message;
        // this line stands outside the try block of call().
        input = Json::parse(request.body, nullptr, false);
        if (input.is_discarded()) return ControlReply::error(400, "the request body is not JSON");
    }
    return call(request.method, request.path, input, request.params);
}

// Tries the operations from top to bottom. Entries that test only the path pass the method on and
// tell the cases apart themselves. The order operations come from a helper that gives no reply for
// what it does not know, so the search goes on after it; whatever matches nothing ends as 404.
HttpReply ControlApi::call(const std::string& method, const std::string& path, const Json& input,
                           const Query& query) {
    // The SQLite handler must come before the general one, because its exception type derives from
    // std::exception and would otherwise be caught there as a bad request.
    try {
        if (path == "/control/reset" && method == "POST") return reset(input);
        if (path == "/control/customers" && method == "POST") return seedCustomer(input);
        if (path == "/control/customers" && method == "GET") return customer(query);
        if (path == "/control/sessions" && method == "POST") return newSession(input);
        if (path == "/control/price") return price(method, input);
        if (path == "/control/sms" && method == "GET") return smsCode(query);
        if (path == "/control/faults") return faults(method, input);
        if (path == "/control/requests") return requests(method, query);
        if (path == "/control/clock") return clock(method, input);
        if (path == "/control/config") return config(method, input);
        if (auto reply = answerOrderControl(m_state, method, path, input, query)) return *reply;
        if (path == "/control/delivery-orders" && method == "POST") return seedDeliveryOrders(m_state, input);
        if (path == "/control/redPackets" && method == "POST") return sendRedPacket(input);
        if (path == "/control/redPackets/claims" && method == "POST") return claimRedPacket(input);
        if (path == "/control/invitations" && method == "POST") return registerInvitedFriend(input);
        if (path == "/control/trades/paid" && method == "POST") return tradePaid(input);
    } catch (const SQLite::Exception& e) {
        // What the store refuses (a value another row holds, a row that is not there) is a conflict with
        // the store's state; anything else it fails with, a full disk among them, is no fault of the call.
        if ((e.getErrorCode() & 0xff) == SQLITE_CONSTRAINT) return ControlReply::error(409, e.what());
        // The mask above cuts an extended result code down to its primary one: a unique violation,
        // 2067, gives 19, which is SQLITE_CONSTRAINT. Only codes of other families reach this
        // line.
        return ControlReply::error(503, std::string("the store failed: ") + e.what());
    } catch (const std::exception& e) {
        // This also catches what the JSON library throws for a field of the wrong type, so
        // operations can read fields without checking each one: "num" given as a text ends here as
        // a 400.
        return ControlReply::error(400, e.what());
    }
    return ControlReply::error(404, "no control operation " + method + " " + path);
}

// Faults and log are cleared only once the fixture has loaded, so a refused reset leaves both as
// they were.
HttpReply ControlApi::reset(const Json& input) {
    // value() throws on anything but an object, so other JSON falls back to the default fixture
    // instead.
    const std::string fixture = input.is_object() ? input.value("fixture", "base") : "base";
    std::lock_guard guard(m_state.lock);
    std::string problem;
    if (!loadFixture(m_state, fixture, &problem)) return ControlReply::error(400, problem);
    m_state.faults.clear();
    m_state.log.clear();
    return ControlReply::ok({{"fixture", fixture}});
}

// Checks the ID number and the inviter before writing, so each conflict gets a message naming it.
// A number already registered shows only in the seeding itself, which then returns no userid.
HttpReply ControlApi::seedCustomer(const Json& input) {
    std::string problem;
    std::optional<CustomerSeed> seed = CustomerSeed::fromJson(input, &problem);
    if (!seed) return ControlReply::error(400, problem);
    std::lock_guard guard(m_state.lock);
    Store& store = *m_state.store;
    CustomerRecords customers(store);
    if (seed->idNumber && customers.isIdentityNumberTaken(*seed->idNumber, {}))
        return ControlReply::error(409, "the ID number " + *seed->idNumber + " is another customer's");
    if (seed->inviterUserid && !customers.findById(*seed->inviterUserid))
        return ControlReply::error(409, "the inviter " + *seed->inviterUserid + " is no customer");
    // Covers the customer and the optional first session together: if issuing the token fails, the
    // customer is not kept either.
    SQLite::Transaction transaction(store.db());
    std::optional<std::string> userid = gateway::seedCustomer(store, *seed, m_state.clock.nowSeconds());
    if (!userid) return ControlReply::error(409, "the number " + seed->phone + " is already registered");
    Json answer{{"userid", *userid}, {"phone", seed->phone}};
    // With "login" the answer carries a token at once, which saves the test a separate call to
    // newSession().
    if (input.value("login", false)) {
        answer["token"] = SessionRecords(store).issue(*userid, m_state.clock.nowSeconds(),
                                                      m_state.config.sessionTtlSeconds);
    }
    transaction.commit();
    return ControlReply::ok(answer);
}

// A fresh session of a customer who is already registered, as a login gives it: the older token is
// superseded.
HttpReply ControlApi::newSession(const Json& input) {
    const std::string phone = input.is_object() ? input.value("phone", "") : "";
    std::lock_guard guard(m_state.lock);
    Store& store = *m_state.store;
    std::optional<Customer> found = CustomerRecords(store).findByPhone(phone);
    if (!found) return ControlReply::error(404, "no customer with the number " + phone);
    // Superseding the older token and storing the new one belong together; a failure between them
    // must not leave the customer without the old session.
    SQLite::Transaction transaction(store.db());
    Json answer{{"userid", found->userid}, {"phone", phone}};
    answer["token"] = SessionRecords(store).issue(found->userid, m_state.clock.nowSeconds(),
                                                  m_state.config.sessionTtlSeconds);
    transaction.commit();
    return ControlReply::ok(answer);
}

// "phone" wins when both keys are given; "userid" is looked at only when the phone is missing or
// empty.
HttpReply ControlApi::customer(const Query& query) {
    std::lock_guard guard(m_state.lock);
    Store& store = *m_state.store;
    CustomerRecords customers(store);
    const std::string phone = queryValue(query, "phone");
    std::optional<Customer> found =
        phone.empty() ? customers.findById(queryValue(query, "userid")) : customers.findByPhone(phone);
    if (!found) return ControlReply::error(404, "no such customer");
    return ControlReply::ok(customerJson(store, *found));
}

// POST adds a price at the simulated time and GET only reads. Both end by reading the current
// price back from the store, under the same lock as the addition.
HttpReply ControlApi::price(const std::string& method, const Json& input) {
    std::lock_guard guard(m_state.lock);
    MarketRecords market(*m_state.store);
    if (method == "POST") {
        const std::string text = input.is_object() ? input.value("price", "") : "";
        const Decimal value = Decimal::parse(text);
        // Rounding down to two decimals must leave the value unchanged: 780.55 passes, while
        // 780.555 becomes 780.55, differs and is refused. Unreadable text shows as NaN and is
        // tested first, before the sign or the rounding is asked for.
        if (value.isNaN() || value.sign() <= 0 || value.rounded(2, decimal::RoundingMode::Down) != value) {
            return ControlReply::error(400,
                                       "\"price\" must be a positive decimal text with at most two decimals");
        }
        // The parsed value's own text is stored, not the text as it was sent.
        market.addPrice(m_state.clock.nowSeconds(), value.toString());
    } else if (method != "GET") {
        return ControlReply::error(405, "GET or POST");
    }
    // With no price on record, a GET answers an empty text instead of an error.
    return ControlReply::ok({{"price", market.currentPrice().value_or("")}});
}

// Hands out the code itself, so a test can complete a verification without receiving a message.
// The code's purpose is given under "status".
HttpReply ControlApi::smsCode(const Query& query) {
    std::lock_guard guard(m_state.lock);
    std::optional<SmsCode> code = SmsCodeRecords(*m_state.store).latest(queryValue(query, "phone"));
    if (!code) return ControlReply::error(404, "no code was sent to this number");
    return ControlReply::ok({{"phone", code->phone},
                             {"status", code->purpose},
                             {"code", code->code},
                             {"issuedAt", code->issuedAt},
                             {"expiresAt", code->expiresAt},
                             {"used", code->used}});
}

// GET lists the pending faults and DELETE drops them; past those two, the input is read as a fault
// to add, and the reply gives the id under which it was queued.
HttpReply ControlApi::faults(const std::string& method, const Json& input) {
    if (method == "GET") return ControlReply::ok({{"faults", m_state.faults.pending()}});
    if (method == "DELETE") {
        m_state.faults.clear();
        return ControlReply::ok({{"faults", Json::array()}});
    }
    std::string problem;
    std::optional<Fault> fault = Fault::fromJson(input, &problem);
    if (!fault) return ControlReply::error(400, problem);
    return ControlReply::ok({{"id", m_state.faults.add(std::move(*fault))}});
}

// "last" is given after a DELETE too, so a caller can clear the log and still know from which
// number to go on.
HttpReply ControlApi::requests(const std::string& method, const Query& query) {
    if (method == "DELETE") {
        m_state.log.clear();
        return ControlReply::ok({{"requests", Json::array()}, {"last", m_state.log.lastSeq()}});
    }
    long long since = 0;
    const std::string sinceText = queryValue(query, "since");
    // The parse result is not tested because a failure leaves since at 0: a missing or non-numeric
    // text asks from the start, and "12abc" counts as 12.
    std::from_chars(sinceText.data(), sinceText.data() + sinceText.size(), since);
    return ControlReply::ok({{"requests", m_state.log.query(queryValue(query, "path"), since)},
                             {"last", m_state.log.lastSeq()},
                             {"bytes", m_state.log.bytes()}});
}

// Both numbers are checked before either is applied, so a refused change leaves the clock
// untouched.
HttpReply ControlApi::clock(const std::string& method, const Json& input) {
    if (method == "POST") {
        if (!input.is_object()) return ControlReply::error(400, "the clock change must be a JSON object");
        const auto now = input.find("now");
        const auto advance = input.find("advance");
        if (now != input.end() && !now->is_number())
            return ControlReply::error(400, "\"now\" must be seconds since 1970");
        if (advance != input.end() && !advance->is_number())
            return ControlReply::error(400, "\"advance\" must be a number of seconds");
        // The store keeps the clock, so that a restart on the same file goes on from its time.
        std::lock_guard guard(m_state.lock);
        // The order matters when several keys come together: "now" 1000 with "advance" 60 ends at
        // 1060, and "run" then acts on that time. The state is saved once, after all of them.
        if (now != input.end()) m_state.clock.set(now->get<double>());
        if (advance != input.end()) m_state.clock.advance(advance->get<double>());
        if (input.value("run", false)) m_state.clock.run();
        ClockRecords(*m_state.store).save(m_state.clock.state());
    }
    return ControlReply::ok({{"now", m_state.clock.now()}, {"frozen", m_state.clock.isFrozen()}});
}

// The configuration is saved only after apply() has accepted the input. Either method answers with
// the whole configuration, so a POST shows the values now in force.
HttpReply ControlApi::config(const std::string& method, const Json& input) {
    std::lock_guard guard(m_state.lock);
    if (method == "POST") {
        std::string problem;
        if (!m_state.config.apply(input, &problem)) return ControlReply::error(400, problem);
        saveSimulatorConfig(*m_state.store, m_state.config);
    }
    return ControlReply::ok(m_state.config.toJson());
}

// Everything that depends on the input alone, the splitting included, is settled before the lock
// is taken; the sender and the balance are then checked under it.
HttpReply ControlApi::sendRedPacket(const Json& input) {
    if (!input.is_object()) return ControlReply::error(400, "the sending must be a JSON object");
    const std::string type = input.value("type", "2");
    const std::optional<Decimal> total = parseGrams(input.value("weight", ""));
    const int num = input.value("num", 1);
    if (!total || num < 1 || num > kMostShares || (type != "1" && type != "2"))
        return ControlReply::error(400,
                                   "type \"1\" or \"2\", a weight with at most three decimals, num 1 to 100");
    // Type "1" may have no equal split and then yields nothing. The random split returns a plain
    // vector, which is wrapped so that both branches have the same type.
    std::optional<std::vector<Decimal>> shares =
        type == "1" ? splitEqually(*total, num) : std::optional(splitAtRandom(*total, num, 1));
    // The total must cover the least share for every receiver: 3 shares need at least three times
    // kLeastShareGrams.
    if (!shares || *total < Decimal::parse(kLeastShareGrams) * Decimal::fromInteger(num))
        return ControlReply::error(400, "the weight does not split into such shares");
    std::lock_guard guard(m_state.lock);
    Store& store = *m_state.store;
    std::optional<Customer> sender = CustomerRecords(store).findByPhone(input.value("from", ""));
    if (!sender) return ControlReply::error(404, "no sender with that number");
    // Sending the whole balance is allowed, as only a larger total is refused. The lock stays held
    // from this check through the sending, so another operation under it cannot spend the gold in
    // between.
    if (*total > CustomerRecords(store).balances(sender->userid).goldActive)
        return ControlReply::error(409, "the sender's current gold is short");
    SQLite::Transaction transaction(store.db());
    const std::string id = RedPacketRecords(store).send(sender->userid, type, *shares,
                                                        input.value("remarks", "财源滚滚，万事如意！"),
                                                        m_state.clock.nowSeconds());
    transaction.commit();
    return ControlReply::ok(
        {{"packetId", id}, {"url", m_state.publicBaseURL + "/PelloranGateWay/hongbao.jsp?id=" + id}});
}

// Claims a packet for a phone number, named either by its id or through its sender. The
// transaction is already open during the lookup; the early returns there leave it uncommitted,
// with nothing written.
HttpReply ControlApi::claimRedPacket(const Json& input) {
    if (!input.is_object()) return ControlReply::error(400, "the claim must be a JSON object");
    const std::string phone = input.value("phone", "");
    std::lock_guard guard(m_state.lock);
    Store& store = *m_state.store;
    SQLite::Transaction transaction(store.db());
    std::string packetId = input.value("packetId", "");
    // Without an id, the sender's number stands in for it, and the first packet in the list from
    // sentBy() is taken.
    if (packetId.empty()) {
        std::optional<Customer> sender = CustomerRecords(store).findByPhone(input.value("from", ""));
        if (!sender) return ControlReply::error(404, "name \"packetId\" or the sender's number as \"from\"");
        std::vector<RedPacket> sent = RedPacketRecords(store).sentBy(sender->userid);
        if (sent.empty()) return ControlReply::error(404, "the sender has sent no red packet");
        packetId = sent.front().id;
    }
    // A refused claim is not an error of this call: the outcome goes into the reply as text, and
    // the transaction is committed either way.
    const ClaimOutcome outcome = RedPacketRecords(store).claim(packetId, phone, m_state.clock.nowSeconds());
    transaction.commit();
    return ControlReply::ok({{"packetId", packetId}, {"outcome", claimRefusalText(outcome)}});
}

// Registers a friend under an existing inviter. The inviter is looked up first, so an unknown one
// is answered with 404 before anything is written.
HttpReply ControlApi::registerInvitedFriend(const Json& input) {
    if (!input.is_object()) return ControlReply::error(400, "the invitation must be a JSON object");
    std::lock_guard guard(m_state.lock);
    Store& store = *m_state.store;
    const std::string inviter = input.value("inviter", "");
    if (!CustomerRecords(store).findById(inviter)) return ControlReply::error(404, "no inviter " + inviter);
    CustomerSeed seed;
    seed.phone = input.value("phone", "");
    // The caller gives the password in plain form, while the customer record keeps the digest the
    // application would send, so it is digested here.
    seed.passwordDigest = security::md5Hex(input.value("password", "abc123"));
    seed.inviterUserid = inviter;
    SQLite::Transaction transaction(store.db());
    std::optional<std::string> userid = gateway::seedCustomer(store, seed, m_state.clock.nowSeconds());
    // Returning here skips the commit, so whatever the seeding wrote before it found the number
    // taken is rolled back.
    if (!userid) return ControlReply::error(409, "the number " + seed.phone + " is already registered");
    transaction.commit();
    return ControlReply::ok({{"userid", *userid}, {"phone", seed.phone}});
}

// Reports a paid purchase to the invitation records without placing an order, so a test can reach
// the inviter's reward directly.
HttpReply ControlApi::tradePaid(const Json& input) {
    const std::string userid = input.is_object() ? input.value("userid", "") : "";
    // The grams the paid purchase came to; by default just enough for the inviter's reward.
    const Json given =
        input.is_object() ? input.value("grams", Json(InvitationRecords::kRewardLeastGrams)) : Json();
    // The weight must come as a text: the number 10 instead of "10" turns into an empty text,
    // parses to NaN and is refused below. Input that is not an object takes the same way.
    const decimal::Decimal grams = decimal::Decimal::parse(given.is_string() ? given.get<std::string>() : "");
    if (grams.isNaN()) return ControlReply::error(400, "\"grams\" must be a decimal text");
    std::lock_guard guard(m_state.lock);
    Store& store = *m_state.store;
    if (!CustomerRecords(store).findById(userid)) return ControlReply::error(404, "no customer " + userid);
    SQLite::Transaction transaction(store.db());
    // Runs inside the transaction because one payment may lead to several writes, which must be
    // kept or dropped together.
    InvitationRecords(store).tradePaid(userid, grams, m_state.clock.nowSeconds());
    transaction.commit();
    return ControlReply::ok({{"userid", userid}});
}

} // namespace gateway
