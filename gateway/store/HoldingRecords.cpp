/*
 * Keeps the records behind a customer's gold: ledger lines, daily profits, fixed-term holdings and
 * sales. Each method runs one SQL statement on the shared store and converts between columns and
 * plain structs by position, so a column list and the code reading it must keep the same order.
 * Grams, rates and money are stored as decimal text and times as integers. The methods calculate
 * nothing and leave balances untouched; callers pass finished values and update the balances
 * themselves.
 */
#include "gateway/store/HoldingRecords.h"

#include "gateway/store/Store.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

// Gives one page, newest first. Entries of the same second are ordered by id, so a row does not
// jump between pages while the ledger is unchanged.
std::vector<LedgerRow> HoldingRecords::ledger(const std::string& userid, long long offset, long long limit) {
    Store::Query query = m_store.query("SELECT id, at, type_name, direction, grams, gold_price, type_code, "
                                       "ref_id FROM gold_ledger WHERE userid = ? ORDER BY at DESC, id DESC "
                                       "LIMIT ? OFFSET ?");
    query->bind(1, userid);
    query->bind(2, static_cast<int64_t>(limit));
    query->bind(3, static_cast<int64_t>(offset));
    std::vector<LedgerRow> rows;
    while (query->executeStep()) {
        LedgerRow row;
        row.id = query->getColumn(0).getInt64();
        row.at = query->getColumn(1).getInt64();
        row.typeName = query->getColumn(2).getString();
        const std::string direction = query->getColumn(3).getString();
        // An empty direction is read as an addition; front() on an empty string would be
        // undefined.
        row.direction = direction.empty() ? '+' : direction.front();
        row.grams = query->getColumn(4).getString();
        row.goldPrice = query->getColumn(5).getString();
        row.typeCode = query->getColumn(6).getString();
        row.refId = query->getColumn(7).getString();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ProfitRow> HoldingRecords::profits(const std::string& userid, long long offset, long long limit) {
    Store::Query query =
        m_store.query("SELECT day, grams FROM profits WHERE userid = ? ORDER BY day DESC LIMIT ? OFFSET ?");
    query->bind(1, userid);
    query->bind(2, static_cast<int64_t>(limit));
    query->bind(3, static_cast<int64_t>(offset));
    std::vector<ProfitRow> rows;
    while (query->executeStep())
        rows.push_back({query->getColumn(0).getString(), query->getColumn(1).getString()});
    return rows;
}

// Returns true when the row was added and false when that day already had one; the first amount
// then stays. This lets a caller add a day's profit to the balances only once.
bool HoldingRecords::addProfit(const std::string& userid, const std::string& day,
                               const decimal::Decimal& grams) {
    // The conflict clause needs a unique key on exactly these two columns; SQLite rejects the
    // statement without it.
    Store::Query insert = m_store.query("INSERT INTO profits (userid, day, grams) VALUES (?, ?, ?) "
                                        "ON CONFLICT (userid, day) DO NOTHING");
    insert->bind(1, userid);
    insert->bind(2, day);
    insert->bind(3, grams.toString());
    // exec() gives the number of changed rows, which is 0 when the conflict clause skipped the
    // insert.
    return insert->exec() > 0;
}

// Lists finished holdings as well as running ones. The rate comes from the holding, so a later
// change to the product's rate does not alter it; a holding whose product is gone drops out
// through the join.
std::vector<TermHolding> HoldingRecords::termHoldings(const std::string& userid) {
    Store::Query query = m_store.query(
        "SELECT p.name, h.rate, h.begin_at, h.end_at, h.grams, h.expected_profit FROM term_holdings h "
        "JOIN term_products p ON p.id = h.product_id WHERE h.userid = ? ORDER BY h.begin_at DESC, h.id DESC");
    query->bind(1, userid);
    std::vector<TermHolding> holdings;
    while (query->executeStep()) {
        // Fills the struct by position, so the SELECT has to follow the field order of
        // TermHolding.
        holdings.push_back({query->getColumn(0).getString(), query->getColumn(1).getString(),
                            query->getColumn(2).getInt64(), query->getColumn(3).getInt64(),
                            query->getColumn(4).getString(), query->getColumn(5).getString()});
    }
    return holdings;
}

// Finds unsettled holdings that overlap the span from `from` to `to`, as pairs of grams and yearly
// rate in percent. Touching ends do not count: a holding from 100 to 200 is found for the span 199
// to 300, but not for 200 to 300 or 50 to 100.
std::vector<std::pair<decimal::Decimal, decimal::Decimal>>
HoldingRecords::runningHoldings(const std::string& userid, long long from, long long to) {
    Store::Query query = m_store.query("SELECT grams, rate FROM term_holdings WHERE userid = ? AND "
                                       "begin_at < ? AND end_at > ? AND settled = 0");
    query->bind(1, userid);
    // The end of the span is bound first, because the holding's beginning is compared with it.
    query->bind(2, static_cast<int64_t>(to));
    query->bind(3, static_cast<int64_t>(from));
    std::vector<std::pair<decimal::Decimal, decimal::Decimal>> running;
    while (query->executeStep()) {
        running.emplace_back(decimal::Decimal::parse(query->getColumn(0).getString()),
                             decimal::Decimal::parse(query->getColumn(1).getString()));
    }
    return running;
}

// The holding's name is ignored in favour of the product id. The settled flag is not written
// either and takes the column's default, which has to be 0 for runningHoldings to find the row.
void HoldingRecords::addTermHolding(const std::string& userid, const std::string& productId,
                                    const TermHolding& holding) {
    Store::Query insert =
        m_store.query("INSERT INTO term_holdings (userid, product_id, grams, rate, begin_at, end_at, "
                      "expected_profit) VALUES (?, ?, ?, ?, ?, ?, ?)");
    insert->bind(1, userid);
    insert->bind(2, productId);
    insert->bind(3, holding.grams);
    insert->bind(4, holding.rate);
    insert->bind(5, static_cast<int64_t>(holding.beginAt));
    insert->bind(6, static_cast<int64_t>(holding.endAt));
    insert->bind(7, holding.expectedProfit);
    insert->exec();
}

// Stores the sale as given, under the caller's id. Fee and income must already be rounded, and the
// matching ledger line is a separate call, tied to the sale by its id.
void HoldingRecords::addSale(const Sale& sale) {
    Store::Query insert =
        m_store.query("INSERT INTO sales (id, userid, created_at, grams, gold_price, rate, fee, income, "
                      "arrival_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert->bind(1, sale.id);
    insert->bind(2, sale.userid);
    insert->bind(3, static_cast<int64_t>(sale.createdAt));
    insert->bind(4, sale.grams);
    insert->bind(5, sale.goldPrice);
    insert->bind(6, sale.rate);
    insert->bind(7, sale.fee);
    insert->bind(8, sale.income);
    insert->bind(9, static_cast<int64_t>(sale.arrivalAt));
    insert->exec();
}

// Searches by id alone; the owner comes back in the result. An unknown id gives nothing.
std::optional<Sale> HoldingRecords::sale(const std::string& id) {
    Store::Query query = m_store.query("SELECT id, userid, created_at, grams, gold_price, rate, fee, income, "
                                       "arrival_at FROM sales WHERE id = ?");
    query->bind(1, id);
    if (!query->executeStep()) return std::nullopt;
    return Sale{
        query->getColumn(0).getString(), query->getColumn(1).getString(), query->getColumn(2).getInt64(),
        query->getColumn(3).getString(), query->getColumn(4).getString(), query->getColumn(5).getString(),
        query->getColumn(6).getString(), query->getColumn(7).getString(), query->getColumn(8).getInt64()};
}

// Takes the ids from the balances table, so a customer without a balance row is not listed. The
// sorting gives callers the same order on each run.
std::vector<std::string> HoldingRecords::customerIds() {
    Store::Query query = m_store.query("SELECT userid FROM balances ORDER BY userid");
    std::vector<std::string> ids;
    while (query->executeStep())
        ids.push_back(query->getColumn(0).getString());
    return ids;
}

} // namespace gateway
