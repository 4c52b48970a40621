#include "platform/shell/ScriptRunner.h"

#include "platform/shell/SnapshotWriter.h"

#include "platform/testing/Driver.h"

#include "platform/kits/SoundPlayer.h"
#include "platform/net/HttpClient.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/Settings.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ResourceResolver.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <optional>
#include <sstream>

namespace shell {

namespace {

std::string trim(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// An argument may be written in double quotes (to keep spaces at its ends); inside quotes "\n" is a
// line break and "\\" a backslash.
std::string unquote(const std::string& text) {
    std::string t = trim(text);
    if (t.size() < 2 || t.front() != '"' || t.back() != '"') return t;
    std::string out;
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
        if (t[i] == '\\' && i + 2 < t.size() && (t[i + 1] == 'n' || t[i + 1] == '\\')) {
            out += t[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += t[i];
        }
    }
    return out;
}

// "LEFT = RIGHT" split at the first " = ".
bool splitAssignment(const std::string& argument, std::string& left, std::string& right) {
    auto at = argument.find(" = ");
    if (at == std::string::npos) return false;
    left = unquote(argument.substr(0, at));
    right = unquote(argument.substr(at + 3));
    return true;
}

bool parseNumber(const std::string& text, double& value) {
    std::istringstream in(text);
    in >> value;
    return !in.fail() && in.eof();
}

// A count from 1 ("#3" or "3"), as scripts number the controls on screen; 0 when it is none.
std::size_t parseOrdinal(std::string text) {
    if (!text.empty() && text[0] == '#') text.erase(0, 1);
    double value = 0;
    if (!parseNumber(text, value) || value < 1 || value != static_cast<double>(static_cast<long>(value)))
        return 0;
    return static_cast<std::size_t>(value);
}

} // namespace

std::string ScriptResult::summary(const std::string& scriptName) const {
    if (passed) return scriptName + ": passed (" + std::to_string(commandsRun) + " commands)";
    return scriptName + ":" + std::to_string(failedLine) + ": " + failedCommand + ": " + message;
}

ScriptRunner::ScriptRunner(harness::Driver& driver, std::ostream* trace)
    : m_driver(driver), m_trace(trace), m_toastCursor(driver.toasts().size()),
      m_soundCursor(kits::SoundPlayer::played().size()) {
    // Scripts write their snapshots through the renderer.
    if (!harness::Driver::hasSnapshotHook()) SnapshotWriter::installDriverHook();
}

ScriptResult ScriptRunner::runFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        ScriptResult result;
        result.passed = false;
        result.message = "cannot read the script " + path;
        return result;
    }
    return run(in);
}

ScriptResult ScriptRunner::run(std::istream& script) {
    ScriptResult result;
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        std::string command = trim(line);
        if (command.empty() || command[0] == '#') continue;
        // Flushed before the command runs, so that someone watching sees what is being done.
        if (m_trace) *m_trace << number << ": " << echoOf(command) << "\n" << std::flush;
        std::string failure = m_stopCheck && m_stopCheck() ? "stopped before this line" : runLine(command);
        if (failure.empty() && m_afterCommand && !m_afterCommand()) failure = "stopped after this line";
        ++result.commandsRun;
        if (!failure.empty()) {
            result.passed = false;
            result.failedLine = number;
            result.failedCommand = command;
            result.message = failure;
            return result;
        }
    }
    return result;
}

std::string ScriptRunner::runLine(const std::string& line) {
    std::string text = trim(line);
    auto space = text.find_first_of(" \t");
    std::string command = space == std::string::npos ? text : text.substr(0, space);
    std::string argument = space == std::string::npos ? std::string() : trim(text.substr(space));
    return execute(command, argument);
}

std::string ScriptRunner::visibleSummary() const {
    std::string joined;
    for (const auto& t : m_driver.visibleTexts()) {
        if (joined.size() > 300) {
            joined += " …";
            break;
        }
        joined += (joined.empty() ? "" : " | ") + t;
    }
    return "visible: " + (joined.empty() ? std::string("(nothing)") : joined);
}

std::string ScriptRunner::expectToast(const std::string& text) {
    auto toasts = m_driver.toasts();
    for (std::size_t i = m_toastCursor; i < toasts.size(); ++i)
        if (toasts[i].detailText == text || toasts[i].text == text) {
            m_toastCursor = i + 1;
            return {};
        }
    std::string shown;
    for (std::size_t i = m_toastCursor; i < toasts.size(); ++i)
        shown += (shown.empty() ? "" : ", ") +
                 (toasts[i].detailText.empty() ? toasts[i].text : toasts[i].detailText);
    return "no such toast since the last one expected (shown: " + (shown.empty() ? "none" : shown) + ")";
}

