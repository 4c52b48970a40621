/*
 * Issues coupons, finds them and marks them used in the coupons table. One column list serves both
 * the insert and the selects, so writing and reading agree on the order of fields. A coupon starts
 * in the state it was given, normally unused, and markUsed() ties it to an order. Expiry is judged
 * by comparing times when unused coupons are listed, not by changing the stored state.
 */
#include "gateway/store/CouponRecords.h"

#include "gateway/store/Store.h"
#include "gateway/support/IdDraws.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <sstream>

namespace gateway {

namespace {

// A change here must be matched in three places: the indexes in readCoupon(), and the placeholders
// and bind order in issue(). All of them count 14 columns.
constexpr const char* kCouponColumns =
    "id, userid, offer_id, name, coupon_type, cost_type, cost, content, "
    "product_types, min_order, issued_at, expires_at, state, used_order_id";

Coupon readCoupon(SQLite::Statement& row) {
    Coupon coupon;
    coupon.id = row.getColumn(0).getString();
    coupon.userid = row.getColumn(1).getString();
    coupon.offerId = row.getColumn(2).getString();
    coupon.name = row.getColumn(3).getString();
    coupon.couponType = row.getColumn(4).getString();
    coupon.costType = row.getColumn(5).getString();
    coupon.cost = row.getColumn(6).getString();
    coupon.content = row.getColumn(7).getString();
    coupon.productTypes = row.getColumn(8).getString();
    coupon.minOrder = row.getColumn(9).getString();
    coupon.issuedAt = row.getColumn(10).getInt64();
    coupon.expiresAt = row.getColumn(11).getInt64();
    coupon.state = row.getColumn(12).getString();
    coupon.usedOrderId = row.getColumn(13).getString();
    return coupon;
}

} // namespace

// Compares whole pieces between commas, without trimming. With "1,2,3" and "2" the second piece
// matches; with "1, 2" the second piece is " 2" and does not. An empty list yields no piece and so
// serves nothing.
bool Coupon::servesProduct(const std::string& productType) const {
    std::istringstream kinds(productTypes);
    std::string kind;
    while (std::getline(kinds, kind, ','))
        if (kind == productType) return true;
    return false;
}

// Takes the coupon by value so that a drawn id can be filled in without touching the caller's
// object. An id the caller has set is kept as it is.
std::string CouponRecords::issue(Coupon coupon) {
    if (coupon.id.empty()) {
        // Not `"X" + text`: GCC 12 takes that copy for an overlapping one (its bug 105329).
        coupon.id =
            m_store.newId("coupons", [&] { return std::string("C").append(m_store.ids().digits(12)); });
    }
    Store::Query insert = m_store.query(std::string("INSERT INTO coupons (") + kCouponColumns +
                                        ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The ten texts take positions 1 to 10 in column order, and the four binds after the loop take
    // 11 to 14. Listing pointers avoids copying the strings.
    int index = 1;
    for (const std::string* text :
         {&coupon.id, &coupon.userid, &coupon.offerId, &coupon.name, &coupon.couponType, &coupon.costType,
          &coupon.cost, &coupon.content, &coupon.productTypes, &coupon.minOrder}) {
        insert->bind(index++, *text);
    }
    insert->bind(index++, static_cast<int64_t>(coupon.issuedAt));
    insert->bind(index++, static_cast<int64_t>(coupon.expiresAt));
    insert->bind(index++, coupon.state);
    insert->bind(index++, coupon.usedOrderId);
    insert->exec();
    return coupon.id;
}

std::optional<Coupon> CouponRecords::find(const std::string& id) {
    Store::Query query =
        m_store.query(std::string("SELECT ") + kCouponColumns + " FROM coupons WHERE id = ?");
    query->bind(1, id);
    if (!query->executeStep()) return std::nullopt;
    return readCoupon(*query);
}

// The comparison is strict, so a coupon whose expiresAt equals `now` is already left out.
std::vector<Coupon> CouponRecords::unused(const std::string& userid, long long now) {
    Store::Query query =
        m_store.query(std::string("SELECT ") + kCouponColumns +
                      " FROM coupons WHERE userid = ? AND state = 'unused' AND expires_at > ? "
                      "ORDER BY issued_at, id");
    query->bind(1, userid);
    query->bind(2, static_cast<int64_t>(now));
    std::vector<Coupon> coupons;
    while (query->executeStep())
        coupons.push_back(readCoupon(*query));
    return coupons;
}

// The row is matched by id alone: its present state is not tested, and an id that matches no row
// changes nothing and raises no error here.
void CouponRecords::markUsed(const std::string& id, const std::string& orderId) {
    Store::Query update = m_store.query("UPDATE coupons SET state = 'used', used_order_id = ? WHERE id = ?");
    update->bind(1, orderId);
    update->bind(2, id);
    update->exec();
}

} // namespace gateway
