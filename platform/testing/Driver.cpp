#include "platform/testing/Driver.h"

#include "platform/kits/Analytics.h"
#include "platform/kits/GestureLockView.h"
#include "platform/kits/PushClient.h"
#include "platform/kits/ShareKit.h"
#include "platform/kits/SoundPlayer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ResourceResolver.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Stepper.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ResourceFolder.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpClient.h"
#include "platform/testing/ScreenRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace harness {

namespace {

Driver::SnapshotHook& snapshotHook() {
    static Driver::SnapshotHook hook;
    return hook;
}

// The characters of a UTF-8 text, one string each.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t n = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 1;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

std::filesystem::path makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "goldsaving-driver-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) return std::filesystem::temp_directory_path() / "goldsaving-driver";
    return buffer.data();
}

foundation::Settings settingsFor(const LaunchOptions& options) {
    foundation::Settings settings = foundation::Settings::defaults();
    if (!options.settingsFile.empty()) {
        std::string error;
        if (auto loaded = foundation::Settings::loadOverrides(options.settingsFile, &error))
            settings = *loaded;
        else
            foundation::Log::write("driver: settings file not used: " + error);
    }
    if (options.settings) settings = *options.settings;
    if (!options.gatewayBaseURL.empty()) settings.gatewayBaseURL = options.gatewayBaseURL;
    return settings;
}

// What a view shows as text.
std::vector<std::string> textsOf(const ui::View& view) {
    std::vector<std::string> texts;
    auto add = [&](const std::string& t) {
        if (!t.empty()) texts.push_back(t);
    };
    if (auto* label = dynamic_cast<const ui::Label*>(&view))
        add(label->text());
    else if (auto* field = dynamic_cast<const ui::TextField*>(&view))
        add(field->text().empty() ? field->placeholder.value_or("") : field->displayedText());
    else if (auto* textView = dynamic_cast<const ui::TextView*>(&view))
        add(textView->text());
    else if (auto* tab = dynamic_cast<const ui::TabBarButton*>(&view))
        add(tab->item()->title);
    else if (auto* segments = dynamic_cast<const ui::SegmentedControl*>(&view))
        for (const auto& item : segments->items())
            add(item);
    else if (auto* hud = dynamic_cast<const kits::ProgressHUD*>(&view); hud && hud->isShowing()) {
        add(hud->labelText);
        add(hud->detailsLabelText);
    }
    return texts;
}

bool isInput(const ui::View& view) {
    return dynamic_cast<const ui::TextField*>(&view) || dynamic_cast<const ui::TextView*>(&view);
}

} // namespace

struct Driver::Scope {
    explicit Scope(foundation::Environment environment) : environment(std::move(environment)) {}
    foundation::ScopedEnvironment environment;
};

Driver::Driver(LaunchOptions options) : m_options(std::move(options)) {
    m_clock = std::make_shared<foundation::ManualClock>();
    m_touchClock = m_clock->now();
    if (m_options.dataFolder.empty()) {
        m_dataFolder = makeTemporaryFolder();
        m_ownsDataFolder = true;
    } else {
        m_dataFolder = m_options.dataFolder;
        std::filesystem::create_directories(m_dataFolder);
    }
    foundation::Environment e;
    e.clock = m_clock;
    e.runLoop = std::make_shared<foundation::RunLoop>(m_clock);
    e.notificationCenter = std::make_shared<foundation::NotificationCenter>();
    e.settings = std::make_shared<foundation::Settings>(settingsFor(m_options));
    e.userDefaults = std::make_shared<foundation::UserDefaults>(m_dataFolder.string(), m_clock, e.runLoop);
    if (m_options.httpClient) e.httpClient = std::make_shared<net::HttpClient>(e.runLoop, *e.settings);
    auto profile = ui::DeviceProfile::named(m_options.device);
    e.device = std::make_shared<ui::DeviceProfile>(profile ? *profile : ui::DeviceProfile::standard());
    m_scope = std::make_unique<Scope>(std::move(e));
    if (!m_options.resourceFolder.empty()) {
        foundation::ResourceFolder::setPath(m_options.resourceFolder);
        ui::ResourceResolver::setCurrent(ui::ResourceResolver::standard());
    }
    ui::Application::shared().reset();
    ui::AlertView::dismissAll();
    ui::AlertView::clearHistory();
    kits::ProgressHUD::clearNoticeHistory();
    kits::PushClient::shared().reset();
    kits::ShareKit::shared().reset();
    kits::Analytics::shared().reset();
    kits::SoundPlayer::played().clear();
}

