/*
 * Reads and writes customers, their balances and their gold ledger through prepared statements on
 * one store. A customer row and its balances row are created together, and the setters then update
 * those rows by userid, so create() has to come first. Trade-password state is spread over several
 * columns, which the setters change together so that a new password or a freeze also ends an
 * earlier proof. Gold amounts are stored as decimal text and parsed on reading. No method opens a
 * transaction, so steps that belong together rely on the caller's.
 */
#include "gateway/store/CustomerRecords.h"

#include "gateway/support/TextChecks.h"

#include "gateway/store/Store.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

namespace {

using decimal::Decimal;

// Keeps NULL apart from empty text, which getString() alone would merge. Customer::isVerified()
// depends on this, as it asks only whether the values are present.
std::optional<std::string> optionalText(const SQLite::Column& column) {
    if (column.isNull()) return std::nullopt;
    return column.getString();
}

// NULL means the event has not happened or has been cleared; a plain getInt64() would turn it into
// time 0.
std::optional<long long> customerOptionalTime(const SQLite::Column& column) {
    if (column.isNull()) return std::nullopt;
    return column.getInt64();
}

void bindOptionalTime(Store::Query& statement, int index, std::optional<long long> value) {
    if (value) {
        statement->bind(index, static_cast<int64_t>(*value));
    } else {
        // Binding an index without a value stores NULL, which customerOptionalTime() reads back as
        // no time.
        statement->bind(index);
    }
}

// A proof of the trade password holds for the password it was given for, while it is not frozen: a new
// password and a freeze end it.
constexpr const char* kEndTradeProof = "trade_verified_at = NULL, trade_verified_token = ''";

} // namespace

// Both public lookups end here, so they fill the same fields. The condition is pasted into the SQL
// and must therefore be fixed text with exactly one placeholder; the value to look for is bound,
// never pasted. Only the first matching row is read.
std::optional<Customer> CustomerRecords::findWhere(const char* condition, const std::string& value) {
    Store::Query query =
        m_store.query(std::string("SELECT userid, phone, password_digest, real_name, id_number, "
                                  "trade_password_digest, trade_wrong_count, trade_frozen_until, "
                                  "trade_verified_at, bank_card, bank_name, old_bank_card, "
                                  "inviter_userid, trade_verified_token FROM customers WHERE ") +
                      condition);
    query->bind(1, value);
    if (!query->executeStep()) return std::nullopt;
    Customer customer;
    // The indexes follow the SELECT list above, where trade_verified_token comes last, as column
    // 13. A new column is best added at the end so that the others keep their positions.
    customer.userid = query->getColumn(0).getString();
    customer.phone = query->getColumn(1).getString();
    customer.passwordDigest = query->getColumn(2).getString();
    customer.realName = optionalText(query->getColumn(3));
    customer.idNumber = optionalText(query->getColumn(4));
    customer.tradePasswordDigest = optionalText(query->getColumn(5));
    customer.tradeWrongCount = query->getColumn(6).getInt();
    customer.tradeFrozenUntil = customerOptionalTime(query->getColumn(7));
    customer.tradeVerifiedAt = customerOptionalTime(query->getColumn(8));
    customer.bankCard = query->getColumn(9).getString();
    customer.bankName = query->getColumn(10).getString();
    customer.oldBankCard = query->getColumn(11).getString();
    customer.inviterUserid = optionalText(query->getColumn(12));
    customer.tradeVerifiedToken = query->getColumn(13).getString();
    return customer;
}

std::optional<Customer> CustomerRecords::findByPhone(const std::string& phone) {
    return findWhere("phone = ?", phone);
}

std::optional<Customer> CustomerRecords::findById(const std::string& userid) {
    return findWhere("userid = ?", userid);
}

std::string CustomerRecords::create(const std::string& phone, const std::string& passwordDigest,
                                    long long now, const std::optional<std::string>& inviterUserid) {
    // The bare MAX over the indexed expression reads the last entry of customers_by_number.
    Store::Query last = m_store.query("SELECT MAX(CAST(userid AS INTEGER)) FROM customers");
    // An aggregate without GROUP BY gives one row even on an empty table, so the result of the
    // step needs no check; the empty case shows up as NULL instead.
    last->executeStep();
    // An empty table gives 10000 + 1, so the first customer is "10001"; after a highest id of
    // 10041 comes "10042". The cast to a number matters because as text "9999" would sort above
    // "10001". Reading the maximum and inserting must stay in one transaction, or two callers
    // could arrive at the same number.
    const int64_t next = (last->getColumn(0).isNull() ? 10000 : last->getColumn(0).getInt64()) + 1;
    std::string userid = std::to_string(next);
    Store::Query insert = m_store.query("INSERT INTO customers (userid, phone, password_digest, created_at, "
                                        "inviter_userid) VALUES (?, ?, ?, ?, ?)");
    insert->bind(1, userid);
    insert->bind(2, phone);
    insert->bind(3, passwordDigest);
    insert->bind(4, static_cast<int64_t>(now));
    if (inviterUserid) {
        insert->bind(5, *inviterUserid);
    } else {
        // Stores NULL, so that findWhere() reports no inviter instead of an empty id.
        insert->bind(5);
    }
    insert->exec();
    // The amounts come from the table's column defaults. The row has to exist from the start
    // because setBalances() only updates and would otherwise change nothing.
    Store::Query balances = m_store.query("INSERT INTO balances (userid) VALUES (?)");
    balances->bind(1, userid);
    balances->exec();
    return userid;
}

