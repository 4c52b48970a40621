#pragma once

// The application against the simulator with the demo's products and stores, a customer logged in,
// and the helpers the delivery screens' tests share.

#include "tests/account/AccountFixture.h"

#include "delivery/GetGoldViewController.h"

class DeliveryFixture : public AccountFixture {
protected:
    static constexpr int kDeliveryTab = 2;

    // Pushes a screen onto the delivery tab's navigation controller, the tab bar hidden.
    void pushOnDeliveryTab(const std::shared_ptr<ui::ViewController>& screen) {
        screen->hidesBottomBarWhenPushed = true;
        driver->selectTab(kDeliveryTab);
        driver->frontNavigation()->pushViewController(screen, false);
        settle();
    }
    std::shared_ptr<GetGoldViewController> productList() {
        for (const auto& screen : driver->navigationStack())
            if (auto list = std::dynamic_pointer_cast<GetGoldViewController>(screen)) return list;
        return nullptr;
    }
    template <class T> std::shared_ptr<T> top() {
        return std::dynamic_pointer_cast<T>(driver->topController());
    }
};