Driver::~Driver() {
    ui::AlertView::dismissAll();
    ui::Application::shared().reset();
    m_fixtureWindow.reset();
    if (auto defaults = foundation::Environment::current().userDefaults) defaults->flush();
    m_scope.reset();
    if (m_ownsDataFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(m_dataFolder, ignored);
    }
}

bool Driver::launch(std::shared_ptr<ui::ApplicationDelegate> delegate, const nlohmann::json& launchOptions) {
    ui::Application::shared().setDelegate(std::move(delegate));
    bool result = ui::Application::shared().launch(launchOptions);
    settle();
    return result;
}

std::shared_ptr<ui::Window> Driver::show(const std::shared_ptr<ui::ViewController>& root) {
    m_fixtureWindow = ui::make<ui::Window>(ui::DeviceProfile::current().screenBounds());
    m_fixtureWindow->setBackgroundColor(ui::Color::whiteColor());
    m_fixtureWindow->setRootViewController(root);
    m_fixtureWindow->makeKeyAndVisible();
    settle();
    return m_fixtureWindow;
}

std::shared_ptr<ui::Window> Driver::window() const {
    return ui::Application::shared().keyWindow();
}

double Driver::now() const {
    return m_clock->now();
}

double Driver::touchTime() {
    m_touchClock = std::max(m_touchClock + 1.0 / 60, m_clock->now());
    return m_touchClock;
}

void Driver::settle() {
    auto w = window();
    for (int pass = 0; pass < 3; ++pass) {
        runUntilIdle();
        if (w) w->layoutIfNeeded();
    }
}

bool Driver::runUntilIdle(double realSecondsLimit) {
    return foundation::Environment::current().runLoop->runUntilIdle(realSecondsLimit);
}

void Driver::advance(double seconds) {
    m_clock->advance(seconds);
    settle();
}

bool Driver::waitUntil(const std::function<bool()>& predicate, double virtualSeconds) {
    const double step = 0.1;
    for (double waited = 0;; waited += step) {
        settle();
        if (predicate()) return true;
        if (waited >= virtualSeconds) return false;
        m_clock->advance(step);
    }
}

// Finding.

ui::Rect Driver::visibleRect(const ui::View& view) const {
    auto w = window();
    if (!w || view.window() != w) return {};
    ui::Rect visible = w->bounds();
    std::vector<const ui::View*> chain;
    for (const ui::View* v = &view; v; v = v->superviewPointer())
        chain.push_back(v);
    for (const ui::View* v : chain)
        if (v->isHidden() || v->alpha() < 0.01) return {};
    // Every clipping ancestor cuts the area down to its own bounds.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if ((*it)->clipsToBounds() && *it != &view)
            visible = visible.intersection((*it)->convertRectTo((*it)->bounds(), nullptr));
    ui::Rect own = view.convertRectTo(view.bounds(), nullptr);
    return own.intersection(visible);
}

bool Driver::isVisible(const std::shared_ptr<ui::View>& view) const {
    return view && !visibleRect(*view).isEmpty();
}

std::vector<std::shared_ptr<ui::View>> Driver::visibleViews() const {
    std::vector<std::shared_ptr<ui::View>> views;
    auto w = window();
    if (!w) return views;
    std::function<void(const std::shared_ptr<ui::View>&)> walk = [&](const std::shared_ptr<ui::View>& v) {
        if (v->isHidden() || v->alpha() < 0.01) return;
        if (!visibleRect(*v).isEmpty()) views.push_back(v);
        for (const auto& child : v->subviews())
            walk(child);
    };
    walk(w);
    return views;
}

std::shared_ptr<ui::View> Driver::findByText(const std::string& text) const {
    auto views = visibleViews();
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        auto texts = textsOf(**it);
        if (std::find(texts.begin(), texts.end(), text) != texts.end()) return *it;
    }
    return nullptr;
}

std::shared_ptr<ui::View> Driver::findContainingText(const std::string& text) const {
    auto views = visibleViews();
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        for (const auto& t : textsOf(**it))
            if (t.find(text) != std::string::npos) return *it;
    return nullptr;
}

