/*
 * Asks the gateway for the current price with a signed envelope and sorts the result by outcome. A
 * good answer ends in the shared UserInfo and a refusal in a short message, while a transport
 * failure leads back into send with one repeat fewer. The count travels as a parameter through the
 * callback, so polls share no retry state.
 */
#include "core/PricePoll.h"

#include "core/BaseModel.h"
#include "core/ExtraURLManager.h"
#include "core/GatewayRequest.h"
#include "core/HttpManager.h"
#include "core/RequestEnvelope.h"
#include "core/RequestHeader.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Label.h"

namespace {

void applyPrice(const GatewayAnswer& answer) {
    if (answer.respCode() != GatewayAnswer::kSuccess) return;
    std::string price = BaseModel::stringValue(answer.body(), "price");
    UserInfo& info = UserInfo::shared();
    // The label first: observers of the price find it already showing the new value.
    info.m_nowGoldPriceLabel->setText(price);
    info.m_nowGoldPrice = price;
}

} // namespace

void PricePoll::send() {
    send(kMaxRepeats);
}

// Starting from kMaxRepeats, `repeatsLeft` runs 3, 2, 1, 0, which makes at most four requests in a
// poll. Each attempt builds its envelope and address again, so a repeat carries the session values
// and route segment of that moment.
void PricePoll::send(int repeatsLeft) {
    const auto& settings = *foundation::Environment::current().settings;
    nlohmann::json envelope = RequestEnvelope::make(RequestHeader::buildForPricePoll(UserInfo::shared()),
                                                    nlohmann::json::object(), settings.signingConstant);
    std::string url = RequestEnvelope::gatewayAddress(settings.gatewayBaseURL,
                                                      ExtraURLManager::sharedManager().routeSegment(), kPath);
    HttpManager::requestStarted();
    GatewayRequest::send(url, RequestEnvelope::serialise(envelope),
                         [repeatsLeft](const GatewayRequest::Result& r) {
                             // Comes before the outcome is handled, so a repeat below calls
                             // requestStarted only after this request has been closed.
                             HttpManager::requestEnded();
                             switch (r.outcome) {
                             case GatewayRequest::Outcome::Answer:
                                 // `answer` is dereferenced for this outcome alone.
                                 applyPrice(*r.answer);
                                 break;
                             case GatewayRequest::Outcome::Refused:
                                 UntitlyFile::showTosta("数据不合法——入参有", 1.0);
                                 break;
                             case GatewayRequest::Outcome::TransportFailure:
                                 // When no repeats are left the poll ends without a message, and
                                 // the last price stays on show.
                                 if (repeatsLeft > 0) send(repeatsLeft - 1);
                                 break;
                             }
                         });
}
