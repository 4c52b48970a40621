// The physical-gold actions of the "customer" module: the product list and detail, the cities and
// stores for pick-up and the booking of a store visit.
#include "gateway/actions/Actions.h"
#include "gateway/protocol/ActionContext.h"
#include "gateway/protocol/ActionRouter.h"
#include "gateway/store/ProductRecords.h"
#include "gateway/support/ChinaTime.h"
#include "gateway/support/JsonFields.h"
#include "gateway/support/Paging.h"
#include "gateway/support/Regex.h"

namespace gateway {

namespace {

// Answer codes of this module: unknown product, unknown store, a day that cannot be booked, and a
// cancellation without a booking.
constexpr int kNoProduct = 1110;
constexpr int kNoStore = 1111;
constexpr int kBadDay = 1112;
constexpr int kNotBooked = 1113;

// Takes no paging: all products come in one list.
Answer getGoldList(ActionContext& context) {
    nlohmann::json list = nlohmann::json::array();
    for (const Product& product : ProductRecords(context.store).products()) {
        // The picture's path is built from the product id, so id "7" gives "/img/product7.png",
        // made absolute for the application. getGoldDetail and the delivery orders build the same
        // path, so the naming has to change in all of them together.
        list.push_back({{"id", product.id},
                        {"pic", context.absoluteURL("/img/product" + product.id + ".png")},
                        {"name", product.name},
                        {"des", product.des},
                        {"value", product.weight},
                        {"productType", product.productType}});
    }
    return Answer::ok({{"list", list}});
}

Answer getGoldDetail(ActionContext& context) {
    std::optional<Product> product =
        ProductRecords(context.store).product(textField(context.body, "productId"));
    if (!product) return Answer::refuse(kNoProduct, "该产品不存在");
    // The fields sit in an object under "GoldDetail", not at the top level as in the list answers.
    // Clients read the keys as spelled, "insureance" included, so correcting a spelling here would
    // break them. "content" is stored as a path and made absolute like the picture.
    return Answer::ok({{"GoldDetail",
                        {{"id", product->id},
                         {"pic", context.absoluteURL("/img/product" + product->id + ".png")},
                         {"name", product->name},
                         {"quality", product->quality},
                         {"weight", product->weight},
                         {"labour", product->labour},
                         {"carriage", product->carriage},
                         {"insureance", product->insureance},
                         {"content", context.absoluteURL(product->content)},
                         {"size", product->size},
                         {"valuationType", product->valuationType},
                         {"marketPrice", product->marketPrice}}}});
}

// Every city: the picker asks with an empty page and size.
Answer cityList(ActionContext& context) {
    nlohmann::json list = nlohmann::json::array();
    for (const City& city : ProductRecords(context.store).cities())
        list.push_back({{"cityId", city.id}, {"cityName", city.name}});
    return Answer::ok({{"list", list}});
}

// "page" from 1 and "size" from 1 to 100, both given, as whole numbers or texts of digits; pages past the
// end are empty. The empty "city" means every city.
Answer putShopList(ActionContext& context) {
    // The true makes both fields compulsory; the holdings lists pass false and let the size
    // default.
    const std::optional<Paging> paging = Paging::read(context.body, Paging::pageAndSize(20, true));
    if (!paging) return Paging::refusal();
    ProductRecords records(context.store);
    nlohmann::json list = nlohmann::json::array();
    // Answered as a success with an empty list before the offset is used in a query, so scrolling
    // past the end is no error for the application.
    if (paging->outOfRange()) return Answer::ok({{"list", list}});
    for (const GoldStore& store :
         records.stores(textField(context.body, "city"), paging->offset(), paging->size())) {
        // The booking is looked up store by store for this customer. A booked store shows status
        // "1" and its day, any other "0" and an empty day.
        const std::optional<std::string> day = records.bookedDay(context.userid, store.id);
        list.push_back({{"id", store.id},
                        {"name", store.name},
                        {"phone", store.phone},
                        {"address", store.address},
                        {"opentime", store.opentime},
                        {"status", day ? "1" : "0"},
                        {"bespeakDate", day.value_or("")}});
    }
    return Answer::ok({{"list", list}});
}

// A visit from today (Beijing time) on, on a real calendar day written "yyyy-MM-dd".
bool isBookableDay(const std::string& day, double now) {
    // Has to match before the lines below cut and convert the text: it ensures ten characters with
    // digits where std::stoi reads them. regex_match covers the whole text, so "2030-03-09 10:00"
    // fails. Being static, the pattern is compiled once.
    static const std::regex kDay("[0-9]{4}-[0-9]{2}-[0-9]{2}");
    if (!std::regex_match(day, kDay)) return false;
    // In "2030-03-09" position 5 gives "03" and position 8 gives "09".
    const int month = std::stoi(day.substr(5, 2));
    const int dayOfMonth = std::stoi(day.substr(8, 2));
    if (month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > 31) return false;
    // Compared as text, which follows date order because year, month and day stand in that order
    // with leading zeros. This relies on chinaDateText writing the same form. Today itself is
    // accepted.
    return day >= chinaDateText(now);
}

// The store is checked before the day, so a request wrong in both is told about the store. The
// booking is written only after both pass.
Answer bespokeSaveGold(ActionContext& context) {
    ProductRecords records(context.store);
    const std::string storeId = textField(context.body, "storeId");
    if (!records.store(storeId)) return Answer::refuse(kNoStore, "该门店不存在");
    const std::string day = textField(context.body, "bespokeDate");
    if (!isBookableDay(day, context.now)) return Answer::refuse(kBadDay, "预约日期不正确");
    records.book(context.userid, storeId, day, context.nowSeconds());
    return Answer::ok();
}

Answer cannelBespokeSaveGold(ActionContext& context) {
    ProductRecords records(context.store);
    const std::string storeId = textField(context.body, "storeId");
    // Without a booking there is nothing to cancel, and the customer is told so instead of getting
    // a success.
    if (!records.bookedDay(context.userid, storeId)) return Answer::refuse(kNotBooked, "您尚未预约该门店");
    records.cancelBooking(context.userid, storeId);
    return Answer::ok();
}

} // namespace

// The two product routes can be viewed without a login. The handlers for stores and bookings use
// context.userid and need the session; cityList requires one too, though it reads nothing of the
// customer.
void addDeliveryActions(ActionRouter& router) {
    router.add("customer/getGoldList", SessionRule::Optional, getGoldList);
    router.add("customer/getGoldDetail", SessionRule::Optional, getGoldDetail);
    router.add("customer/cityList", SessionRule::Required, cityList);
    router.add("customer/putShopList", SessionRule::Required, putShopList);
    router.add("customer/bespokeSaveGold", SessionRule::Required, bespokeSaveGold);
    router.add("customer/cannelBespokeSaveGold", SessionRule::Required, cannelBespokeSaveGold);
}

} // namespace gateway