std::shared_ptr<ui::View> Driver::findByPlaceholder(const std::string& placeholder) const {
    for (const auto& v : visibleViews())
        if (auto field = std::dynamic_pointer_cast<ui::TextField>(v);
            field && field->placeholder == placeholder)
            return field;
    return nullptr;
}

std::vector<std::shared_ptr<ui::View>>
Driver::visibleInOrder(const std::function<bool(const ui::View&)>& accept) const {
    std::vector<std::shared_ptr<ui::View>> found;
    for (const auto& v : visibleViews())
        if (accept(*v)) found.push_back(v);
    std::stable_sort(found.begin(), found.end(), [this](const auto& a, const auto& b) {
        ui::Rect ra = visibleRect(*a), rb = visibleRect(*b);
        return ra.y() != rb.y() ? ra.y() < rb.y() : ra.x() < rb.x();
    });
    return found;
}

std::shared_ptr<ui::View> Driver::findInput(std::size_t index) const {
    auto inputs = visibleInOrder(isInput);
    return index < inputs.size() ? inputs[index] : nullptr;
}

std::shared_ptr<ui::View> Driver::findByTag(int tag) const {
    auto views = visibleViews();
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if ((*it)->tag() == tag) return *it;
    return nullptr;
}

std::vector<std::shared_ptr<ui::View>> Driver::findByClass(std::string_view className) const {
    std::vector<std::shared_ptr<ui::View>> found;
    for (const auto& v : visibleViews())
        if (v->className() == className) found.push_back(v);
    return found;
}

std::vector<std::string> Driver::visibleTexts() const {
    std::vector<std::string> texts;
    for (const auto& v : visibleViews())
        for (auto& t : textsOf(*v))
            texts.push_back(t);
    return texts;
}

std::vector<std::string> Driver::readingOrderTexts() const {
    struct Entry {
        ui::Rect area;
        std::vector<std::string> texts;
    };
    std::vector<Entry> entries;
    for (const auto& v : visibleViews()) {
        Entry entry{visibleRect(*v), textsOf(*v)};
        if (auto page = std::dynamic_pointer_cast<ui::WebView>(v))
            for (const auto& block : page->document()->blocks())
                if (!block.text.text().empty()) entry.texts.push_back(block.text.text());
        if (!entry.texts.empty()) entries.push_back(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.area.minY() < b.area.minY(); });
    std::vector<std::string> texts;
    for (std::size_t first = 0; first < entries.size();) {
        // A line: the entries that begin above the middle of its first one.
        std::size_t end = first + 1;
        while (end < entries.size() && entries[end].area.minY() < entries[first].area.midY())
            ++end;
        std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(first),
                         entries.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Entry& a, const Entry& b) { return a.area.minX() < b.area.minX(); });
        for (std::size_t i = first; i < end; ++i)
            texts.insert(texts.end(), entries[i].texts.begin(), entries[i].texts.end());
        first = end;
    }
    return texts;
}

// Touches.

bool Driver::tap(ui::Point windowPoint) {
    auto w = window();
    if (!w) return false;
    w->layoutIfNeeded();
    double t = touchTime();
    w->touchBegan(windowPoint, t);
    w->touchEnded(windowPoint, t + 0.05);
    m_touchClock = t + 0.05;
    settle();
    return true;
}

bool Driver::tap(const std::shared_ptr<ui::View>& view) {
    m_lastFailure.clear();
    if (!view) return false;
    ui::Rect area = visibleRect(*view);
    if (area.isEmpty()) {
        m_lastFailure = "not visible";
        return false;
    }
    return tapInside(view, view->convertPointFrom(area.center(), nullptr));
}

bool Driver::tapInside(const std::shared_ptr<ui::View>& view, ui::Point local) {
    m_lastFailure.clear();
    ui::Point at = view->convertPointTo(local, nullptr);
    if (!visibleRect(*view).contains(at)) {
        m_lastFailure = "not visible";
        return false;
    }
    if (isCovered(*view, at)) return false;
    return tap(at);
}

