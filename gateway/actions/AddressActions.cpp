// The delivery addresses of the "person" module. Each customer reaches only their own addresses.
#include "gateway/actions/Actions.h"
#include "gateway/protocol/ActionContext.h"
#include "gateway/protocol/ActionRouter.h"
#include "gateway/store/AddressRecords.h"
#include "gateway/support/JsonFields.h"
#include "gateway/support/TextChecks.h"

namespace gateway {

namespace {

// Both codes belong to this module: kNoAddress when an id finds nothing for the session's
// customer, kBadAddress when a field fails its check. The text beside kBadAddress tells which
// field it was.
constexpr int kNoAddress = 1120;
constexpr int kBadAddress = 1121;

// The owner's userid is left out of the answer.
nlohmann::json addressJson(const DeliveryAddress& address) {
    return {{"id", address.id},           {"name", address.name},         {"phone", address.phone},
            {"address", address.address}, {"idnumber", address.idnumber}, {"postCode", address.postCode}};
}

// The list has no paging: page 1 (or no page) holds every address, later pages are empty.
Answer addressList(ActionContext& context) {
    long long page = 1;
    if (hasField(context.body, "page")) {
        const std::optional<long long> asked = integerField(context.body, "page");
        // An empty result from integerField is refused just like a number below 1: page 0 gets
        // kBadPaging, while page 2 passes and gets an empty list.
        if (!asked || *asked < 1) return Answer::refuse(AnswerCode::kBadPaging, "分页参数不正确");
        page = *asked;
    }
    nlohmann::json list = nlohmann::json::array();
    if (page == 1) {
        for (const DeliveryAddress& address : AddressRecords(context.store).addresses(context.userid))
            list.push_back(addressJson(address));
    }
    return Answer::ok({{"list", list}});
}

// The checks that name, phone, postcode and address share on adding and changing; empty when fine.
std::string addressProblem(const DeliveryAddress& address) {
    // The first failing check decides the message, so a body with both a blank name and a bad
    // phone is told about the name.
    if (isBlank(address.name)) return "收货人不能为空";
    if (!isMobileNumber(address.phone)) return "手机号码不正确";
    if (isBlank(address.postCode)) return "邮编不能为空";
    if (isBlank(address.address)) return "地址不能为空";
    return {};
}

Answer addAddress(ActionContext& context) {
    DeliveryAddress address;
    // The owner comes from the session, never from the body.
    address.userid = context.userid;
    address.name = textField(context.body, "name");
    address.phone = textField(context.body, "phone");
    address.address = textField(context.body, "address");
    address.idnumber = textField(context.body, "idnumber");
    address.postCode = textField(context.body, "postCode");
    if (std::string problem = addressProblem(address); !problem.empty())
        return Answer::refuse(kBadAddress, problem);
    // Checked here and not in addressProblem, because modifyAddress shares that function but takes
    // no identity number from the body.
    if (!isIdentityNumber(address.idnumber)) return Answer::refuse(kBadAddress, "身份证号不正确");
    // The new id goes back to the caller, who needs it to change or delete the address.
    const std::string id = AddressRecords(context.store).add(address, context.nowSeconds());
    return Answer::ok({{"id", id}});
}

// "postCode" is optional: without it the stored postcode stays.
Answer modifyAddress(ActionContext& context) {
    AddressRecords records(context.store);
    // The lookup takes the session's userid along with the id, so another customer's id is
    // answered like one that does not exist.
    std::optional<DeliveryAddress> address = records.find(context.userid, textField(context.body, "id"));
    if (!address) return Answer::refuse(kNoAddress, "该地址不存在");
    // These three replace the stored values without a hasField test; id, userid and idnumber stay
    // as they were loaded.
    address->name = textField(context.body, "name");
    address->phone = textField(context.body, "phone");
    address->address = textField(context.body, "address");
    if (hasField(context.body, "postCode")) address->postCode = textField(context.body, "postCode");
    // The merged record is checked, so a postcode kept from the store has to pass as well. Nothing
    // is written before this point.
    if (std::string problem = addressProblem(*address); !problem.empty())
        return Answer::refuse(kBadAddress, problem);
    records.update(*address);
    return Answer::ok();
}

Answer delAddress(ActionContext& context) {
    AddressRecords records(context.store);
    const std::string id = textField(context.body, "id");
    // Looked up first so that an unknown id is answered with kNoAddress instead of a plain
    // success.
    if (!records.find(context.userid, id)) return Answer::refuse(kNoAddress, "该地址不存在");
    records.remove(context.userid, id);
    return Answer::ok();
}

} // namespace

// The handlers use context.userid without testing for a session, so each route has to stay
// SessionRule::Required.
void addAddressActions(ActionRouter& router) {
    router.add("person/addressList", SessionRule::Required, addressList);
    router.add("person/addAddress", SessionRule::Required, addAddress);
    router.add("person/modifyAddress", SessionRule::Required, modifyAddress);
    router.add("person/delAddress", SessionRule::Required, delAddress);
}

} // namespace gateway