std::string ScriptRunner::expectAlert(const std::string& text) {
    for (const auto& alert : m_driver.standingAlerts())
        if (alert->title() == text || alert->message() == text) return {};
    std::string standing;
    for (const auto& alert : m_driver.standingAlerts())
        standing += (standing.empty() ? "" : ", ") + alert->title().value_or("") + "/" +
                    alert->message().value_or("");
    return "no standing alert with this title or message (standing: " +
           (standing.empty() ? "none" : standing) + ")";
}

std::shared_ptr<ui::View> ScriptRunner::findField(const std::string& target, std::string& failure) const {
    std::shared_ptr<ui::View> field;
    if (target.size() > 1 && target[0] == '#') {
        std::size_t order = parseOrdinal(target);
        if (order == 0) {
            failure = "inputs are counted from #1";
            return nullptr;
        }
        field = m_driver.findInput(order - 1);
    } else {
        field = m_driver.findByPlaceholder(target);
        if (!field) field = m_driver.findByText(target);
    }
    if (!field) failure = "no visible input \"" + target + "\"";
    return field;
}

// The line as the trace shows it: text typed into a secure field appears as bullets, one a character.
std::string ScriptRunner::echoOf(const std::string& line) const {
    std::string text = trim(line);
    auto space = text.find_first_of(" \t");
    if (space == std::string::npos) return text;
    const std::string command = text.substr(0, space);
    const std::string argument = trim(text.substr(space));
    std::string target, value, failure;
    if (!splitAssignment(argument, target, value)) return text;
    std::shared_ptr<ui::View> field;
    if (command == "type" || command == "paste") {
        field = findField(target, failure);
    } else if (command == "alert-type") {
        auto alert = m_driver.frontAlert();
        if (std::size_t order = parseOrdinal(target); alert && order > 0)
            field = alert->textFieldAtIndex(static_cast<int>(order) - 1);
    }
    auto input = std::dynamic_pointer_cast<ui::TextField>(field);
    if (!input || !input->secureTextEntry) return text;
    std::string bullets;
    for (unsigned char c : value)
        if ((c & 0xC0) != 0x80) bullets += "•";
    return command + " " + argument.substr(0, argument.find(" = ")) + " = " + bullets;
}

// select FIELD = START,LENGTH
std::string ScriptRunner::select(const std::string& rawArgument) {
    std::string target, range;
    const std::string usage = "write: select FIELD = START,LENGTH";
    if (!splitAssignment(rawArgument, target, range)) return usage;
    auto comma = range.find(',');
    double start = -1, length = -1;
    if (comma == std::string::npos || !parseNumber(trim(range.substr(0, comma)), start) ||
        !parseNumber(trim(range.substr(comma + 1)), length) || start < 0 || length < 0)
        return usage;
    std::string failure;
    auto field = findField(target, failure);
    if (!field) return failure;
    if (m_driver.selectRange(field, static_cast<std::size_t>(start), static_cast<std::size_t>(length)))
        return {};
    return m_driver.lastFailure().empty() ? "the input cannot be selected" : m_driver.lastFailure();
}

// stepper N + / stepper N -
std::string ScriptRunner::stepper(const std::string& argument) {
    auto space = argument.find_last_of(" \t");
    std::string sign = space == std::string::npos ? std::string() : argument.substr(space + 1);
    std::size_t order = space == std::string::npos ? 0 : parseOrdinal(trim(argument.substr(0, space)));
    if (order == 0 || (sign != "+" && sign != "-")) return "write: stepper N + or stepper N -";
    return m_driver.tapStepper(order - 1, sign == "+") ? "" : m_driver.lastFailure();
}

std::string ScriptRunner::expectSound(const std::string& name) {
    const auto& played = kits::SoundPlayer::played();
    for (std::size_t i = m_soundCursor; i < played.size(); ++i)
        if (std::filesystem::path(played[i]).filename() == name) {
            m_soundCursor = i + 1;
            return {};
        }
    return "no sound \"" + name + "\" played since the last one expected";
}