// Whatever lies over the view at a window point (an overlay, an alert, a toast) takes the finger
// instead: true, with the reason as the last failure, when something does.
bool Driver::isCovered(const ui::View& view, ui::Point windowPoint) {
    auto hit = window()->hitTest(windowPoint);
    if (!hit || hit->isDescendantOf(&view) || view.isDescendantOf(hit.get())) return false;
    m_lastFailure = "covered by " + std::string(hit->className());
    return true;
}

// The centre of the segment showing a text, in the control's coordinates.
namespace {
std::optional<ui::Point> segmentCentre(const ui::SegmentedControl& control, const std::string& text) {
    const auto& items = control.items();
    auto found = std::find(items.begin(), items.end(), text);
    if (found == items.end()) return std::nullopt;
    double width = control.bounds().width() / static_cast<double>(items.size());
    double index = static_cast<double>(found - items.begin());
    return ui::Point{width * (index + 0.5), control.bounds().height() / 2};
}
} // namespace

// A text may show in several places (a screen's title and its button); a tap goes to the one that
// belongs to a control or to a view with a tap recogniser, else to the front one.
bool Driver::tapText(const std::string& text) {
    auto views = visibleViews();
    std::shared_ptr<ui::View> front;
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        auto texts = textsOf(**it);
        if (std::find(texts.begin(), texts.end(), text) == texts.end()) continue;
        if (auto segments = std::dynamic_pointer_cast<ui::SegmentedControl>(*it))
            return tapInside(segments, *segmentCentre(*segments, text));
        if (!front) front = *it;
        for (ui::View* v = it->get(); v; v = v->superviewPointer()) {
            bool tappable =
                std::any_of(v->gestureRecognizers().begin(), v->gestureRecognizers().end(),
                            [](const auto& r) { return dynamic_cast<ui::TapGestureRecognizer*>(r.get()); });
            if (dynamic_cast<ui::Control*>(v) || tappable) return tap(*it);
        }
    }
    return tap(front);
}

bool Driver::toggleSwitch(std::size_t index) {
    auto switches = visibleInOrder([](const ui::View& v) { return dynamic_cast<const ui::Switch*>(&v); });
    if (index >= switches.size()) {
        m_lastFailure = "there are " + std::to_string(switches.size()) + " switches on screen";
        return false;
    }
    return tap(switches[index]);
}

bool Driver::tapStepper(std::size_t index, bool plus) {
    auto steppers = visibleInOrder([](const ui::View& v) { return dynamic_cast<const ui::Stepper*>(&v); });
    if (index >= steppers.size()) {
        m_lastFailure = "there are " + std::to_string(steppers.size()) + " steppers on screen";
        return false;
    }
    const auto& stepper = steppers[index];
    ui::Rect b = stepper->bounds();
    return tapInside(stepper, {b.width() * (plus ? 0.75 : 0.25), b.height() / 2});
}

bool Driver::tapLink(const std::string& textOrHref) {
    m_lastFailure.clear();
    auto views = visibleViews();
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        auto page = std::dynamic_pointer_cast<ui::WebView>(*it);
        if (!page) continue;
        if (!page->tapLink(textOrHref)) {
            m_lastFailure = "the page has no link \"" + textOrHref + "\"";
            return false;
        }
        settle();
        return true;
    }
    m_lastFailure = "no web page on screen";
    return false;
}

bool Driver::pageShows(const std::string& text) const {
    for (const auto& view : visibleViews()) {
        auto page = std::dynamic_pointer_cast<ui::WebView>(view);
        if (!page) continue;
        for (const auto& block : page->document()->blocks())
            if (block.text.text().find(text) != std::string::npos) return true;
    }
    return false;
}

void Driver::drag(ui::Point from, ui::Point to, Release release) {
    auto w = window();
    if (!w) return;
    w->layoutIfNeeded();
    const int steps = 8;
    w->touchBegan(from, touchTime());
    for (int i = 1; i <= steps; ++i) {
        double f = static_cast<double>(i) / steps;
        w->touchMoved({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}, touchTime());
    }
    if (release == Release::Stop) {
        m_touchClock += 0.3; // the finger rests before it lifts
        w->touchMoved(to, touchTime());
    }
    w->touchEnded(to, touchTime());
    settle();
}

