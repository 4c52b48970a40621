#include "app/DemoTour.h"

#include "account/LoginViewController.h"

#include "platform/testing/Driver.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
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

// The last notice shown, in quotes, or an empty text when none was.
std::string lastNotice(const harness::Driver& driver) {
    auto notices = driver.toasts();
    for (auto notice = notices.rbegin(); notice != notices.rend(); ++notice) {
        std::string text = notice->text;
        if (!notice->detailText.empty()) text += (text.empty() ? "" : " ") + notice->detailText;
        if (!text.empty()) return "\"" + text + "\"";
    }
    return {};
}

// An alert standing in front, as it reads: its title, its message and its buttons.
std::string describeAlert(const ui::AlertView& alert) {
    std::string said = "an alert stands in front";
    if (alert.title() && !alert.title()->empty()) said += ", titled \"" + *alert.title() + "\"";
    if (alert.message() && !alert.message()->empty()) said += ": \"" + *alert.message() + "\"";
    std::string buttons;
    for (int index = 0; index < alert.numberOfButtons(); ++index)
        buttons += (buttons.empty() ? "" : ", ") + alert.buttonTitleAtIndex(index);
    return said + (buttons.empty() ? "" : " (buttons: " + buttons + ")");
}

// What stands in front of the tab bar, as a person would name it: an alert, or the login page (with the
// notice that came before it, which tells why), or nothing that the tour knows.
std::optional<std::string> standsInFront(const harness::Driver& driver) {
    if (auto alert = driver.frontAlert()) return describeAlert(*alert);
    if (!std::dynamic_pointer_cast<LoginViewController>(driver.topController())) return std::nullopt;
    std::string notice = lastNotice(driver);
    return "the login page (" + driver.title() + ") stands in front" +
           (notice.empty() ? "" : ", after the notice " + notice) +
           "; log in there in the window (without --headless), or start afresh with an empty data folder "
           "(another --data-dir; for scripts/demo another GOLD_DEMO_HOME)";
}

} // namespace

bool runDemoTour(harness::Driver& driver, std::ostream& out, const std::function<bool()>& givenUp) {
    if (stopsAtGestureLock(driver, out)) return false;
    passWelcomePages(driver, out);
    bool reachedAll = true;
    for (const char* tab : kTabs) {
        if (givenUp()) return false;
        if (!reachTab(driver, tab)) {
            // What stands in front stands in front of every tab: it is said once.
            auto front = standsInFront(driver);
            out << "[" << tab << "] cannot be reached: " << front.value_or(driver.lastFailure()) << "\n";
            if (front) return false;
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
