#include "app/DemoTour.h"

#include "platform/testing/Driver.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

constexpr std::array<const char*, 4> kTabs{"首页", "资讯", "提金", "我的"};

bool isTabTitle(const std::string& text) {
    return std::find(kTabs.begin(), kTabs.end(), text) != kTabs.end();
}

// The first-run welcome pages lie over everything until swiped past.
void passWelcomePages(harness::Driver& driver, std::ostream& out) {
    for (int page = 0; page < 4 && !driver.selectTab(0); ++page) {
        if (page == 0) out << "welcome pages shown; swiping past them\n";
        driver.page();
    }
}

} // namespace

bool runDemoTour(harness::Driver& driver, std::ostream& out) {
    passWelcomePages(driver, out);
    bool reachedAll = true;
    for (const char* tab : kTabs) {
        if (!driver.selectTab(tab)) {
            out << "[" << tab << "] cannot be reached: " << driver.lastFailure() << "\n";
            reachedAll = false;
            continue;
        }
        auto top = driver.topController();
        out << "[" << tab << "] " << (top ? top->className() : "(no screen)");
        if (!driver.title().empty()) out << " \"" << driver.title() << "\"";
        out << "\n";
        int shown = 0;
        for (const auto& text : driver.visibleTexts()) {
            if (isTabTitle(text)) continue;
            out << "    " << text << "\n";
            ++shown;
        }
        if (shown == 0) out << "    (nothing shown yet)\n";
    }
    return reachedAll;
}