std::shared_ptr<ui::ScrollView> Driver::frontScrollView(bool vertical) const {
    std::shared_ptr<ui::ScrollView> best;
    double bestArea = 0;
    for (const auto& v : visibleViews()) {
        auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(v);
        if (!scroll || !scroll->scrollEnabled || !scroll->isUserInteractionEnabled()) continue;
        ui::Point lo = scroll->minimumContentOffset(), hi = scroll->maximumContentOffset();
        bool scrolls = vertical ? (hi.y > lo.y || scroll->alwaysBounceVertical)
                                : (hi.x > lo.x || scroll->alwaysBounceHorizontal);
        if (!scrolls) continue;
        ui::Rect area = visibleRect(*scroll);
        if (area.width() * area.height() >= bestArea) {
            best = scroll;
            bestArea = area.width() * area.height();
        }
    }
    return best;
}

bool Driver::dragScroll(double dx, double dy, Release release) {
    auto scroll = frontScrollView(dy != 0);
    if (!scroll) return false;
    ui::Point c = visibleRect(*scroll).center();
    drag({c.x - dx / 2, c.y - dy / 2}, {c.x + dx / 2, c.y + dy / 2}, release);
    return true;
}

bool Driver::page(int pages) {
    m_lastFailure.clear();
    auto scroll = frontScrollView(false);
    if (!scroll) return false;
    for (int i = 0; i < std::abs(pages); ++i) {
        ui::Rect area = visibleRect(*scroll);
        double reach = area.width() * 0.3;
        double x0 = area.midX() + (pages > 0 ? reach : -reach),
               x1 = area.midX() - (pages > 0 ? reach : -reach);
        if (isCovered(*scroll, {x0, area.midY()})) return false;
        drag({x0, area.midY()}, {x1, area.midY()}, Release::Fling);
    }
    return true;
}

// Whether a view stands in sight from its top to its bottom (scrolling a list up or down can do no
// more) and nothing lies over its middle.
bool Driver::standsInSight(const ui::View& view) {
    ui::Rect whole = view.convertRectTo(view.bounds(), nullptr);
    ui::Rect seen = visibleRect(view);
    if (seen.isEmpty() || seen.height() < whole.height() - 0.5) return false;
    const bool covered = isCovered(view, seen.center());
    m_lastFailure.clear();
    return !covered;
}

bool Driver::scrollTo(const std::string& text) {
    m_lastFailure.clear();
    // Down the list first (the finger drags it up), then, once its end came, back up to its top.
    int direction = 1;
    for (int step = 0; step < 200; ++step) {
        auto view = findByText(text);
        if (!view) view = findByPlaceholder(text);
        if (view && standsInSight(*view)) return true;
        auto scroll = frontScrollView(true);
        if (!scroll) {
            m_lastFailure = "nothing on screen scrolls vertically to \"" + text + "\"";
            return false;
        }
        // By what is missing of the view when part of it shows (a keyboard bar over its bottom is
        // passed the same way), else by half the list's height.
        ui::Rect area = visibleRect(*scroll);
        double distance = area.height() / 2;
        if (view && view->isDescendantOf(scroll.get())) {
            ui::Rect whole = view->convertRectTo(view->bounds(), nullptr);
            direction = whole.minY() < area.minY() ? -1 : 1;
            double missing = direction > 0 ? whole.maxY() - area.maxY() : area.minY() - whole.minY();
            distance = std::clamp(missing + 20, 20.0, area.height() / 2);
        }
        // Never past either end, where the drag would pull to refresh or load more.
        const double before = scroll->contentOffset().y;
        distance = std::min(distance, direction > 0 ? scroll->maximumContentOffset().y - before
                                                    : before - scroll->minimumContentOffset().y);
        if (distance >= 1) {
            auto from = grabPoint(scroll, direction > 0 ? 0.75 : 0.25);
            if (!from) {
                if (!isCovered(*scroll, area.center())) m_lastFailure = "no place to drag the list by";
                return false;
            }
            drag(*from, {from->x, from->y - direction * distance}, Release::Stop);
        }
        if (std::abs(scroll->contentOffset().y - before) >= 1) continue;
        // The list goes no further: as much of the view as shows then is what a person gets to see.
        if (view) {
            ui::Rect seen = visibleRect(*view);
            if (!seen.isEmpty() && !isCovered(*view, seen.center())) return true;
            if (m_lastFailure.empty())
                m_lastFailure = "the list ends before \"" + text + "\" comes into sight";
            return false;
        }
        if (direction < 0) break;
        direction = -1;
    }
    m_lastFailure = "\"" + text + "\" is nowhere in the list";
    return false;
}

