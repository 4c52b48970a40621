// The "person" module: logout and the login-password change. (Addresses, coupons, orders and
// invitations of this module come with the trading, delivery and promotion actions.)
#include "gateway/actions/Actions.h"
#include "gateway/protocol/ActionContext.h"
#include "gateway/protocol/ActionRouter.h"
#include "gateway/store/CustomerRecords.h"
#include "gateway/store/SessionRecords.h"
#include "gateway/support/JsonFields.h"
#include "gateway/support/TextChecks.h"

namespace gateway {

namespace {

using namespace AnswerCode;

// Ends the session named by the request's token, or replaces the login password of the session's
// customer. Both actions are registered as needing a session and take the customer from it, not
// from the body.
Answer logout(ActionContext& context) {
    SessionRecords(context.store).end(context.token);
    return Answer::ok();
}

Answer modifyPassword(ActionContext& context) {
    const std::string oldPassword = textField(context.body, "oldPassword");
    const std::string newPassword = textField(context.body, "newPassword");
    CustomerRecords customers(context.store);
    // The session may name a customer who is not found; that is answered as an ended session.
    std::optional<Customer> customer = customers.findById(context.userid);
    if (!customer) return Answer::refuse(kSessionEnded, "登录已失效，请重新登录");
    // Passwords are compared as digests, just as the client sends them. The old one is checked
    // first, so a wrong old password is reported even when the new one is malformed.
    if (customer->passwordDigest != oldPassword) return Answer::refuse(kWrongPassword, "原密码错误");
    if (!isPasswordDigest(newPassword)) return Answer::refuse(kBadPasswordForm, "密码格式不正确");
    customers.setPasswordDigest(customer->userid, newPassword);
    return Answer::ok();
}

} // namespace

void addPersonActions(ActionRouter& router) {
    router.add("person/logout", SessionRule::Required, logout);
    router.add("person/modifyPwd", SessionRule::Required, modifyPassword);
}

} // namespace gateway
