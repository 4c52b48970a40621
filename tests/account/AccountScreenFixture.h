#pragma once

// Screen tests of the account subsystem: the whole application through the test driver against the
// simulator (AppFixture), with helpers to open screens on a tab, fill fields and read the session.

#include "account/AccountScreenProvider.h"
#include "core/BaseViewController.h"
#include "core/QVNavigationController.h"
#include "tests/core/AppFixture.h"
#include "tests/core/StandInScreen.h"

#include "platform/foundation/Log.h"
#include "platform/kits/GestureLockStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TextField.h"

#include <fstream>
#include <sstream>

// The account subsystem's screens, with a stand-in unlock screen at launch.
class AccountScreensWithStandInLock : public AccountScreenProvider {
public:
    std::shared_ptr<ui::ViewController> makeGesturePwdViewController(int, bool) override {
        return ui::make<StandInScreen>("GesturePwdViewController");
    }
};

// Collects the platform log's lines while it lives.
class LogCapture {
public:
    LogCapture() {
        m_previous = foundation::Log::setSink([this](std::string_view line) { m_lines.emplace_back(line); });
    }
    ~LogCapture() { foundation::Log::setSink(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    foundation::Log::Sink m_previous;
    std::vector<std::string> m_lines;
};

class AccountScreenFixture : public AppFixture {
protected:
    // The account tab's navigation controller, selected.
    std::shared_ptr<ui::NavigationController> accountTab() {
        driver->selectTab("我的");
        return app->m_mineCtr->navigationController();
    }
    std::shared_ptr<ui::NavigationController> homeTab() { return app->mainVC->navigationController(); }

    template <class Screen>
    std::shared_ptr<Screen> push(const std::shared_ptr<ui::NavigationController>& navigation,
                                 std::shared_ptr<Screen> screen) {
        screen->hidesBottomBarWhenPushed = true;
        navigation->pushViewController(screen, true);
        driver->advance(0);
        return screen;
    }

    std::shared_ptr<ui::TextField> field(const std::string& placeholder) {
        return std::dynamic_pointer_cast<ui::TextField>(driver->findByPlaceholder(placeholder));
    }
    // Types into the field with the placeholder, after clearing what it held.
    void fill(const std::string& placeholder, const std::string& text) {
        auto input = field(placeholder);
        ASSERT_TRUE(input) << placeholder;
        input->setText("");
        if (!text.empty()) {
            ASSERT_TRUE(driver->type(input, text)) << placeholder << ": " << driver->lastFailure();
        }
    }
    void tapButton(const std::string& title) {
        ASSERT_TRUE(driver->tapText(title)) << title << ": " << driver->lastFailure();
    }
    // Lets the toasts on screen go.
    void waitOutToasts() { driver->advance(1.5); }
    // The toasts shown since `from` toasts had been shown.
    std::vector<std::string> toastsSince(std::size_t from) const {
        auto all = toastTexts();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }

    std::string topClass() const {
        auto top = driver->topController();
        return top ? std::string(top->className()) : "";
    }
    std::vector<std::string> stackClasses(const std::shared_ptr<ui::NavigationController>& navigation) const {
        std::vector<std::string> names;
        for (const auto& screen : navigation->viewControllers())
            names.emplace_back(screen->className());
        return names;
    }
    bool rootIsTabFrame() const { return app->m_TabBarCtr && driver->rootController() == app->m_TabBarCtr; }

    nlohmann::json stored(const std::string& key) { return driver->userDefaults().objectForKey(key); }
    // The user-defaults file as the next start would read it.
    std::string defaultsFile() {
        driver->userDefaults().flush();
        std::ifstream in(driver->userDefaults().filePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Every byte the application posted to the gateway, as logged by its HTTP client.
    std::string postedForms() const {
        std::string all;
        for (const auto& record : driver->requestLog())
            for (const auto& [name, value] : record.form)
                all += name + "=" + value + "\n";
        return all;
    }
    nlohmann::json customer(const std::string& phone) {
        return control("GET", "/control/customers?phone=" + phone);
    }
    std::string smsCode(const std::string& phone) {
        return control("GET", "/control/sms?phone=" + phone).value("code", "");
    }
};