// A place on the scroll view where a finger lands on the scroll view itself (or its content, but not
// on a control), searched along its middle line from `fraction` of its height.
std::optional<ui::Point> Driver::grabPoint(const std::shared_ptr<ui::ScrollView>& scroll,
                                           double fraction) const {
    auto w = window();
    ui::Rect area = visibleRect(*scroll);
    for (int step = 0; step < 10; ++step) {
        double f = fraction + (fraction < 0.5 ? 0.05 : -0.05) * step;
        ui::Point p{area.midX(), area.minY() + area.height() * f};
        auto hit = w->hitTest(p);
        if (hit && hit->isDescendantOf(scroll.get()) && !dynamic_cast<ui::Control*>(hit.get())) return p;
    }
    return std::nullopt;
}

bool Driver::pullDown() {
    m_lastFailure.clear();
    auto scroll = frontScrollView(true);
    if (!scroll) return false;
    scroll->setContentOffset(scroll->minimumContentOffset());
    auto from = grabPoint(scroll, 0.25);
    if (!from) {
        isCovered(*scroll, visibleRect(*scroll).center()); // the reason, when something lies over it
        return false;
    }
    drag(*from, {from->x, from->y + 200}, Release::Stop);
    return true;
}

bool Driver::pullUp() {
    m_lastFailure.clear();
    auto scroll = frontScrollView(true);
    if (!scroll) return false;
    scroll->setContentOffset({scroll->contentOffset().x, scroll->maximumContentOffset().y});
    auto from = grabPoint(scroll, 0.75);
    if (!from) {
        isCovered(*scroll, visibleRect(*scroll).center()); // the reason, when something lies over it
        return false;
    }
    drag(*from, {from->x, from->y - 200}, Release::Stop);
    return true;
}

// Text input.

namespace {

bool focused(const std::shared_ptr<ui::View>& input) {
    if (auto f = std::dynamic_pointer_cast<ui::TextField>(input)) return f->isEditing();
    if (auto t = std::dynamic_pointer_cast<ui::TextView>(input)) return t->isEditing();
    return false;
}

} // namespace

bool Driver::type(const std::shared_ptr<ui::View>& input, const std::string& text) {
    if (!input || !isInput(*input)) return false;
    if (!focused(input)) {
        tap(input);
        if (!focused(input)) return false;
    }
    for (const std::string& ch : characters(text)) {
        if (auto f = std::dynamic_pointer_cast<ui::TextField>(input))
            f->insertText(ch);
        else if (auto t = std::dynamic_pointer_cast<ui::TextView>(input))
            t->insertText(ch);
        runUntilIdle();
    }
    settle();
    return true;
}

bool Driver::paste(const std::shared_ptr<ui::View>& input, const std::string& text) {
    if (!input || (!focused(input) && !tap(input)) || !focused(input)) return false;
    bool accepted = false;
    if (auto f = std::dynamic_pointer_cast<ui::TextField>(input))
        accepted = f->paste(text);
    else if (auto t = std::dynamic_pointer_cast<ui::TextView>(input))
        accepted = t->paste(text);
    settle();
    return accepted;
}

bool Driver::deleteBackward(const std::shared_ptr<ui::View>& input, int count) {
    if (!input || (!focused(input) && !tap(input)) || !focused(input)) return false;
    for (int i = 0; i < count; ++i) {
        if (auto f = std::dynamic_pointer_cast<ui::TextField>(input))
            f->deleteBackward();
        else if (auto t = std::dynamic_pointer_cast<ui::TextView>(input))
            t->deleteBackward();
    }
    settle();
    return true;
}

bool Driver::pressReturn(const std::shared_ptr<ui::View>& input) {
    if (!input || !focused(input)) return false;
    if (auto f = std::dynamic_pointer_cast<ui::TextField>(input))
        f->pressReturn();
    else if (auto t = std::dynamic_pointer_cast<ui::TextView>(input))
        t->pressReturn();
    settle();
    return true;
}

