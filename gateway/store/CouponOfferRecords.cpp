/*
 * Keeps coupon campaigns in coupon_offers and customers' claims on them in offer_claims. Both
 * campaign reads share one column list and one row reader, so a campaign looks the same from a
 * page and from a lookup by id. Claiming writes the claim row, then builds a coupon from the
 * campaign and passes it to CouponRecords on the same store. claim() does not consult hasClaimed()
 * itself, so a caller asks first, within the same transaction.
 */
#include "gateway/store/CouponOfferRecords.h"

#include "gateway/store/CouponRecords.h"
#include "gateway/store/Store.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

namespace {

// The order here is a contract with offerFrom(), which reads columns 0 to 12 by position. The
// trailing space lets callers append their own clause directly.
const char* const kCouponOfferColumns =
    "SELECT id, title, content, url, is_invitation, coupon_name, coupon_type, cost_type, cost, "
    "coupon_content, product_types, min_order, validity_days FROM coupon_offers ";

CouponOffer offerFrom(SQLite::Statement& row) {
    CouponOffer offer;
    offer.id = row.getColumn(0).getString();
    offer.title = row.getColumn(1).getString();
    offer.content = row.getColumn(2).getString();
    offer.url = row.getColumn(3).getString();
    offer.isInvitation = row.getColumn(4).getInt() != 0;
    offer.couponName = row.getColumn(5).getString();
    offer.couponType = row.getColumn(6).getString();
    offer.costType = row.getColumn(7).getString();
    offer.cost = row.getColumn(8).getString();
    offer.couponContent = row.getColumn(9).getString();
    offer.productTypes = row.getColumn(10).getString();
    offer.minOrder = row.getColumn(11).getString();
    offer.validityDays = row.getColumn(12).getInt();
    return offer;
}

} // namespace

// `sort` lives only in the table: it orders page() but is not selected, so a campaign read back
// does not carry it.
void CouponOfferRecords::add(const CouponOffer& offer, int sort) {
    Store::Query insert = m_store.query(
        "INSERT INTO coupon_offers (id, title, content, url, is_invitation, coupon_name, coupon_type, "
        "cost_type, cost, coupon_content, product_types, min_order, validity_days, sort) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    insert->bind(1, offer.id);
    insert->bind(2, offer.title);
    insert->bind(3, offer.content);
    insert->bind(4, offer.url);
    insert->bind(5, offer.isInvitation ? 1 : 0);
    insert->bind(6, offer.couponName);
    insert->bind(7, offer.couponType);
    insert->bind(8, offer.costType);
    insert->bind(9, offer.cost);
    insert->bind(10, offer.couponContent);
    insert->bind(11, offer.productTypes);
    insert->bind(12, offer.minOrder);
    insert->bind(13, offer.validityDays);
    insert->bind(14, sort);
    insert->exec();
}

std::vector<CouponOffer> CouponOfferRecords::page(long long offset, long long size) {
    // The id breaks ties between equal sort values; without it rows could repeat or go missing
    // between pages. Offset 20 with size 10 gives the 21st to 30th campaign.
    Store::Query query =
        m_store.query(std::string(kCouponOfferColumns) + "ORDER BY sort, id LIMIT ? OFFSET ?");
    // LIMIT comes before OFFSET in the SQL, so the size is bound first although it is the second
    // parameter.
    query->bind(1, static_cast<int64_t>(size));
    query->bind(2, static_cast<int64_t>(offset));
    std::vector<CouponOffer> offers;
    while (query->executeStep())
        offers.push_back(offerFrom(*query));
    return offers;
}

std::optional<CouponOffer> CouponOfferRecords::find(const std::string& id) {
    Store::Query query = m_store.query(std::string(kCouponOfferColumns) + "WHERE id = ?");
    query->bind(1, id);
    if (!query->executeStep()) return std::nullopt;
    return offerFrom(*query);
}

bool CouponOfferRecords::hasClaimed(const std::string& offerId, const std::string& userid) {
    Store::Query query = m_store.query("SELECT 1 FROM offer_claims WHERE offer_id = ? AND userid = ?");
    query->bind(1, offerId);
    query->bind(2, userid);
    return query->executeStep();
}

void CouponOfferRecords::claim(const CouponOffer& offer, const std::string& userid, long long now) {
    Store::Query record =
        m_store.query("INSERT INTO offer_claims (offer_id, userid, claimed_at) VALUES (?, ?, ?)");
    record->bind(1, offer.id);
    record->bind(2, userid);
    record->bind(3, static_cast<int64_t>(now));
    record->exec();
    // The id is left empty so that issue() draws one, and the state keeps its default, "unused".
    Coupon coupon;
    coupon.userid = userid;
    coupon.offerId = offer.id;
    coupon.name = offer.couponName.empty() ? offer.title : offer.couponName;
    coupon.couponType = offer.couponType;
    coupon.costType = offer.costType;
    coupon.cost = offer.cost;
    coupon.content = offer.couponContent;
    coupon.productTypes = offer.productTypes;
    coupon.minOrder = offer.minOrder;
    coupon.issuedAt = now;
    // Times are in seconds: 30 days add 24 * 3600 * 30 = 2,592,000. The LL suffix makes the whole
    // product 64-bit.
    coupon.expiresAt = now + 24LL * 3600 * offer.validityDays;
    CouponRecords(m_store).issue(coupon);
}

} // namespace gateway
