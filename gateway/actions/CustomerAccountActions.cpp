// The account actions of the "customer" module: login, SMS codes, registration, login-password
// recovery, real-name verification and feedback.
#include "gateway/actions/Actions.h"
#include "gateway/protocol/ActionContext.h"
#include "gateway/protocol/ActionRouter.h"
#include "gateway/store/ActivityRecords.h"
#include "gateway/store/CustomerRecords.h"
#include "gateway/store/LoginAttemptRecords.h"
#include "gateway/store/SessionRecords.h"
#include "gateway/store/SimulatorConfig.h"
#include "gateway/store/SmsCodeRecords.h"
#include "gateway/support/JsonFields.h"
#include "gateway/support/TextChecks.h"

namespace gateway {

namespace {

using namespace AnswerCode;

// The SMS code purposes: "0" registration, "1" trade-password recovery, "2" login-password recovery.
const char* const kRegistration = "0";
const char* const kTradeRecovery = "1";
const char* const kLoginRecovery = "2";

// Shared by login, sendCode and forgetPassword, so an unregistered number gets the same code and
// text from all three.
Answer unknownPhone() {
    return Answer::refuse(kUnknownPhone, "该手机号尚未注册");
}

// The text names 15 minutes, so it has to change together with the lock time that
// LoginAttemptRecords applies.
Answer loginLocked() {
    return Answer::refuse(kLoginLocked, "密码错误次数过多，请15分钟后再试");
}

// Goes from phone to customer, then through the lock and the password, and opens a session only
// when all of them pass. The balances and, for a verified customer, the name and identity number
// are sent along with the token.
Answer login(ActionContext& context) {
    const std::string phone = textField(context.body, "username");
    const std::string password = textField(context.body, "password");
    CustomerRecords customers(context.store);
    std::optional<Customer> customer = customers.findByPhone(phone);
    if (!customer) return unknownPhone();
    // Guessing is slowed down: five wrong passwords in a row lock the number for a quarter of an hour.
    LoginAttemptRecords attempts(context.store);
    // Tested before the password, so even the right password is refused while the lock lasts, and
    // attempts made during the lock are not recorded.
    if (attempts.isLocked(customer->userid, context.now)) return loginLocked();
    if (customer->passwordDigest != password) {
        // recordWrong returns true when this attempt brings the lock: with a limit of five, the
        // first four wrong passwords answer kWrongPassword and the fifth already answers
        // kLoginLocked.
        if (attempts.recordWrong(customer->userid, context.nowSeconds())) return loginLocked();
        return Answer::refuse(kWrongPassword, "密码错误，请重新输入");
    }
    // Starts the count afresh, so only wrong passwords in a row add up: four wrong, one right and
    // four more wrong do not lock the number.
    attempts.clear(customer->userid);
    const std::string token =
        SessionRecords(context.store)
            .issue(customer->userid, context.nowSeconds(), context.config.sessionTtlSeconds);
    const Balances balances = customers.balances(customer->userid);
    nlohmann::json body{{"userid", customer->userid},
                        {"phone", customer->phone},
                        {"token", token},
                        {"gold_solid", balances.goldSolid.toString()},
                        {"gold_active", balances.goldActive.toString()}};
    // realName and idNumber are optionals, and isVerified() is what guards reading them here. An
    // unverified customer's answer lacks both keys.
    if (customer->isVerified()) {
        body["cardname"] = *customer->realName;
        body["cardid"] = *customer->idNumber;
    }
    return Answer::ok(std::move(body));
}

// The older screens ask for a code without a purpose, for registering a new number or recovering the
// login password of a registered one: the code of the one purpose the number can use it for.
Answer sendCode(ActionContext& context) {
    const std::string phone = textField(context.body, "phone");
    if (!isMobileNumber(phone)) return Answer::refuse(kBadPhone, "手机号格式不正确");
    // Used twice: to choose a purpose when the body gives none, and to check the chosen purpose
    // against the number.
    const bool registered = CustomerRecords(context.store).findByPhone(phone).has_value();
    // Without "status" a registered number gets "2" and an unregistered one "0". A purpose chosen
    // this way always passes the three checks below; they matter for a purpose the body names
    // itself.
    const std::string purpose = !hasField(context.body, "status")
                                    ? (registered ? kLoginRecovery : kRegistration)
                                    : textField(context.body, "status");
    // A "status" such as "3" stops here, before any code is sent.
    if (purpose != kRegistration && purpose != kTradeRecovery && purpose != kLoginRecovery) {
        return Answer::refuse(kBadCodePurpose, "验证码类型不正确");
    }
    if (purpose == kRegistration && registered) return Answer::refuse(kPhoneTaken, "该手机号已注册");
    // Both recoveries need an existing account, the mirror image of registration, which needs a
    // free number.
    if ((purpose == kTradeRecovery || purpose == kLoginRecovery) && !registered) return unknownPhone();
    // The result is a variant. If it holds an SmsRefusal, the answer has the code kCodeTooSoon
    // whatever the reason, and refusalText supplies the wording for that reason.
    auto sent = SmsCodeRecords(context.store)
                    .send(phone, purpose, context.peerAddress, context.config, context.nowSeconds());
    if (const SmsRefusal* refusal = std::get_if<SmsRefusal>(&sent))
        return Answer::refuse(kCodeTooSoon, SmsCodeRecords::refusalText(*refusal));
    return Answer::ok();
}

Answer badCode() {
    return Answer::refuse(kBadCode, "验证码错误或已失效");
}

Answer badPasswordForm() {
    return Answer::refuse(kBadPasswordForm, "密码格式不正确");
}

// Creates the account but opens no session: the answer has no token, so the customer still has to
// go through login.
Answer registerCustomer(ActionContext& context) {
    const std::string phone = textField(context.body, "phone");
    const std::string password = textField(context.body, "password");
    const std::string code = textField(context.body, "code");
    if (!isMobileNumber(phone)) return Answer::refuse(kBadPhone, "手机号格式不正确");
    if (!isPasswordDigest(password)) return badPasswordForm();
    CustomerRecords customers(context.store);
    if (customers.findByPhone(phone)) return Answer::refuse(kPhoneTaken, "该手机号已注册");
    // Kept as the last check, because consume may use up the code: a badly formed password or a
    // taken number is refused first and leaves the code for another try. It asks for the
    // registration purpose, the same one sendCode passed to send.
    if (!SmsCodeRecords(context.store).consume(phone, kRegistration, code, context.nowSeconds()))
        return badCode();
    customers.create(phone, password, context.nowSeconds(), std::nullopt);
    return Answer::ok();
}

// Needs no session, since the SMS code stands in for the forgotten password. The phone finds the
// customer whose digest is replaced.
Answer forgetPassword(ActionContext& context) {
    const std::string phone = textField(context.body, "phone");
    const std::string password = textField(context.body, "password");
    const std::string code = textField(context.body, "code");
    CustomerRecords customers(context.store);
    std::optional<Customer> customer = customers.findByPhone(phone);
    if (!customer) return unknownPhone();
    if (!isPasswordDigest(password)) return badPasswordForm();
    // Comes after the checks on phone and password form, so that a request failing those does not
    // spend the code, and before the digest is changed.
    if (!SmsCodeRecords(context.store).consume(phone, kLoginRecovery, code, context.nowSeconds()))
        return badCode();
    customers.setPasswordDigest(customer->userid, password);
    // A recovered password ends every session that the old one opened.
    SessionRecords(context.store).endAll(customer->userid);
    return Answer::ok();
}

// The form of the name and number is checked before the store is read; the checks that depend on
// the account and on other customers follow.
Answer registerRealName(ActionContext& context) {
    const std::string name = textField(context.body, "cardname");
    const std::string idNumber = textField(context.body, "cardid");
    if (isBlank(name)) return Answer::refuse(kMissingName, "姓名不能为空");
    if (!isLegalName(name)) return Answer::refuse(kBadName, "姓名应为2至30个汉字、字母或“·”");
    if (!isIdentityNumber(idNumber)) return Answer::refuse(kBadIdentityNumber, "身份证号码不合法");
    CustomerRecords customers(context.store);
    std::optional<Customer> customer = customers.findById(context.userid);
    // A session whose customer record cannot be found is treated as ended, so the application is
    // told to log in again.
    if (!customer) return Answer::refuse(kSessionEnded, "登录已失效，请重新登录");
    // Verification happens once: a verified customer cannot replace the name or number through
    // this action.
    if (customer->isVerified()) return Answer::refuse(kAlreadyVerified, "您已完成实名认证");
    // An identity number may verify one account only. The customer's own userid is passed so that
    // the search is about other accounts.
    if (customers.isIdentityNumberTaken(idNumber, customer->userid)) {
        return Answer::refuse(kIdentityTaken, "该身份证号已被其他账户认证");
    }
    customers.setRealName(customer->userid, name, idNumber, context.nowSeconds());
    return Answer::ok();
}

// Blank text is refused; other text is stored under the session's customer with the time it came
// in.
Answer feedBack(ActionContext& context) {
    const std::string text = textField(context.body, "feedback");
    if (isBlank(text)) return Answer::refuse(kEmptyFeedback, "意见反馈不能为空");
    ActivityRecords(context.store).addFeedback(context.userid, text, context.nowSeconds());
    return Answer::ok();
}

} // namespace

// The first four routes serve people who have no session yet and find the customer by phone. The
// last two read context.userid and therefore require a session.
void addCustomerAccountActions(ActionRouter& router) {
    router.add("customer/login", SessionRule::None, login);
    router.add("customer/sendCode", SessionRule::None, sendCode);
    router.add("customer/register", SessionRule::None, registerCustomer);
    router.add("customer/forgetPwd", SessionRule::None, forgetPassword);
    router.add("customer/regRealName", SessionRule::Required, registerRealName);
    router.add("customer/feedBack", SessionRule::Required, feedBack);
}

} // namespace gateway