bool Driver::selectRange(const std::shared_ptr<ui::View>& input, std::size_t start, std::size_t length) {
    m_lastFailure.clear();
    if (!input || !isInput(*input)) return false;
    if (!focused(input) && !tap(input)) return false;
    if (!focused(input)) {
        m_lastFailure = "the input does not begin editing";
        return false;
    }
    auto field = std::dynamic_pointer_cast<ui::TextField>(input);
    auto textView = std::dynamic_pointer_cast<ui::TextView>(input);
    std::size_t size = ui::TextRange::utf16Length(field ? field->text() : textView->text());
    if (start + length > size) {
        m_lastFailure = "the input holds " + std::to_string(size) + " characters";
        return false;
    }
    if (field)
        field->setSelectedRange({start, length});
    else
        textView->setSelectedRange({start, length});
    settle();
    return true;
}

bool Driver::compose(const std::shared_ptr<ui::View>& input, const std::string& markedText) {
    if (!input || (!focused(input) && !tap(input)) || !focused(input)) return false;
    bool accepted = false;
    if (auto f = std::dynamic_pointer_cast<ui::TextField>(input))
        accepted = f->setMarkedText(markedText);
    else if (auto t = std::dynamic_pointer_cast<ui::TextView>(input))
        accepted = t->setMarkedText(markedText);
    settle();
    return accepted;
}

bool Driver::commitComposition(const std::shared_ptr<ui::View>& input, const std::string& finalText) {
    if (!input || !focused(input)) return false;
    bool accepted = false;
    if (auto f = std::dynamic_pointer_cast<ui::TextField>(input)) {
        auto marked = f->markedTextRange();
        accepted = marked ? f->replace(*marked, finalText) : f->insertText(finalText);
    } else if (auto t = std::dynamic_pointer_cast<ui::TextView>(input)) {
        accepted = t->commitMarkedText(finalText);
    }
    settle();
    return accepted;
}

void Driver::setInputLanguage(const std::string& language) {
    if (auto w = window()) w->keyboard().setInputModeLanguage(language);
}

// Alerts.

std::shared_ptr<ui::AlertView> Driver::frontAlert() const {
    auto alerts = ui::AlertView::visibleAlerts();
    return alerts.empty() ? nullptr : alerts.back();
}

bool Driver::tapAlertButton(int index) {
    auto alert = frontAlert();
    if (!alert || index < 0 || index >= alert->numberOfButtons()) return false;
    auto button = alert->buttonAtIndex(index);
    if (!isVisible(button) || !tap(button)) alert->tapButton(index);
    if (alert->isVisible()) alert->tapButton(index);
    settle();
    return true;
}

bool Driver::tapAlertButton(const std::string& title) {
    auto alert = frontAlert();
    if (!alert) return false;
    for (int i = 0; i < alert->numberOfButtons(); ++i)
        if (alert->buttonTitleAtIndex(i) == title) return tapAlertButton(i);
    return false;
}

bool Driver::typeInAlertField(int fieldIndex, const std::string& text) {
    auto alert = frontAlert();
    return alert && type(alert->textFieldAtIndex(fieldIndex), text);
}

bool Driver::drawPattern(const std::string& nodes) {
    auto views = findByClass("GestureLockView");
    if (views.empty() || nodes.empty()) return false;
    auto lock = std::static_pointer_cast<kits::GestureLockView>(views.back());
    auto w = window();
    auto at = [&](char digit) { return lock->convertPointTo(lock->nodeCenter(digit - '0'), nullptr); };
    w->touchBegan(at(nodes[0]), touchTime());
    for (std::size_t i = 1; i < nodes.size(); ++i)
        w->touchMoved(at(nodes[i]), touchTime());
    w->touchEnded(at(nodes.back()), touchTime());
    settle();
    return true;
}

// Navigation.

bool Driver::goBack() {
    auto nav = frontNavigation();
    if (!nav || nav->viewControllers().empty()) return false;
    auto control = nav->backControl();
    if (!control || !isVisible(control)) return false;
    return tap(control);
}

bool Driver::selectTab(int index) {
    std::shared_ptr<ui::TabBarController> tabs;
    for (auto c = frontController(); c; c = c->presentingViewController())
        if ((tabs = std::dynamic_pointer_cast<ui::TabBarController>(c))) break;
    if (!tabs || index < 0 || index >= static_cast<int>(tabs->viewControllers().size())) return false;
    auto button = tabs->tabBar()->buttons()[static_cast<std::size_t>(index)];
    if (!isVisible(button)) return false;
    return tap(button);
}

