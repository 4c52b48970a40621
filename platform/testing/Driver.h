#pragma once

#include "platform/testing/LaunchOptions.h"

#include "platform/kits/ProgressHUD.h"
#include "platform/kits/PushClient.h"
#include "platform/kits/ShareKit.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Point.h"
#include "platform/ui/Rect.h"

#include "platform/net/RequestRecord.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace foundation {
class ManualClock;
class UserDefaults;
} // namespace foundation

namespace ui {
class NavigationController;
class ScrollView;
class View;
class ViewController;
class Window;
} // namespace ui

namespace harness {

// Drives the application as a person would, headlessly, on a manual clock: it sets up the environment,
// launches an application delegate (or shows a fixture screen), finds views by what they show, taps,
// types through the delegates, drags, answers alerts, sends life-cycle events, moves time on, and
// reads back what happened (navigation, toasts, alerts, opened addresses, requests). Every action
// runs the run loop until idle and lays the window out before it returns. Its actions are written by
// family beside Driver.cpp: DriverFinding, DriverTouches, DriverDragging, DriverTyping, DriverNavigation
// (alerts too) and DriverReading.
class Driver {
public:
    enum class Release { Stop, Fling };
    // The snapshot hook writes the window to a file (the renderer installs it).
    using SnapshotHook = std::function<bool(ui::Window& window, const std::string& path)>;

    explicit Driver(LaunchOptions options = {});
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Starting.
    bool launch(std::shared_ptr<ui::ApplicationDelegate> delegate,
                const nlohmann::json& launchOptions = nlohmann::json::object());
    // Shows a fixture screen as the root of a new key window.
    std::shared_ptr<ui::Window> show(const std::shared_ptr<ui::ViewController>& root);
    std::shared_ptr<ui::Window> window() const;
    const std::filesystem::path& dataFolder() const { return m_dataFolder; }

    // Finding views among those visible on screen, in drawing order.
    std::shared_ptr<ui::View> findByText(const std::string& text) const;
    std::shared_ptr<ui::View> findContainingText(const std::string& text) const;
    std::shared_ptr<ui::View> findByPlaceholder(const std::string& placeholder) const;
    // The nth text input on screen (0-based), top to bottom, then left to right.
    std::shared_ptr<ui::View> findInput(std::size_t index) const;
    std::shared_ptr<ui::View> findByTag(int tag) const;
    std::vector<std::shared_ptr<ui::View>> findByClass(std::string_view className) const;
    std::vector<std::string> visibleTexts() const;
    // What a person reads on screen: the visible texts line by line from the top, each line from the
    // left, and the text of a web page on screen in its place.
    std::vector<std::string> readingOrderTexts() const;
    bool isVisible(const std::shared_ptr<ui::View>& view) const;
    // The part of a view that can be seen, in window coordinates (empty when none).
    ui::Rect visibleRect(const ui::View& view) const;

    // Touches. Tapping a view fails when it cannot be seen or something lies over it.
    bool tap(const std::shared_ptr<ui::View>& view);
    // Why the last tap of a view failed.
    const std::string& lastFailure() const { return m_lastFailure; }
    bool tap(ui::Point windowPoint);
    // Taps the view showing the text; on a segmented control, the segment showing it.
    bool tapText(const std::string& text);
    void drag(ui::Point from, ui::Point to, Release release = Release::Stop);
    // Drags the first visible scroll view (the front one) by a distance.
    bool dragScroll(double dx, double dy, Release release);
    // One page of the front paging scroll view to the right (or left, with a negative count).
    bool page(int pages = 1);
    // Drags the front vertical scroll view down from its top (pull to refresh) or up at its end.
    // Like a tap, a swipe or a pull fails when something covers the scroll view ("covered by ...").
    bool pullDown();
    bool pullUp();
    // Drags the front vertical list up, as a finger does, until the view showing the text (or the
    // input with it as placeholder) stands whole in sight, uncovered; at once when it already does.
    // False, with the reason, when the list ends first.
    bool scrollTo(const std::string& text);

    // Web pages on screen: a tap on the link of the front page whose text or address is given (false,
    // with the reason, when no page shows such a link), and whether some page's text holds a text.
    bool tapLink(const std::string& textOrHref);
    bool pageShows(const std::string& text) const;

