// Coupon offers ("customer/getRedPacketList", "customer/sureRedPacket") and invitations
// ("person/invateFriendList", "person/invateFriend").
#include "gateway/actions/Actions.h"
#include "gateway/actions/BodyIdentity.h"
#include "gateway/pages/PromotionPages.h"
#include "gateway/protocol/ActionContext.h"
#include "gateway/protocol/ActionRouter.h"
#include "gateway/store/CouponOfferRecords.h"
#include "gateway/store/CustomerRecords.h"
#include "gateway/store/InvitationRecords.h"
#include "gateway/support/JsonFields.h"
#include "gateway/support/Paging.h"
#include "gateway/support/TextChecks.h"

namespace gateway {

namespace {

using nlohmann::json;

// Lists coupon offers, records a customer's claim of one, and supplies the rewards list and share
// texts for inviting friends. Offers and claims sit in the same records, so a claim made by one
// action shows as received in the list of the other. Invitation offers appear in that list too,
// but they lead to the customer's own registration page and cannot be claimed. All the actions
// work for the customer of the session.
constexpr int kNoSuchOffer = 1087;
constexpr int kOfferClaimed = 1088;
constexpr int kInvitationOffer = 1089;
constexpr int kOfferPageSize = 20;

const char* const kInviteTitle = "好友邀您体验Quorvel";
const char* const kInviteContent = "买黄金，赚利息。现在注册更享多重优惠。";

// "page" from 1 (absent: 1) of 20 offers a page.
Answer getRedPacketList(ActionContext& context) {
    Paging::Rules rules = Paging::pageAndSize(kOfferPageSize, false);
    // With no size key the body cannot choose the page size, which stays at kOfferPageSize.
    rules.sizeKey.clear();
    const std::optional<Paging> paging = Paging::read(context.body, rules);
    if (!paging) return Paging::refusal();
    CouponOfferRecords offers(context.store);
    json list = json::array();
    if (paging->outOfRange()) return Answer::ok({{"list", list}});
    for (const CouponOffer& offer : offers.page(paging->offset(), paging->size())) {
        // An invitation offer links to a registration page made for this customer, so its link
        // differs between customers; other offers use their stored url, made absolute.
        const std::string url =
            offer.isInvitation ? registerPageURL(context, context.userid) : context.absoluteURL(offer.url);
        list.push_back({{"id", offer.id},
                        {"title", offer.title},
                        {"content", offer.content},
                        {"url", url},
                        {"haveToReceive", offers.hasClaimed(offer.id, context.userid) ? "1" : "0"}});
    }
    return Answer::ok({{"list", list}});
}

Answer sureRedPacket(ActionContext& context) {
    // Runs before any offer is read, so a refused identity never reaches the claim.
    if (auto refusal = refuseOtherIdentity(context, {}, {"phone"})) return *refusal;
    CouponOfferRecords offers(context.store);
    std::optional<CouponOffer> offer = offers.find(textField(context.body, "couponId"));
    if (!offer) return Answer::refuse(kNoSuchOffer, "优惠券不存在");
    // Comes before the claim check: an invitation offer gets this answer whatever has been
    // claimed.
    if (offer->isInvitation) return Answer::refuse(kInvitationOffer, "邀请好友即可获得奖励，无需领取");
    // Repeating a successful claim ends here with 1088, so claim is not called a second time for
    // the same customer and offer.
    if (offers.hasClaimed(offer->id, context.userid))
        return Answer::refuse(kOfferClaimed, "您已领取过该优惠券");
    offers.claim(*offer, context.userid, context.nowSeconds());
    return Answer::ok();
}

Answer invateFriendList(ActionContext& context) {
    json list = json::array();
    for (const Invitation& invitation : InvitationRecords(context.store).invitedBy(context.userid)) {
        // An empty reward value shows the text for a friend who has yet to trade; otherwise the
        // unit is appended, so "0.5" becomes "0.5克".
        json entry{{"phone", maskedPhone(invitation.inviteePhone)},
                   {"value", invitation.rewardValue.empty() ? "待首次交易" : invitation.rewardValue + "克"}};
        // The "name" key is left out, not sent empty, when the invitation holds no name.
        if (invitation.inviteeName) entry["name"] = *invitation.inviteeName;
        list.push_back(std::move(entry));
    }
    return Answer::ok({{"list", list}});
}

// The share texts of an invitation, for an offer when one is named.
Answer invateFriend(ActionContext& context) {
    const std::string offerId = textField(context.body, "couponId");
    std::string title = kInviteTitle;
    std::string content = kInviteContent;
    // Without a couponId the default texts stand. An id that matches no offer is refused instead
    // of falling back to them.
    if (!offerId.empty()) {
        std::optional<CouponOffer> offer = CouponOfferRecords(context.store).find(offerId);
        if (!offer) return Answer::refuse(kNoSuchOffer, "活动不存在");
        title = offer->title;
        content = offer->content;
    }
    // The url is the customer's own registration page in both cases; a named offer changes the
    // title and content alone.
    return Answer::ok({{"picurl", context.absoluteURL("/img/invite.png")},
                       {"title", title},
                       {"content", content},
                       {"url", registerPageURL(context, context.userid)}});
}

} // namespace

void addPromotionActions(ActionRouter& router) {
    router.add("customer/getRedPacketList", SessionRule::Required, getRedPacketList);
    router.add("customer/sureRedPacket", SessionRule::Required, sureRedPacket);
    router.add("person/invateFriendList", SessionRule::Required, invateFriendList);
    router.add("person/invateFriend", SessionRule::Required, invateFriend);
}

} // namespace gateway
