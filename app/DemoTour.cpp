#include "app/DemoTour.h"

#include "platform/testing/Driver.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>

namespace {

constexpr std::array<const char*, 4> kTabs{"首页", "资讯", "提金", "我的"};

bool isTabTitle(const std::string& text) {
    return std::find(kTabs.begin(), kTabs.end(), text) != kTabs.end();
}

// Does what a finger does; a notice that covers the screen (a toast) is waited out first, as a person
// waits for it to go.
bool asAPersonWould(harness::Driver& driver, const std::function<bool()>& gesture) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (gesture()) return true;
        if (driver.lastFailure().rfind("covered by", 0) != 0) return false;
        driver.advance(3);
    }
    return false;
}

// A saved gesture pattern puts its lock in front of the tabs at start-up. The tour does not know the
// pattern, so it says how a person passes the lock, or starts afresh without it.
bool stopsAtGestureLock(harness::Driver& driver, std::ostream& out) {
    if (driver.findByClass("GestureLockView").empty()) return false;
    out << "gesture lock shown: a gesture pattern is saved in the data folder "
        << driver.dataFolder().string()
        << ", and the tour cannot draw it; draw it in the window (without --headless), or start afresh with "
           "an empty data folder (another --data-dir; for scripts/demo another GOLD_DEMO_HOME)\n";
    return true;
}

// The first-run welcome pages lie over everything until swiped past.
void passWelcomePages(harness::Driver& driver, std::ostream& out) {
    for (int page = 0; page < 4 && !driver.selectTab(0); ++page) {
        if (page == 0) out << "welcome pages shown; swiping past them\n";
        asAPersonWould(driver, [&driver] { return driver.page(); });
    }
}

bool reachTab(harness::Driver& driver, const char* tab) {
    return asAPersonWould(driver, [&driver, tab] { return driver.selectTab(tab); });
}

} // namespace

bool runDemoTour(harness::Driver& driver, std::ostream& out) {
    if (stopsAtGestureLock(driver, out)) return false;
    passWelcomePages(driver, out);
    bool reachedAll = true;
    for (const char* tab : kTabs) {
        if (!reachTab(driver, tab)) {
            out << "[" << tab << "] cannot be reached: " << driver.lastFailure() << "\n";
            reachedAll = false;
            continue;
        }
        out << "[" << tab << "]";
        if (!driver.title().empty()) out << " " << driver.title();
        out << "\n";
        int shown = 0;
        for (const auto& text : driver.readingOrderTexts()) {
            if (isTabTitle(text) || text == driver.title()) continue;
            out << "    " << text << "\n";
            ++shown;
        }
        if (shown == 0) out << "    (nothing shown yet)\n";
    }
    return reachedAll;
}
