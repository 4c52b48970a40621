#include "core/ScreenCatalog.h"

#include "account/MyAccountViewController.h"
#include "account/MySelfViewController.h"
#include "account/NewLoginViewController.h"
#include "account/NewRegisteViewController.h"
#include "delivery/StoreGoldViewController.h"
#include "market/FAQViewController.h"
#include "market/ViewController.h"
#include "promotions/InviteFriendsViewController.h"
#include "promotions/RedPacketsViewController.h"
#include "trading/BuyGoldViewController.h"
#include "trading/DaoqiViewController.h"
#include "trading/MyGoldViewController.h"
#include "trading/NewCouponViewController.h"
#include "trading/SureSellGoldViewController.h"
#include "trading/YTBuyCurrentGoldViewController.h"

#include "platform/testing/ScreenRegistry.h"
#include "platform/ui/View.h"

namespace {

template <class Screen> void add(const char* className) {
    harness::ScreenRegistry::add(className, [] { return ui::make<Screen>(); });
}

} // namespace

void ScreenCatalog::registerScreens() {
    // Older screens of the account and home tabs, kept in the application but opened by nothing.
    add<MyAccountViewController>("MyAccountViewController");
    add<MySelfViewController>("MySelfViewController");
    add<NewLoginViewController>("NewLoginViewController");
    add<NewRegisteViewController>("NewRegisteViewController");
    add<ViewController>("ViewController");
    add<FAQViewController>("FAQViewController");
    // The older store list with its visit bookings.
    add<StoreGoldViewController>("StoreGoldViewController");
    // Older red-packet and invitation pages, opened by nothing.
    add<RedPacketsViewController>("RedPacketsViewController");
    add<InviteFriendsViewController>("InviteFriendsViewController");
    // Older holdings screens of the trading tab.
    add<MyGoldViewController>("MyGoldViewController");
    add<DaoqiViewController>("DaoqiViewController");
    // Older trading screens that need nothing from an opener: buying current gold, the coupon page.
    add<BuyGoldViewController>("BuyGoldViewController");
    add<YTBuyCurrentGoldViewController>("YTBuyCurrentGoldViewController");
    add<NewCouponViewController>("NewCouponViewController");
    // The older confirmation step of a sale; opened this way it carries no sale figures, so the gateway
    // refuses its sale.
    add<SureSellGoldViewController>("SureSellGoldViewController");
}
