#pragma once

#include <memory>
#include <string>

namespace ui {
class NavigationController;
class ViewController;
} // namespace ui

// The screens the market pages open for a link or an image: the account tab, the guessing game and
// the news page, each pushed with the tab bar hidden.
class MarketRoutes {
public:
    // The account tab "我的" of the tab frame.
    static constexpr int kAccountTabIndex = 3;

    static void selectAccountTab();
    // The game page for a game address; nothing for an address that is no web address.
    static void openGame(const std::shared_ptr<ui::NavigationController>& navigation, const std::string& url);
    // The news page screen for an address; nothing for an address that is no web address.
    static void openNews(const std::shared_ptr<ui::NavigationController>& navigation, const std::string& url);
    // Pushes a screen, animated, with the tab bar hidden.
    static void push(const std::shared_ptr<ui::NavigationController>& navigation,
                     const std::shared_ptr<ui::ViewController>& screen);
};
