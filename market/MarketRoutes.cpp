/*
 * Turns a link into a screen: openGame and openNews check the address, give it to a new controller
 * and pass that to push, while selectAccountTab switches tabs without pushing anything.
 */
#include "market/MarketRoutes.h"

#include "core/AppDelegate.h"
#include "market/NewsDetaileViewController.h"
#include "market/WebAddress.h"
#include "market/YTGuessGoldPriceViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

void MarketRoutes::selectAccountTab() {
    auto app = AppDelegate::shareInstance();
    // Does nothing while the application object or its tab bar is absent.
    if (app && app->m_TabBarCtr) app->m_TabBarCtr->setSelectedIndex(kAccountTabIndex);
}

void MarketRoutes::openGame(const std::shared_ptr<ui::NavigationController>& navigation,
                            const std::string& url) {
    if (!WebAddress::isWebAddress(url)) return;
    auto game = ui::make<YTGuessGoldPriceViewController>();
    game->htmlRequest = url;
    push(navigation, game);
}

void MarketRoutes::openNews(const std::shared_ptr<ui::NavigationController>& navigation,
                            const std::string& url) {
    if (!WebAddress::isWebAddress(url)) return;
    auto news = ui::make<NewsDetaileViewController>();
    // Set before the push because the news screen reads it in viewDidLoad.
    news->m_htmlString = url;
    push(navigation, news);
}

void MarketRoutes::push(const std::shared_ptr<ui::NavigationController>& navigation,
                        const std::shared_ptr<ui::ViewController>& screen) {
    // With no navigation controller the new screen is simply dropped.
    if (!navigation) return;
    screen->hidesBottomBarWhenPushed = true;
    navigation->pushViewController(screen, true);
}
