#pragma once

// What the market screen tests share: the application launched against the simulator, with readers
// of the navigation and the simulator's request log.

#include "tests/core/AppFixture.h"

#include "platform/ui/NavigationController.h"

#include <memory>
#include <string>
#include <vector>

class MarketScreens : public AppFixture {
protected:
    std::string topClass() const {
        auto top = driver->topController();
        return top ? std::string(top->className()) : "";
    }
    template <class Screen> std::shared_ptr<Screen> top() const {
        return std::dynamic_pointer_cast<Screen>(driver->topController());
    }
    std::size_t count(const std::string& path) { return gatewayRequests(path).size(); }
    // Runs until idle and lays the window out, after a call that went round the driver.
    void settle() { driver->advance(0); }
    // Back to the root of every tab, on the first tab, with no toast left on screen.
    void backToRoots() {
        for (const auto& tab : app->m_TabBarCtr->viewControllers())
            if (auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(tab))
                navigation->popToRootViewController(false);
        driver->selectTab(0);
        driver->advance(3);
        driver->runUntilIdle();
    }
    // A price answer, so that the entries that need a price let the customer in.
    void setPrice(const std::string& price) { control("POST", "/control/price", {{"price", price}}); }
};
