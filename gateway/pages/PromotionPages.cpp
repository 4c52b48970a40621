/*
 * Serves the invitation page, the registration form and the red-packet claim form, and builds the
 * links to the two forms. A request is first told apart by its path under a shared lock, then
 * answered under the exclusive lock inside one transaction, which is committed once the reply is
 * built. The page functions rely on that lock and transaction and take neither themselves. The
 * outcome of a posted form is a line of text inside the same page, so a refusal also comes back as
 * an ordinary page and is committed like a success.
 */
#include "gateway/pages/PromotionPages.h"

#include "gateway/pages/Html.h"
#include "gateway/protocol/ActionContext.h"
#include "gateway/protocol/GatewayAddress.h"
#include "gateway/server/SimulatorState.h"
#include "gateway/store/CustomerSeed.h"
#include "gateway/store/InvitationRecords.h"
#include "gateway/store/RedPacketRecords.h"
#include "gateway/store/SmsCodeRecords.h"
#include "gateway/support/TextChecks.h"
#include "platform/security/MD5.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

namespace {

constexpr std::string_view kInvitePage = "/yqhy.jsp";
constexpr std::string_view kRegisterPage = "/register.jsp";
constexpr std::string_view kClaimPage = "/hongbao.jsp";
// The SMS-code purposes of the two forms.
const char* const kRegistrationCode = "0";
const char* const kClaimCode = "redPacket";
constexpr size_t kLeastPasswordLength = 6;
constexpr size_t kMostPasswordLength = 20;

// The size test comes first because the subtraction is unsigned and would wrap round for a text
// shorter than the suffix.
bool endsWith(const std::string& text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Which page the path names, when it lies under the gateway's address and the route segment, if any.
std::string_view promotionPageOf(const SimulatorState& state, const std::string& path) {
    for (std::string_view page : {kInvitePage, kRegisterPage, kClaimPage}) {
        if (!endsWith(path, page) || path.compare(0, kGatewayBasePath.size(), kGatewayBasePath) != 0)
            continue;
        // What stands between the base address and the page name: nothing, or a slash and the
        // route segment. With the segment "abc", "/abc/register.jsp" after the base is answered
        // and "/xyz/register.jsp" is not. The test for an empty segment matters, as "/" plus
        // nothing would otherwise let "//register.jsp" through.
        const std::string middle =
            path.substr(kGatewayBasePath.size(), path.size() - kGatewayBasePath.size() - page.size());
        if (middle.empty() ||
            (!state.config.routeSegment.empty() && middle == "/" + state.config.routeSegment))
            return page;
    }
    // An empty view means no page. The others point at the constants above, so they outlive `path`
    // and can be compared with those constants.
    return {};
}

// Escapes `text`, so callers pass it raw; `cssClass` goes in as it is and must be a plain literal.
std::string paragraph(const std::string& text, const char* cssClass = nullptr) {
    return std::string("<p") + (cssClass ? std::string(" class=\"") + cssClass + "\"" : "") + ">" +
           escapeHtml(text) + "</p>\n";
}

// A form posting back to `action` with a phone, a code, optional extra fields, and the two buttons.
std::string codeForm(const std::string& action, const std::string& phone, const std::string& extraFields,
                     const std::string& submitName, const std::string& submitText) {
    // Only the address and the phone are escaped here: `extraFields` must be finished markup, and
    // the button's name and text must be literals. Both buttons are named "action", so the one
    // pressed decides which value is posted.
    return "<form method=\"post\" action=\"" + escapeHtml(action) +
           "\">\n<p>手机号 <input name=\"phone\" type=\"tel\" maxlength=\"11\" value=\"" + escapeHtml(phone) +
           "\"></p>\n<p>验证码 <input name=\"code\" maxlength=\"6\"> <button name=\"action\" value=\"code\">"
           "获取验证码</button></p>\n" +
           extraFields + "<p><button name=\"action\" value=\"" + submitName + "\">" + submitText +
           "</button></p>\n</form>\n";
}

// Sends a code for the form, as the SMS action does (one per purpose and resend interval, within the
// bounds per number, per address and in all); the customer's text.
std::string promotionSendCode(SimulatorState& state, const HttpRequest& request, const std::string& purpose) {
    // The phone's form is checked first, so a malformed number never reaches the code records.
    const std::string phone = request.param("phone");
    if (!isMobileNumber(phone)) return "手机号格式不正确";
    auto sent = SmsCodeRecords(*state.store)
                    .send(phone, purpose, request.remoteAddr, state.config, state.clock.nowSeconds());
    if (const SmsRefusal* refusal = std::get_if<SmsRefusal>(&sent))
        return SmsCodeRecords::refusalText(*refusal);
    return "验证码已发送";
}

HttpReply invitePage(SimulatorState& state, const HttpRequest& request) {
    const std::string inviter = request.param("c");
    std::string content = "<div class=\"card\">\n<h1>邀请好友，一起攒黄金</h1>\n";
    const std::string least = InvitationRecords::kRewardLeastGrams;
    content +=
        paragraph("好友通过您的邀请链接注册，并完成首笔" + least + "克（或等值金额）以上的购买后，您将获得" +
                  std::string(InvitationRecords::kRewardGrams) + "克黄金奖励。");
    const std::vector<Invitation> invited = InvitationRecords(*state.store).invitedBy(inviter);
    int rewarded = 0;
    // An invitation counts as rewarded once its reward value is filled in: three invitations of
    // which one has a value show 3 friends and 1 rewarded.
    for (const Invitation& invitation : invited)
        if (!invitation.rewardValue.empty()) ++rewarded;
    content += "</div>\n<div class=\"card\">\n" + paragraph(std::to_string(invited.size()), "amount");
    content += paragraph("已邀请" + std::to_string(invited.size()) + "位好友，其中" +
                             std::to_string(rewarded) + "位已完成首笔" + least + "克以上的购买。",
                         "note centre");
    content +=
        "</div>\n<div class=\"card\">\n<ul>\n<li><a href=\"yfzljqvl.html\">一分钟了解Quorvel</a></li>\n"
        "<li><a href=\"wdys.html\">五大优势</a></li>\n</ul>\n</div>\n";
    return HttpReply::html(htmlPage("邀请好友", content));
}

// Registers the friend from the form; the customer's text.
std::string registerFriend(SimulatorState& state, const HttpRequest& request) {
    const std::string phone = request.param("phone");
    const std::string password = request.param("password");
    if (!isMobileNumber(phone)) return "手机号格式不正确";
    // Both bounds are allowed, and the length is counted in bytes: 5 is refused, 6 and 20 pass, 21
    // is refused.
    if (password.size() < kLeastPasswordLength || password.size() > kMostPasswordLength)
        return "密码应为6到20位";
    Store& store = *state.store;
    if (CustomerRecords(store).findByPhone(phone)) return "该手机号已注册";
    // The code is consumed after all the other checks, so a refusal for the phone, the password or
    // a number already registered leaves it unspent for the next try.
    if (!SmsCodeRecords(store).consume(phone, kRegistrationCode, request.param("code"),
                                       state.clock.nowSeconds()))
        return "验证码错误或已失效";
    CustomerSeed seed;
    seed.phone = phone;
    seed.passwordDigest = security::md5Hex(password);
    // An inviter is recorded only when the id belongs to a customer; an unknown or missing one
    // does not stop the registration, which then goes ahead without an inviter.
    if (CustomerRecords(store).findById(request.param("c"))) seed.inviterUserid = request.param("c");
    seedCustomer(store, seed, state.clock.nowSeconds());
    return "注册成功，请下载Quorvel并用该手机号登录";
}

HttpReply registerPage(SimulatorState& state, const HttpRequest& request) {
    const std::string inviter = request.param("c");
    std::string content = "<div class=\"card\">\n<h1>注册Quorvel</h1>\n";
    content += paragraph("买黄金，赚利息。现在注册更享多重优惠。", "note centre") + "</div>\n";
    if (request.method == "POST") {
        // Any action but "code", a missing one included, is taken as the registration itself.
        const std::string action = request.param("action");
        content += paragraph(action == "code" ? promotionSendCode(state, request, kRegistrationCode)
                                              : registerFriend(state, request),
                             "price");
    }
    const std::string fields =
        "<p>登录密码 <input name=\"password\" type=\"password\" maxlength=\"20\"></p>\n";
    // The inviter is put back into the form's address, since no field carries it; without that,
    // registerFriend would find no "c" in the post. The phone is filled in again after a post, the
    // password is not.
    content += codeForm("register.jsp?c=" + inviter, request.param("phone"), fields, "register", "注册");
    return HttpReply::html(htmlPage("注册", content));
}

HttpReply claimPage(SimulatorState& state, const HttpRequest& request) {
    RedPacketRecords packets(*state.store);
    // Due packets are expired before this one is looked up, even for a GET, so showing the page
    // can write to the store.
    packets.expireDue(state.clock.nowSeconds());
    const std::string packetId = request.param("id");
    std::optional<RedPacket> packet = packets.find(packetId);
    if (!packet) return HttpReply::html(htmlPage("红包", paragraph("红包不存在")));
    std::string content;
    if (request.method == "POST") {
        const std::string phone = request.param("phone");
        std::string outcome;
        if (request.param("action") == "code") {
            outcome = promotionSendCode(state, request, kClaimCode);
        } else if (!SmsCodeRecords(*state.store)
                        .consume(phone, kClaimCode, request.param("code"), state.clock.nowSeconds())) {
            outcome = "验证码错误或已失效";
        } else {
            // The claim comes after the code has been consumed, and a refused claim rolls nothing
            // back: the friend needs a new code to try again.
            const ClaimOutcome claimed = packets.claim(packet->id, phone, state.clock.nowSeconds());
            outcome = claimed == ClaimOutcome::Claimed ? "领取成功！打开Quorvel，在“红包|优惠券”中拆开红包"
                                                       : claimRefusalText(claimed);
        }
        content += paragraph(outcome, "price");
    }
    // The sender's phone is shown masked; when the customer is not found, the heading simply
    // starts without one.
    std::optional<Customer> sender = CustomerRecords(*state.store).findById(packet->senderUserid);
    int claimed = 0;
    // Counted after the post has been handled, so a claim just made is included. A share without a
    // claimer's phone is still free: with 5 shares of which 2 have one, the page shows 2/5.
    for (const RedPacketShare& share : packets.shares(packet->id))
        if (!share.claimerPhone.empty()) ++claimed;
    std::string head = "<div class=\"card\">\n<h1>" +
                       escapeHtml(sender ? maskedPhone(sender->phone) : std::string()) + "的" +
                       (packet->type == "2" ? "拼手气红包" : "普通红包") + "</h1>\n";
    head += paragraph(packet->remarks, "centre");
    head += paragraph("已领取" + std::to_string(claimed) + "/" + std::to_string(packet->num) + "个",
                      "note centre");
    if (packet->refundedAt) head += paragraph("红包已过期", "note centre");
    head += "</div>\n";
    // The heading is built last, to show the state after the claim, but goes in front of the
    // outcome already held in `content`.
    content = head + content;
    content += codeForm("hongbao.jsp?id=" + packet->id, request.param("phone"), {}, "claim", "领取红包");
    return HttpReply::html(htmlPage("领红包", content));
}

// Leaves out the route segment, which promotionPageOf accepts, so links handed out earlier still
// work after the segment changes.
std::string pageBase(const ActionContext& context) {
    return context.publicBaseURL + std::string(kGatewayBasePath);
}

} // namespace

std::string redPacketClaimURL(const ActionContext& context, const std::string& packetId) {
    return pageBase(context) + std::string(kClaimPage) + "?id=" + packetId;
}

std::string registerPageURL(const ActionContext& context, const std::string& inviterUserid) {
    return pageBase(context) + std::string(kRegisterPage) + "?c=" + inviterUserid;
}

std::optional<HttpReply> answerPromotionPage(SimulatorState& state, const HttpRequest& request) {
    if (request.method != "GET" && request.method != "POST") return std::nullopt;
    {
        // Most requests are not these pages: they are told apart without holding up the others.
        std::shared_lock check(state.lock);
        if (promotionPageOf(state, request.path).empty()) return std::nullopt;
    }
    // A shared lock cannot be turned into an exclusive one, so it is released and the path judged
    // again under the new lock.
    std::lock_guard guard(state.lock);
    const std::string_view page = promotionPageOf(state, request.path);
    if (page.empty()) return std::nullopt; // the route segment changed meanwhile
    // Declared after the guard, so it ends before the lock is released; if a page throws before
    // the commit, its changes are rolled back.
    SQLite::Transaction transaction(state.store->db());
    // The page is known not to be empty here, so the last branch can only be the claim page.
    HttpReply reply = page == kInvitePage     ? invitePage(state, request)
                      : page == kRegisterPage ? registerPage(state, request)
                                              : claimPage(state, request);
    transaction.commit();
    return reply;
}

} // namespace gateway