void CustomerRecords::setPasswordDigest(const std::string& userid, const std::string& digest) {
    Store::Query update = m_store.query("UPDATE customers SET password_digest = ? WHERE userid = ?");
    update->bind(1, digest);
    update->bind(2, userid);
    update->exec();
}

// Writes the ID number twice: as typed, for reading back, and as identityKey(), for comparing.
// Both must change together, since isIdentityNumberTaken() looks only at the key.
void CustomerRecords::setRealName(const std::string& userid, const std::string& name,
                                  const std::string& idNumber, long long now) {
    Store::Query update =
        m_store.query("UPDATE customers SET real_name = ?, id_number = ?, id_number_key = ?, "
                      "real_name_at = ? WHERE userid = ?");
    update->bind(1, name);
    update->bind(2, idNumber);
    update->bind(3, identityKey(idNumber));
    update->bind(4, static_cast<int64_t>(now));
    update->bind(5, userid);
    update->exec();
}

// Applies the same identityKey() as setRealName(), so different spellings with one key count as
// the same number. Leaving out `exceptUserid` lets a customer give their own number again.
bool CustomerRecords::isIdentityNumberTaken(const std::string& idNumber, const std::string& exceptUserid) {
    Store::Query query = m_store.query("SELECT 1 FROM customers WHERE id_number_key = ? AND userid <> ?");
    query->bind(1, identityKey(idNumber));
    query->bind(2, exceptUserid);
    return query->executeStep();
}

// The count, the freeze and the proof are reset in the same statement as the digest, so the new
// password never stands beside the state of the old one.
void CustomerRecords::setTradePassword(const std::string& userid, const std::string& digest) {
    Store::Query update =
        m_store.query(std::string("UPDATE customers SET trade_password_digest = ?, trade_wrong_count = 0, "
                                  "trade_frozen_until = NULL, ") +
                      kEndTradeProof + " WHERE userid = ?");
    update->bind(1, digest);
    update->bind(2, userid);
    update->exec();
}

void CustomerRecords::setTradeAttempts(const std::string& userid, int wrongCount,
                                       std::optional<long long> frozenUntil) {
    // The proof columns join the SET list only for a freeze. That added text has no placeholder,
    // so positions 1 to 3 hold in both forms. Without `frozenUntil` the column is set to NULL,
    // which lifts an earlier freeze and leaves the proof alone.
    Store::Query update = m_store.query(
        std::string("UPDATE customers SET trade_wrong_count = ?, trade_frozen_until = ?") +
        (frozenUntil ? std::string(", ") + kEndTradeProof : std::string()) + " WHERE userid = ?");
    update->bind(1, wrongCount);
    bindOptionalTime(update, 2, frozenUntil);
    update->bind(3, userid);
    update->exec();
}

// Time and token are written as a pair, because the proof belongs to the session that gave it;
// kEndTradeProof clears the same pair.
void CustomerRecords::setTradeVerified(const std::string& userid, long long at, const std::string& token) {
    Store::Query update = m_store.query(
        "UPDATE customers SET trade_verified_at = ?, trade_verified_token = ? WHERE userid = ?");
    update->bind(1, static_cast<int64_t>(at));
    update->bind(2, token);
    update->bind(3, userid);
    update->exec();
}

// Replaces all three card columns, so a caller changing one must pass the present values of the
// others.
void CustomerRecords::setBankCard(const std::string& userid, const std::string& number,
                                  const std::string& bankName, const std::string& oldCard) {
    Store::Query update = m_store.query(
        "UPDATE customers SET bank_card = ?, bank_name = ?, old_bank_card = ? WHERE userid = ?");
    update->bind(1, number);
    update->bind(2, bankName);
    update->bind(3, oldCard);
    update->bind(4, userid);
    update->exec();
}

