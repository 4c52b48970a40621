/*
 * Drives the gold price alert screen with simulated taps and typing, and checks how its price
 * fields filter input, how loaded settings appear, what stops a save and how the view moves while
 * a field is edited. A test launches the app, opens the screen from the news tab, then reads the
 * result from the screen's controls, the toasts and the requests sent to the gateway. Gateway
 * answers are replaced by faults matched on path, which have to be set before the step that sends
 * the request. Registration for notifications is state of the shared application object, so it
 * outlives a test unless it is put back.
 */
#include "market/GoldPriceAlertViewController.h"
#include "tests/market/MarketScreens.h"

#include "platform/ui/Application.h"
#include "platform/ui/Switch.h"

namespace {

using nlohmann::json;
constexpr const char* kLoad = "customer/getWarningGoldPrice";
// Matches both the planted fault and the counted requests, so it has to be the path the screen
// really calls.
constexpr const char* kSave = "customer/setWarningGoldPrice";

class PriceAlerts : public MarketScreens {
protected:
    // The saving test turns registration off inside its loop, and a failed ASSERT there returns
    // before the loop restores it. Restoring it here keeps the next test from starting
    // unregistered.
    void TearDown() override {
        ui::Application::shared().setRegisteredForRemoteNotifications(true);
        MarketScreens::TearDown();
    }
    // Opens the screen from the news tab's "金价提醒" button.
    std::shared_ptr<GoldPriceAlertViewController> openAlerts() {
        driver->selectTab("资讯");
        settle();
        // A missing button gives null, so callers assert on the result before they touch the
        // screen.
        if (!driver->tapText("金价提醒")) return nullptr;
        settle();
        return top<GoldPriceAlertViewController>();
    }
    // The customer has to be in storage before the app starts, so the two calls cannot be swapped.
    void launchLoggedIn() {
        storeLoggedInCustomer();
        launch();
    }
    // Clears the toasts off the screen so that the next taps reach the fields.
    void letToastsGo() { driver->advance(2); }
};

TEST_F(PriceAlerts, ThePriceFilterTypedKeyByKey) {
    launchLoggedIn();
    auto screen = openAlerts();
    ASSERT_TRUE(screen);
    struct Case {
        const char* keys;
        const char* shown;
        // True when the keys raise exactly one toast about the limit; false means they raise none.
        bool limitToast;
    };
    // Keys are judged one at a time against the text so far. For "2000", the texts 2, 20 and 200
    // pass; the last 0 would make 2000, over the limit of 1000, so the field becomes "1000" and a
    // toast appears. Exactly 1000 is still allowed.
    const Case cases[] = {
        {".", "", false},           // a point cannot come first
        {"0.5", "0.5", false},      // ... but after a digit
        {"12.345", "12.34", false}, // two decimals at most
        {"1.20", "1.2", false},     // a second decimal that leaves the value alone is refused
        {"1.25", "1.25", false},
        {"5..5", "5.5", false}, // one point
        {"a1b-2", "12", false}, // only digits and the point
        {"1000.", "1000.", false},
        {"1000.5", "1000", true}, // the 5 would pass the limit: the field shows the limit
        {"2000", "1000", true},
        {"999.99", "999.99", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        screen->highNumLabel->setText("");
        // Counted before typing, because the list may still hold toasts from earlier cases.
        std::size_t toasts = toastTexts().size();
        ASSERT_TRUE(driver->type(screen->highNumLabel, c.keys));
        EXPECT_EQ(screen->highNumLabel->text(), c.shown);
        std::vector<std::string> shown = toastTexts();
        EXPECT_EQ(shown.size(), toasts + (c.limitToast ? 1 : 0));
        if (c.limitToast) {
            EXPECT_EQ(shown.back(), "最高提醒值为1000");
        }
        letToastsGo();
    }

    // Edits inside the text: a digit before the point of a two-decimal price is taken, a third
    // decimal is not; removing the digit before the point of "0.5" would leave ".5" and is refused.
    struct Edit {
        const char* text;
        // Number of characters before the caret. A backward delete takes the one just left of it:
        // in "10.5" with caret 1 the 1 goes and "0.5" stays.
        std::size_t caret;
        const char* key; // empty: delete backwards
        const char* shown;
    };
    // The filter judges the whole text that would result, not the key alone. A point at 2 in
    // "1234" gives "12.34" and is taken; at 1 it would give "1.234" and is refused.
    const Edit edits[] = {
        {"12.34", 0, "5", "512.34"}, {"12.34", 5, "5", "12.34"},
        {"12.34", 2, ".", "12.34"},  {"123", 0, ".", "123"}, // the point would come first
        {"1234", 1, ".", "1234"},                            // three digits would follow it
        {"1234", 2, ".", "12.34"},   {"0.5", 1, "", "0.5"},
        {"10.5", 1, "", "0.5"},      {"1.23", 0, "0", "1.23"}, // a leading 0 leaves the value as it was
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(std::string(e.text) + " at " + std::to_string(e.caret) + " key " + e.key);
        screen->highNumLabel->setText(e.text);
        driver->tap(screen->highNumLabel);
        // The caret is placed after the tap, since the tap starts the editing and could set a
        // selection of its own.
        screen->highNumLabel->setSelectedRange({e.caret, 0});
        if (*e.key)
            driver->type(screen->highNumLabel, e.key);
        else
            driver->deleteBackward(screen->highNumLabel);
        EXPECT_EQ(screen->highNumLabel->text(), e.shown);
    }
}

TEST_F(PriceAlerts, TheLoadedSettingsSetTheSwitchesAndFields) {
    launchLoggedIn();
    struct Case {
        const char* name;
        json body;
        bool highOn, lowOn;
        const char* high;
        const char* low;
    };
    // In the gateway's body "0" means on and "1" means off, and a missing switch counts as on.
    // Flags and prices may come as text or as numbers. A switched-off alert shows its price only
    // from 1 upwards, so "1" is shown and "0.99" leaves the field empty, while a switched-on one
    // shows even 0.5.
    const Case cases[] = {
        {"nothing sent: both on", json::object(), true, true, "", ""},
        {"on with prices",
         {{"maxpriceon", "0"}, {"maxprice", "980.5"}, {"minpriceon", "0"}, {"minprice", "900"}},
         true,
         true,
         "980.5",
         "900"},
        {"off with prices from 1 on",
         {{"maxpriceon", "1"}, {"maxprice", "980"}, {"minpriceon", 1}, {"minprice", "1"}},
         false,
         false,
         "980",
         "1"},
        {"off hides a price below 1",
         {{"maxpriceon", "1"}, {"maxprice", 0.5}, {"minpriceon", "1"}, {"minprice", "0.99"}},
         false,
         false,
         "",
         ""},
        {"on shows any price sent",
         {{"maxpriceon", "0"}, {"maxprice", 0.5}, {"minprice", ""}},
         true,
         true,
         "0.5",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Planted before the screen opens, because opening it is what sends the load request.
        fault({{"path", kLoad}, {"body", c.body}});
        auto screen = openAlerts();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->switchBtn->isOn(), c.highOn);
        EXPECT_EQ(screen->switchBtn1->isOn(), c.lowOn);
        EXPECT_EQ(screen->highNumLabel->text(), c.high);
        EXPECT_EQ(screen->lowNumLabel->text(), c.low);
        // Leaves the screen, so that the next case opens it again and loads its own body.
        backToRoots();
    }

    // A refused load leaves both alerts off and empty, with the gateway's message.
    fault({{"path", kLoad}, {"respCode", 500}, {"respMsg", "系统维护中"}});
    auto screen = openAlerts();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->switchBtn->isOn());
    EXPECT_FALSE(screen->switchBtn1->isOn());
    EXPECT_EQ(screen->highNumLabel->text(), "");
    EXPECT_EQ(toastTexts().back(), "系统维护中");
}

TEST_F(PriceAlerts, SavingChecksInOrderThenSavesAndCloses) {
    launchLoggedIn();
    struct Case {
        const char* name;
        bool notifications;
        bool highOn, lowOn;
        const char* high;
        const char* low;
        const char* toast; // the refusal, or "" when saved
    };
    // The rows follow the order of the checks: notifications, empty high, empty low, then high
    // against low. The first two rows break several rules at once to show which one speaks first.
    // The comparison applies even with both switches off, but an empty switched-off high passes.
    // The last row must stay last and must save, because the visit after the loop expects its
    // values.
    const Case cases[] = {
        {"notifications off comes first", false, true, true, "", "",
         "请在iphone的”设置“－“通知”中开启推送提醒"},
        {"high on and empty", true, true, true, "", "", "请输入高位提醒值"},
        {"low on and empty", true, true, true, "300", "", "请输入低位提醒值"},
        {"high below low", true, true, true, "299.99", "300", "最高值不能低于最低值"},
        {"high below low, both off", true, false, false, "299.99", "300", "最高值不能低于最低值"},
        {"equal prices save", true, true, true, "300", "300", ""},
        {"an empty switched-off high saves", true, false, true, "", "300", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = openAlerts();
        ASSERT_TRUE(screen);
        ui::Application::shared().setRegisteredForRemoteNotifications(c.notifications);
        // The load has settled inside openAlerts, so its answer does not overwrite the values set
        // here.
        screen->switchBtn->setOn(c.highOn);
        screen->switchBtn1->setOn(c.lowOn);
        screen->highNumLabel->setText(c.high);
        screen->lowNumLabel->setText(c.low);
        std::size_t saves = count(kSave);
        ASSERT_TRUE(driver->tapText("保存"));
        settle();
        if (*c.toast) {
            EXPECT_EQ(toastTexts().back(), c.toast);
            // A refusal on the screen sends nothing to the gateway and leaves the screen open.
            EXPECT_EQ(count(kSave), saves);
            EXPECT_EQ(driver->topController(), screen);
        } else {
            // Stops the test when no request went out; the next line would otherwise read an
            // earlier case's request or the back of an empty list.
            ASSERT_EQ(count(kSave), saves + 1);
            json sent = gatewayRequests(kSave).back()["body"];
            // The same inverted flags go out as come in, "0" for on, and the prices travel as the
            // field's text, an empty one as "".
            EXPECT_EQ(sent, (json{{"maxpriceon", c.highOn ? "0" : "1"},
                                  {"maxprice", c.high},
                                  {"minpriceon", c.lowOn ? "0" : "1"},
                                  {"minprice", c.low}}));
            EXPECT_EQ(toastTexts().back(), "设置成功");
            EXPECT_EQ(topClass(), "GoldPriceViewController");
        }
        ui::Application::shared().setRegisteredForRemoteNotifications(true);
        backToRoots();
    }

    // What was saved comes back on the next visit.
    auto screen = openAlerts();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->switchBtn->isOn());
    EXPECT_TRUE(screen->switchBtn1->isOn());
    EXPECT_EQ(screen->lowNumLabel->text(), "300");

    // A save the gateway refuses keeps the screen with what was typed.
    screen->highNumLabel->setText("2000.5");
    fault({{"path", kSave}, {"respCode", 1060}, {"respMsg", "提醒价格不正确"}});
    ASSERT_TRUE(driver->tapText("保存"));
    settle();
    EXPECT_EQ(toastTexts().back(), "提醒价格不正确");
    EXPECT_EQ(driver->topController(), screen);
    EXPECT_EQ(screen->highNumLabel->text(), "2000.5");
}

TEST_F(PriceAlerts, WithNobodyLoggedInSavingAsksForARestart) {
    launch();
    auto screen = openAlerts();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->switchBtn->isOn()); // the gateway answers off and empty without a session
    screen->switchBtn->setOn(true);
    // With a price in the switched-on high alert and the low one off, the checks for empty prices
    // have nothing to refuse, which leaves the missing login.
    screen->highNumLabel->setText("990");
    ASSERT_TRUE(driver->tapText("保存"));
    settle();
    EXPECT_EQ(toastTexts().back(), "请重启应用再来设置");
    EXPECT_EQ(count(kSave), 0u);
}

TEST_F(PriceAlerts, EditingRaisesTheViewAndReturnOrATouchOutsidePutsItBack) {
    launchLoggedIn();
    auto screen = openAlerts();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(driver->tap(screen->lowNumLabel));
    EXPECT_EQ(screen->view()->frame().y(), GoldPriceAlertViewController::kRaisedViewY);
    ASSERT_TRUE(driver->pressReturn(screen->lowNumLabel));
    EXPECT_EQ(screen->view()->frame().y(), GoldPriceAlertViewController::kViewY);
    EXPECT_FALSE(screen->lowNumLabel->isEditing());

    ASSERT_TRUE(driver->tap(screen->highNumLabel));
    EXPECT_EQ(screen->view()->frame().y(), GoldPriceAlertViewController::kRaisedViewY);
    // The text is used here simply as a spot outside both fields; touching it ends the editing and
    // lowers the view.
    ASSERT_TRUE(driver->tapText("请在iphone的”设置“－“通知”中开启推送提醒"));
    EXPECT_EQ(screen->view()->frame().y(), GoldPriceAlertViewController::kViewY);
    EXPECT_FALSE(screen->highNumLabel->isEditing());
}

} // namespace
