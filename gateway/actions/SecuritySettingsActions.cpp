// The "securitySettings" module: the trade password. The gateway alone holds it. Wrong passwords
// count towards a freeze: after the configured number of wrong attempts in a row (5 by default) the
// trade password is frozen until the next day begins (Beijing time) or until it is recovered by SMS
// code with the verified name and ID number. Every wrong attempt before that is answered 6204 with
// "errorNumber", the attempts left, as text.
#include "gateway/actions/Actions.h"
#include "gateway/protocol/ActionContext.h"
#include "gateway/protocol/ActionRouter.h"
#include "gateway/store/CustomerRecords.h"
#include "gateway/store/SimulatorConfig.h"
#include "gateway/store/SmsCodeRecords.h"
#include "gateway/support/ChinaTime.h"
#include "gateway/support/JsonFields.h"
#include "gateway/support/TextChecks.h"

namespace gateway {

namespace {

using namespace AnswerCode;

// Manages the trade password of the session's customer: whether it is set, checking it, setting it
// first, changing it and recovering it. Each action loads the customer through one helper that
// clears a freeze already over, so later steps see the current state. Checking and changing share
// one count of wrong attempts, and the attempt that uses up the allowance starts the freeze.
// Recovery does not test for the freeze, which makes it the way out before the next day.
Answer frozen() {
    return Answer::refuse(kTradePasswordFrozen, "交易密码已冻结，请明日再试或找回交易密码");
}

Answer noTradePassword() {
    return Answer::refuse(kNoTradePassword, "您尚未设置交易密码");
}

// Loads the session's customer, lifting a freeze whose time has passed.
std::optional<Customer> sessionCustomer(ActionContext& context, CustomerRecords& customers) {
    std::optional<Customer> customer = customers.findById(context.userid);
    // The count is cleared together with the freeze; otherwise the first wrong attempt of the new
    // day would freeze the password again. Both the store and the loaded copy are changed, because
    // the callers go on working with the copy.
    if (customer && customer->tradeFrozenUntil && !customer->isTradeFrozen(context.now)) {
        customers.setTradeAttempts(customer->userid, 0, std::nullopt);
        customer->tradeWrongCount = 0;
        customer->tradeFrozenUntil.reset();
    }
    return customer;
}

// Counts a wrong trade password: 6204 with the attempts left, or the freeze on the last one.
Answer wrongTradePassword(ActionContext& context, CustomerRecords& customers, const Customer& customer,
                          const char* message) {
    // With 5 attempts allowed, a stored count of 0 makes this the first wrong one and leaves 4; a
    // stored count of 4 leaves 0 and starts the freeze. Testing for "<= 0" also covers a stored
    // count already above a smaller configured number.
    const int wrongCount = customer.tradeWrongCount + 1;
    const int left = context.config.tradePasswordAttempts - wrongCount;
    if (left <= 0) {
        customers.setTradeAttempts(customer.userid, wrongCount,
                                   static_cast<long long>(startOfNextChinaDay(context.now)));
        return frozen();
    }
    customers.setTradeAttempts(customer.userid, wrongCount, std::nullopt);
    return Answer::refuse(kTradePasswordWrong,
                          std::string(message) + "，还可输入" + std::to_string(left) + "次",
                          {{"errorNumber", std::to_string(left)}});
}

// Success means that no trade password is set yet; an existing one is reported through a refusal
// code. A freeze is reported before either.
Answer checkWhetherTradePassword(ActionContext& context) {
    CustomerRecords customers(context.store);
    std::optional<Customer> customer = sessionCustomer(context, customers);
    if (!customer) return Answer::refuse(kSessionEnded, "登录已失效，请重新登录");
    if (customer->isTradeFrozen(context.now)) return frozen();
    if (customer->tradePasswordDigest) return Answer::refuse(kTradePasswordSet, "交易密码已设置");
    return Answer::ok();
}

Answer checkTradePassword(ActionContext& context) {
    CustomerRecords customers(context.store);
    std::optional<Customer> customer = sessionCustomer(context, customers);
    if (!customer) return Answer::refuse(kSessionEnded, "登录已失效，请重新登录");
    if (!customer->tradePasswordDigest) return noTradePassword();
    // Tested before the comparison, so during a freeze even the right password is refused and no
    // attempt is counted.
    if (customer->isTradeFrozen(context.now)) return frozen();
    if (*customer->tradePasswordDigest != textField(context.body, "tradePassword")) {
        return wrongTradePassword(context, customers, *customer, "交易密码错误");
    }
    // Clearing the count on success is what makes the limit apply to wrong attempts in a row.
    customers.setTradeAttempts(customer->userid, 0, std::nullopt);
    // Stores the time and the session token of this check, the same things that the proof for
    // sending a red packet is judged by.
    customers.setTradeVerified(customer->userid, context.nowSeconds(), context.token);
    return Answer::ok();
}

Answer setTradePassword(ActionContext& context) {
    const std::string digest = textField(context.body, "tradePassword");
    CustomerRecords customers(context.store);
    std::optional<Customer> customer = sessionCustomer(context, customers);
    if (!customer) return Answer::refuse(kSessionEnded, "登录已失效，请重新登录");
    if (!customer->isVerified()) return Answer::refuse(kNotVerified, "请先完成实名认证");
    // An existing password is never replaced here; that takes the current password in
    // resetTradePassword or the identity and SMS code in findTradePassword.
    if (customer->tradePasswordDigest)
        return Answer::refuse(kTradePasswordExists, "交易密码已设置，请勿重复设置");
    if (!isPasswordDigest(digest)) return Answer::refuse(kBadPasswordForm, "密码格式不正确");
    customers.setTradePassword(customer->userid, digest);
    return Answer::ok();
}

Answer resetTradePassword(ActionContext& context) {
    const std::string original = textField(context.body, "originalTradePassword");
    const std::string digest = textField(context.body, "tradePassword");
    CustomerRecords customers(context.store);
    std::optional<Customer> customer = sessionCustomer(context, customers);
    if (!customer) return Answer::refuse(kSessionEnded, "登录已失效，请重新登录");
    if (!customer->tradePasswordDigest) return noTradePassword();
    if (customer->isTradeFrozen(context.now)) return frozen();
    // A wrong current password counts towards the same freeze as in checkTradePassword, so
    // switching between the two actions gains no extra attempts.
    if (*customer->tradePasswordDigest != original) {
        return wrongTradePassword(context, customers, *customer, "原交易密码错误");
    }
    // Reached with the right current password, so a malformed new one costs no attempt.
    if (!isPasswordDigest(digest)) return Answer::refuse(kBadPasswordForm, "密码格式不正确");
    customers.setTradePassword(customer->userid, digest);
    return Answer::ok();
}

Answer findTradePassword(ActionContext& context) {
    const std::string phone = textField(context.body, "phone");
    const std::string code = textField(context.body, "code");
    const std::string name = textField(context.body, "name");
    const std::string idNumber = textField(context.body, "IDCard");
    const std::string digest = textField(context.body, "tradePassword");
    CustomerRecords customers(context.store);
    std::optional<Customer> customer = sessionCustomer(context, customers);
    if (!customer) return Answer::refuse(kSessionEnded, "登录已失效，请重新登录");
    if (phone != customer->phone) return Answer::refuse(kPhoneMismatch, "手机号与当前账户不符");
    // Must come before the comparison below, which reads the verified name and ID number without
    // checking that they are there.
    if (!customer->isVerified()) return Answer::refuse(kNotVerified, "请先完成实名认证");
    // The name must match exactly, while ID numbers are compared through identityKey on both
    // sides. A mismatch here does not add to the count of wrong trade passwords.
    if (name != *customer->realName || identityKey(idNumber) != identityKey(*customer->idNumber)) {
        return Answer::refuse(kIdentityMismatch, "姓名或身份证号与实名信息不符");
    }
    if (!isPasswordDigest(digest)) return Answer::refuse(kBadPasswordForm, "密码格式不正确");
    // The code is consumed last, after the other checks, so that a mistyped name or a malformed
    // password does not use it up.
    if (!SmsCodeRecords(context.store).consume(phone, "1", code, context.nowSeconds())) {
        return Answer::refuse(kBadCode, "验证码错误或已失效");
    }
    customers.setTradePassword(customer->userid, digest); // also lifts the freeze
    return Answer::ok();
}

} // namespace

void addSecuritySettingsActions(ActionRouter& router) {
    router.add("securitySettings/checkWhetherTradePassword", SessionRule::Required,
               checkWhetherTradePassword);
    router.add("securitySettings/checkTradePassword", SessionRule::Required, checkTradePassword);
    router.add("securitySettings/setTradePassword", SessionRule::Required, setTradePassword);
    router.add("securitySettings/resetTradePassword", SessionRule::Required, resetTradePassword);
    router.add("securitySettings/findTradePassword", SessionRule::Required, findTradePassword);
}

} // namespace gateway