// The topmost visible button or picture showing the named image (a button without a title).
std::string ScriptRunner::tapImage(const std::string& name) {
    const std::string wanted = ui::ResourceResolver::baseName(name);
    auto shows = [&wanted](const std::shared_ptr<const ui::Image>& image) {
        return image && ui::ResourceResolver::baseName(image->name()) == wanted;
    };
    std::shared_ptr<ui::View> found;
    for (const auto& view : m_driver.findByClass("Button")) {
        auto button = std::static_pointer_cast<ui::Button>(view);
        if (shows(button->currentImage()) || shows(button->currentBackgroundImage())) found = view;
    }
    if (!found)
        for (const auto& view : m_driver.findByClass("ImageView"))
            if (shows(std::static_pointer_cast<ui::ImageView>(view)->image())) found = view;
    if (!found) return "no visible button or picture shows \"" + name + "\"";
    return m_driver.tap(found) ? "" : m_driver.lastFailure();
}

// A friend opens the link shared last, as in a browser, and claims a share on its page: asks for an
// SMS code for the number, then sends the number and the code.
std::string ScriptRunner::claimShared(const std::string& argument) {
    std::istringstream words(argument);
    std::string phone, code;
    if (!(words >> phone >> code)) return "write: claim-shared PHONE SMS-CODE";
    const auto& shares = m_driver.shares();
    if (shares.empty() || shares.back().parameters.url.empty()) return "no link has been shared";
    auto http = foundation::Environment::current().httpClient;
    if (!http) return "this run has no network";
    const std::string link = shares.back().parameters.url;
    auto send = [&](const net::FormFields& fields) {
        auto answer = std::make_shared<std::optional<net::HttpResult>>();
        http->post(link, fields, [answer](const net::HttpResult& result) { *answer = result; });
        m_driver.runUntilIdle();
        return answer->value_or(net::HttpResult{});
    };
    if (!send({{"action", "code"}, {"phone", phone}}).succeeded())
        return "the claim page " + link + " does not answer";
    net::HttpResult claim = send({{"action", "claim"}, {"phone", phone}, {"code", code}});
    if (!claim.succeeded()) return "the claim page " + link + " does not answer";
    if (claim.body.find("领取成功") == std::string::npos) return "the claim page gave no share to " + phone;
    return {};
}

// Moves the gateway simulator's clock on through its control API, which it answers beside the gateway
// at the same address; the application's own clock stays where it is.
std::string ScriptRunner::gatewayWait(const std::string& argument) {
    double seconds = 0;
    if (!parseNumber(argument, seconds) || seconds <= 0)
        return "gateway-wait takes seconds, e.g. gateway-wait 86400";
    const auto& environment = foundation::Environment::current();
    if (!environment.httpClient || !environment.settings) return "this run has no network";
    const std::string& base = environment.settings->gatewayBaseURL;
    const auto scheme = base.find("://");
    if (scheme == std::string::npos) return "the gateway address " + base + " is not a web address";
    const std::string origin = base.substr(0, base.find('/', scheme + 3));
    std::ostringstream body;
    body << std::setprecision(15) << "{\"advance\":" << seconds << "}";
    auto answer = std::make_shared<std::optional<net::HttpResult>>();
    environment.httpClient->postBody(origin + "/control/clock", "application/json", body.str(),
                                     [answer](const net::HttpResult& result) { *answer = result; });
    m_driver.runUntilIdle();
    const net::HttpResult result = answer->value_or(net::HttpResult{});
    if (result.succeeded()) return {};
    return "the simulator's clock at " + origin + " did not move (" +
           (result.transportFailed() ? result.error : "HTTP " + std::to_string(result.status)) + ")";
}

// The driver's reason for the last failure, or the given one when it has none.
std::string ScriptRunner::failureOr(const std::string& otherwise) const {
    return m_driver.lastFailure().empty() ? otherwise : m_driver.lastFailure();
}

// Writes the screen as a PNG; a relative path is taken in the snapshot folder, made when missing.
std::string ScriptRunner::snapshot(const std::string& argument) {
    if (argument.empty()) return "write: snapshot FILE";
    std::filesystem::path path(argument);
    if (path.is_relative() && !m_snapshotFolder.empty()) path = m_snapshotFolder / path;
    if (!harness::Driver::hasSnapshotHook()) {
        if (m_trace) *m_trace << "snapshot: no renderer in this build; " << path.string() << " not written\n";
        return {};
    }
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    if (!m_driver.snapshot(path.string())) return "could not write " + path.string();
    if (m_trace) *m_trace << "snapshot: wrote " << path.string() << "\n";
    return {};
}

