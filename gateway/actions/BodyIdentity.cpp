/*
 * Compares the customer ids and phones that a request body names with the session's customer, and
 * returns a refusal at the first mismatch or std::nullopt when the action may go on. Ids are
 * compared with context.userid directly; phones need the stored customer.
 */
#include "gateway/actions/BodyIdentity.h"

#include "gateway/protocol/ActionContext.h"
#include "gateway/store/CustomerRecords.h"
#include "gateway/support/JsonFields.h"

namespace gateway {

namespace {

constexpr int kOtherIdentity = 1090;

} // namespace

std::optional<Answer> refuseOtherIdentity(ActionContext& context,
                                          std::initializer_list<std::string_view> idKeys,
                                          std::initializer_list<std::string_view> phoneKeys) {
    const Answer refusal = Answer::refuse(kOtherIdentity, "只能操作本人账户");
    for (std::string_view key : idKeys) {
        if (!hasField(context.body, key)) continue;
        const std::string value = textField(context.body, key);
        if (!context.body.at(std::string(key)).is_string() && !context.body.at(std::string(key)).is_number())
            return refusal;
        if (!value.empty() && value != context.userid) return refusal;
    }
    std::optional<std::string> phone;
    for (std::string_view key : phoneKeys) {
        if (!hasField(context.body, key)) continue;
        if (!context.body.at(std::string(key)).is_string()) return refusal;
        const std::string value = textField(context.body, key);
        if (value.empty()) continue;
        // Read from the store once, at the first non-empty phone, and kept for later keys. A
        // customer that is not found leaves an empty phone, which no value reaching the comparison
        // can equal.
        if (!phone) {
            std::optional<Customer> customer = CustomerRecords(context.store).findById(context.userid);
            phone = customer ? customer->phone : std::string();
        }
        if (value != *phone) return refusal;
    }
    return std::nullopt;
}

} // namespace gateway