bool Driver::open(const std::string& className) {
    m_lastFailure.clear();
    auto screen = ScreenRegistry::make(className);
    if (!screen) {
        m_lastFailure = "no screen class \"" + className + "\" is registered";
        return false;
    }
    auto nav = frontNavigation();
    if (!nav) {
        m_lastFailure = "no navigation controller in front";
        return false;
    }
    nav->pushViewController(screen, true);
    settle();
    return true;
}

bool Driver::selectTab(const std::string& title) {
    auto root = rootController();
    auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(root);
    if (!tabs) return false;
    const auto& items = tabs->tabBar()->items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i]->title == title) return selectTab(static_cast<int>(i));
    return false;
}

// Life cycle.

void Driver::enterBackground() {
    ui::Application::shared().enterBackground();
    settle();
}

void Driver::becomeActive() {
    ui::Application::shared().enterForeground();
    settle();
}

void Driver::receiveRemoteNotification(const nlohmann::json& userInfo) {
    ui::Application::shared().receiveRemoteNotification(userInfo);
    settle();
}

// Reading.

std::shared_ptr<ui::ViewController> Driver::rootController() const {
    auto w = window();
    return w ? w->rootViewController() : nullptr;
}

std::shared_ptr<ui::ViewController> Driver::frontController() const {
    auto w = window();
    return w ? w->frontController() : nullptr;
}

std::shared_ptr<ui::NavigationController> Driver::frontNavigation() const {
    auto w = window();
    return w ? ui::NavigationController::frontOf(*w) : nullptr;
}

std::vector<std::shared_ptr<ui::ViewController>> Driver::navigationStack() const {
    auto nav = frontNavigation();
    return nav ? nav->viewControllers() : std::vector<std::shared_ptr<ui::ViewController>>{};
}

std::shared_ptr<ui::ViewController> Driver::topController() const {
    if (auto nav = frontNavigation()) return nav->topViewController();
    return frontController();
}

int Driver::selectedTab() const {
    auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(rootController());
    return tabs ? tabs->selectedIndex() : -1;
}

std::string Driver::title() const {
    if (auto nav = frontNavigation()) {
        auto bar = nav->navigationBar();
        return bar->isHidden() ? std::string() : bar->displayedTitle();
    }
    auto front = frontController();
    return front ? front->title() : std::string();
}

std::vector<kits::ProgressHUD::Notice> Driver::toasts() const {
    return kits::ProgressHUD::noticeHistory();
}

std::vector<ui::AlertView::Record> Driver::alerts() const {
    return ui::AlertView::history();
}

std::vector<std::shared_ptr<ui::AlertView>> Driver::standingAlerts() const {
    return ui::AlertView::visibleAlerts();
}

const std::vector<std::string>& Driver::openedURLs() const {
    return ui::Application::shared().openedURLs();
}

const std::vector<kits::PushClient::Record>& Driver::pushRecords() const {
    return kits::PushClient::shared().records();
}

const std::vector<kits::ShareKit::ShareRecord>& Driver::shares() const {
    return kits::ShareKit::shared().shares();
}

std::vector<net::RequestRecord> Driver::requestLog() const {
    auto client = foundation::Environment::current().httpClient;
    return client ? client->requestLog() : std::vector<net::RequestRecord>{};
}

foundation::UserDefaults& Driver::userDefaults() const {
    return *foundation::Environment::current().userDefaults;
}

void Driver::resetUserDefaults() {
    auto& defaults = userDefaults();
    nlohmann::json all = defaults.dictionaryRepresentation();
    for (auto it = all.begin(); it != all.end(); ++it)
        defaults.removeObjectForKey(it.key());
    defaults.synchronize();
}

bool Driver::snapshot(const std::string& path) {
    auto w = window();
    if (!w || !snapshotHook()) return false;
    w->layoutIfNeeded();
    return snapshotHook()(*w, path);
}

void Driver::setSnapshotHook(SnapshotHook hook) {
    snapshotHook() = std::move(hook);
}

bool Driver::hasSnapshotHook() {
    return static_cast<bool>(snapshotHook());
}

} // namespace harness