std::string ScriptRunner::execute(const std::string& command, const std::string& rawArgument) {
    std::string argument = unquote(rawArgument);
    if (command == "tap") {
        if (m_driver.tapText(argument)) return {};
        if (!m_driver.lastFailure().empty()) return m_driver.lastFailure();
        return "no visible \"" + argument + "\" (" + visibleSummary() + ")";
    }
    if (command == "tap-image") return tapImage(argument);
    if (command == "tap-link") return m_driver.tapLink(argument) ? "" : m_driver.lastFailure();
    if (command == "tap-tag") {
        double tag = 0;
        if (!parseNumber(argument, tag)) return "a tag number is needed";
        return m_driver.tap(m_driver.findByTag(static_cast<int>(tag))) ? "" : "no visible view with this tag";
    }
    if (command == "type" || command == "paste") {
        std::string target, value;
        if (!splitAssignment(rawArgument, target, value)) return "write: " + command + " FIELD = TEXT";
        std::string failure;
        auto field = findField(target, failure);
        if (!field) return failure;
        bool done = command == "type" ? m_driver.type(field, value) : m_driver.paste(field, value);
        return done ? "" : "the input does not take text";
    }
    if (command == "select") return select(rawArgument);
    if (command == "open") return m_driver.open(argument) ? "" : m_driver.lastFailure();
    if (command == "toggle") {
        std::size_t order = parseOrdinal(argument);
        if (order == 0) return "switches are counted from 1, e.g. toggle 1";
        return m_driver.toggleSwitch(order - 1) ? "" : m_driver.lastFailure();
    }
    if (command == "stepper") return stepper(argument);
    if (command == "return") {
        auto w = m_driver.window();
        auto responder = w ? w->firstResponder() : nullptr;
        return m_driver.pressReturn(responder) ? "" : "no input is being edited";
    }
    if (command == "alert") {
        if (!m_driver.frontAlert()) return "no alert is standing";
        return m_driver.tapAlertButton(argument) ? "" : "the front alert has no button \"" + argument + "\"";
    }
    if (command == "alert-type") {
        std::string index, value;
        double number = 0;
        if (!splitAssignment(rawArgument, index, value) || !parseNumber(index, number))
            return "write: alert-type FIELD-NUMBER = TEXT";
        return m_driver.typeInAlertField(static_cast<int>(number) - 1, value)
                   ? ""
                   : "the front alert has no such field";
    }
    if (command == "back") return m_driver.goBack() ? "" : "there is no way back on this screen";
    if (command == "tab") return m_driver.selectTab(argument) ? "" : "no tab \"" + argument + "\"";
    if (command == "wait") {
        double seconds = 0;
        if (!parseNumber(argument, seconds) || seconds < 0) return "wait takes seconds, e.g. wait 1.5";
        m_driver.advance(seconds);
        return {};
    }
    if (command == "background") {
        m_driver.enterBackground();
        return {};
    }
    if (command == "active") {
        m_driver.becomeActive();
        return {};
    }
    if (command == "pull-down")
        return m_driver.pullDown() ? "" : failureOr("nothing on screen scrolls vertically");
    if (command == "pull-up")
        return m_driver.pullUp() ? "" : failureOr("nothing on screen scrolls vertically");
    if (command == "scroll-to") return m_driver.scrollTo(argument) ? "" : m_driver.lastFailure();
    if (command == "page") {
        double pages = 1;
        if (!argument.empty() && !parseNumber(argument, pages)) return "page takes a count, e.g. page -1";
        return m_driver.page(static_cast<int>(pages)) ? "" : failureOr("no pager on screen");
    }
    if (command == "draw") return m_driver.drawPattern(argument) ? "" : "no gesture grid on screen";
    if (command == "expect")
        return m_driver.findByText(argument) ? "" : "not visible (" + visibleSummary() + ")";
    if (command == "expect-no") return m_driver.findByText(argument) ? "still visible" : "";
    if (command == "expect-page") return m_driver.pageShows(argument) ? "" : "no web page on screen shows it";
    if (command == "expect-toast") return expectToast(argument);
    if (command == "expect-title") {
        std::string shown = m_driver.title();
        return shown == argument ? "" : "the title is \"" + shown + "\"";
    }
    if (command == "expect-alert") return expectAlert(argument);
    if (command == "expect-sound") return expectSound(argument);
    if (command == "claim-shared") return claimShared(argument);
    if (command == "gateway-wait") return gatewayWait(argument);
    if (command == "snapshot") return snapshot(argument);
    return "unknown command";
}

} // namespace shell
