/*
 * Posts an order and moves the user on according to the answer. Both ways of registering differ
 * only in path and payment title and meet in orderRegistered, which either opens the payment page
 * or ends the purchase. The class holds no state; the screen is passed in and supplies the request
 * channel and the navigation.
 */
#include "trading/OrderRegistration.h"

#include "core/AnswerFields.h"
#include "core/BaseViewController.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"
#include "trading/PayWebViewController.h"

#include "platform/ui/NavigationController.h"

void OrderRegistration::registerOrder(BaseViewController& screen, const nlohmann::json& body,
                                      const std::string& payTitle) {
    // The callback holds the screen weakly, so a pending request does not keep it alive; if it is
    // gone when the answer comes, nothing happens.
    std::weak_ptr<BaseViewController> weak = screen.baseSelf();
    screen.startRequestDatawithPath(kPath, body, [weak, payTitle](bool success, const nlohmann::json& data) {
        auto me = weak.lock();
        if (me && success) orderRegistered(*me, data, payTitle);
    });
}

void OrderRegistration::registerLongBodyOrder(BaseViewController& screen, const nlohmann::json& body) {
    std::weak_ptr<BaseViewController> weak = screen.baseSelf();
    screen.startRequestDatawithPath(kLongBodyPath, body, [weak](bool success, const nlohmann::json& data) {
        auto me = weak.lock();
        if (me && success) orderRegistered(*me, data, {});
    });
}

void OrderRegistration::orderRegistered(BaseViewController& screen, const nlohmann::json& body,
                                        const std::string& payTitle) {
    auto navigation = screen.navigationController();
    const std::string url = AnswerFields::text(body, "url");
    if (!url.empty()) {
        auto pay = ui::make<PayWebViewController>();
        // Address and title are set before the push, so the page has them when it appears.
        pay->m_url = url;
        if (!payTitle.empty()) pay->setTitle(payTitle);
        if (navigation) navigation->pushViewController(pay, true);
        return;
    }
    UntitlyFile::showTosta("购买成功", kToastSeconds);
    // The toast does not depend on the navigation controller, so success is reported even when
    // there is none to pop.
    if (navigation) navigation->popToRootViewController(true);
}

bool OrderRegistration::needsBankCard() {
    const auto& card = UserInfo::shared().bank_card;
    return !card || card->empty();
}
