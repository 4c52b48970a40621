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

template <class Screen> void screenCatalogAdd(const char* className) {
    harness::ScreenRegistry::add(className, [] { return ui::make<Screen>(); });
}

} // namespace

void ScreenCatalog::registerScreens() {
    // Older screens of the account and home tabs, kept in the application but opened by nothing.
    screenCatalogAdd<MyAccountViewController>("MyAccountViewController");
    screenCatalogAdd<MySelfViewController>("MySelfViewController");
    screenCatalogAdd<NewLoginViewController>("NewLoginViewController");
    screenCatalogAdd<NewRegisteViewController>("NewRegisteViewController");
    screenCatalogAdd<ViewController>("ViewController");
    screenCatalogAdd<FAQViewController>("FAQViewController");
    // The older store list with its visit bookings.
    screenCatalogAdd<StoreGoldViewController>("StoreGoldViewController");
    // Older red-packet and invitation pages, opened by nothing.
    screenCatalogAdd<RedPacketsViewController>("RedPacketsViewController");
    screenCatalogAdd<InviteFriendsViewController>("InviteFriendsViewController");
    // Older holdings screens of the trading tab.
    screenCatalogAdd<MyGoldViewController>("MyGoldViewController");
    screenCatalogAdd<DaoqiViewController>("DaoqiViewController");
    // Older trading screens that need nothing from an opener: buying current gold, the coupon page.
    screenCatalogAdd<BuyGoldViewController>("BuyGoldViewController");
    screenCatalogAdd<YTBuyCurrentGoldViewController>("YTBuyCurrentGoldViewController");
    screenCatalogAdd<NewCouponViewController>("NewCouponViewController");
    // The older confirmation step of a sale; opened this way it carries no sale figures, so the gateway
    // refuses its sale.
    screenCatalogAdd<SureSellGoldViewController>("SureSellGoldViewController");
}