Balances CustomerRecords::balances(const std::string& userid) {
    Store::Query query = m_store.query("SELECT gold_active, gold_solid, gold_freeze, profit_yes, profit_all "
                                       "FROM balances WHERE userid = ?");
    query->bind(1, userid);
    Balances balances;
    // Without a balances row the defaults of Balances are returned, so the caller cannot tell a
    // missing row from a customer who has those amounts.
    if (query->executeStep()) {
        balances.goldActive = Decimal::parse(query->getColumn(0).getString());
        balances.goldSolid = Decimal::parse(query->getColumn(1).getString());
        balances.goldFreeze = Decimal::parse(query->getColumn(2).getString());
        balances.profitYes = Decimal::parse(query->getColumn(3).getString());
        balances.profitAll = Decimal::parse(query->getColumn(4).getString());
    }
    return balances;
}

// Writes absolute amounts, not differences. A caller that reads, adjusts and writes back must do
// so in one transaction, or a change made in between is overwritten.
void CustomerRecords::setBalances(const std::string& userid, const Balances& balances) {
    Store::Query update =
        m_store.query("UPDATE balances SET gold_active = ?, gold_solid = ?, gold_freeze = ?, "
                      "profit_yes = ?, profit_all = ? WHERE userid = ?");
    update->bind(1, balances.goldActive.toString());
    update->bind(2, balances.goldSolid.toString());
    update->bind(3, balances.goldFreeze.toString());
    update->bind(4, balances.profitYes.toString());
    update->bind(5, balances.profitAll.toString());
    update->bind(6, userid);
    update->exec();
}

// Adds only the record of a movement. The amounts in balances stay as they are until the caller
// stores them with setBalances().
void CustomerRecords::appendLedger(const std::string& userid, long long at, const LedgerEntry& entry) {
    Store::Query insert =
        m_store.query("INSERT INTO gold_ledger (userid, at, kind, type_name, direction, grams, "
                      "gold_price, type_code, ref_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert->bind(1, userid);
    insert->bind(2, static_cast<int64_t>(at));
    insert->bind(3, entry.kind);
    insert->bind(4, entry.typeName);
    // Turns the single character into text; bound as a bare char it would be stored as its number.
    insert->bind(5, std::string(1, entry.direction));
    insert->bind(6, entry.grams.toString());
    insert->bind(7, entry.goldPrice);
    insert->bind(8, entry.typeCode);
    insert->bind(9, entry.refId);
    insert->exec();
}

// The id settles the order of coupons issued in the same second, so repeated calls give the same
// one.
std::string CustomerRecords::firstUnusedCouponId(const std::string& userid) {
    Store::Query query = m_store.query("SELECT id FROM coupons WHERE userid = ? AND state = 'unused' "
                                       "ORDER BY issued_at, id LIMIT 1");
    query->bind(1, userid);
    // A column may be read only after a step that gave a row, hence the test before getColumn().
    return query->executeStep() ? query->getColumn(0).getString() : std::string();
}

std::optional<MainPageData> CustomerRecords::mainPageData(const std::string& userid) {
    // The newest price and the oldest unused coupon are scalar subqueries: when there is none they
    // give NULL and the customer's row still comes back. The LEFT JOIN does the same for a missing
    // balances row, so no row at all means no such customer.
    Store::Query query = m_store.query(
        "SELECT c.bank_card, c.bank_name, c.old_bank_card, b.gold_active, b.gold_solid, b.gold_freeze, "
        "b.profit_yes, b.profit_all, "
        "(SELECT price FROM prices ORDER BY at DESC, id DESC LIMIT 1), "
        "(SELECT id FROM coupons WHERE userid = c.userid AND state = 'unused' ORDER BY issued_at, id LIMIT "
        "1) "
        "FROM customers c LEFT JOIN balances b ON b.userid = c.userid WHERE c.userid = ?");
    query->bind(1, userid);
    if (!query->executeStep()) return std::nullopt;
    MainPageData data;
    data.bankCard = query->getColumn(0).getString();
    data.bankName = query->getColumn(1).getString();
    data.oldBankCard = query->getColumn(2).getString();
    // A NULL gold_active stands for a missing balances row. The amounts then keep their defaults,
    // as in balances(), and Decimal::parse() is not given empty text.
    if (!query->getColumn(3).isNull()) {
        data.balances.goldActive = Decimal::parse(query->getColumn(3).getString());
        data.balances.goldSolid = Decimal::parse(query->getColumn(4).getString());
        data.balances.goldFreeze = Decimal::parse(query->getColumn(5).getString());
        data.balances.profitYes = Decimal::parse(query->getColumn(6).getString());
        data.balances.profitAll = Decimal::parse(query->getColumn(7).getString());
    }
    data.price = query->getColumn(8).getString(); // NULL reads as empty text
    data.couponId = query->getColumn(9).getString();
    return data;
}

} // namespace gateway