    // Text input, through the delegates: the input is tapped first when it is not editing.
    bool type(const std::shared_ptr<ui::View>& input, const std::string& text);
    bool paste(const std::shared_ptr<ui::View>& input, const std::string& text);
    bool deleteBackward(const std::shared_ptr<ui::View>& input, int count = 1);
    bool pressReturn(const std::shared_ptr<ui::View>& input);
    // Selects `length` characters (UTF-16 units) from `start` in an input, tapping it first when it is
    // not editing, so that the next typed character replaces the selection through the delegate.
    bool selectRange(const std::shared_ptr<ui::View>& input, std::size_t start, std::size_t length);
    bool compose(const std::shared_ptr<ui::View>& input, const std::string& markedText);
    bool commitComposition(const std::shared_ptr<ui::View>& input, const std::string& finalText);
    void setInputLanguage(const std::string& language);

    // Alerts: the front one.
    std::shared_ptr<ui::AlertView> frontAlert() const;
    bool tapAlertButton(const std::string& title);
    bool tapAlertButton(int index);
    bool typeInAlertField(int fieldIndex, const std::string& text);

    // Controls counted on screen from the top (0-based), then from the left: a tap on the nth switch
    // toggles it as a finger does (ValueChanged sent); a tap on the plus or minus half of a stepper.
    bool toggleSwitch(std::size_t index);
    bool tapStepper(std::size_t index, bool plus);

    // The gesture-pattern grid on screen.
    bool drawPattern(const std::string& nodes);

    // Navigation.
    bool goBack();
    // Taps a tab of the tab bar in front; false, with the reason as the last failure, when there is no
    // tab bar, no such tab, or something covers it.
    bool selectTab(int index);
    bool selectTab(const std::string& title);
    // Pushes a new screen of a class registered in ScreenRegistry onto the front navigation controller.
    bool open(const std::string& className);

    // Life cycle.
    void enterBackground();
    void becomeActive();
    void receiveRemoteNotification(const nlohmann::json& userInfo);

    // Time.
    void advance(double seconds);
    bool runUntilIdle(double realSecondsLimit = 30);
    // Once `check` holds, the driver no longer waits for transfers in flight: an action returns when the
    // work due now has run, the transfers left unfinished. A run gives up on a gateway this way.
    void setGiveUpCheck(std::function<bool()> check) { m_giveUpCheck = std::move(check); }
    // Runs, moving the clock on in steps, until the predicate holds or `virtualSeconds` have passed.
    bool waitUntil(const std::function<bool()>& predicate, double virtualSeconds);
    foundation::ManualClock& clock() const { return *m_clock; }
    double now() const;

    // Reading.
    std::shared_ptr<ui::ViewController> rootController() const;
    std::shared_ptr<ui::ViewController> frontController() const;
    // The navigation controller in front (of the selected tab, or presented).
    std::shared_ptr<ui::NavigationController> frontNavigation() const;
    std::vector<std::shared_ptr<ui::ViewController>> navigationStack() const;
    std::shared_ptr<ui::ViewController> topController() const;
    int selectedTab() const;
    // The title the front navigation bar shows.
    std::string title() const;
    std::vector<kits::ProgressHUD::Notice> toasts() const;
    std::vector<ui::AlertView::Record> alerts() const;
    std::vector<std::shared_ptr<ui::AlertView>> standingAlerts() const;
    const std::vector<std::string>& openedURLs() const;
    const std::vector<kits::PushClient::Record>& pushRecords() const;
    const std::vector<kits::ShareKit::ShareRecord>& shares() const;
    std::vector<net::RequestRecord> requestLog() const;
    foundation::UserDefaults& userDefaults() const;
    void resetUserDefaults();

    bool snapshot(const std::string& path);
    static void setSnapshotHook(SnapshotHook hook);
    static bool hasSnapshotHook();

private:
    void settle();
    std::vector<std::shared_ptr<ui::View>> visibleViews() const;
    std::shared_ptr<ui::ScrollView> frontScrollView(bool vertical) const;
    std::optional<ui::Point> grabPoint(const std::shared_ptr<ui::ScrollView>& scroll, double fraction) const;
    double touchTime();
    // Taps a point of a view (in its own coordinates) unless something else lies over it there.
    bool tapInside(const std::shared_ptr<ui::View>& view, ui::Point local);
    bool isCovered(const ui::View& view, ui::Point windowPoint);
    bool standsInSight(const ui::View& view);
    // The visible views that pass a test, top to bottom, then left to right.
    std::vector<std::shared_ptr<ui::View>>
    visibleInOrder(const std::function<bool(const ui::View&)>& accept) const;

    LaunchOptions m_options;
    std::filesystem::path m_dataFolder;
    bool m_ownsDataFolder = false;
    std::shared_ptr<foundation::ManualClock> m_clock;
    std::shared_ptr<ui::Window> m_fixtureWindow;
    double m_touchClock = 0;
    std::string m_lastFailure;
    std::function<bool()> m_giveUpCheck;
    struct Scope;
    std::unique_ptr<Scope> m_scope;
};

} // namespace harness
