/*
 * Keeps the application's settings as one JSON object in memory and passes serialized copies of it
 * to DefaultsWriter, which does the disk work. Keyed reads and changes first go through
 * ensureLoaded; the typed getters build on objectForKey and the typed setters on setObject. A
 * change sets m_dirty, and write clears it when synchronize, flush or the task posted by
 * markChanged hands the text over.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/DefaultsWriter.h"
#include "platform/foundation/JsonReader.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RealClock.h"
#include "platform/foundation/RunLoop.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace foundation {

namespace {

using Json = nlohmann::json;

constexpr const char* kDateTag = "$date";

std::optional<double> numberInText(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtod reports overflow through errno but never resets it, so it is cleared first. "12abc"
    // stops short of the text's end, "1e999" overflows and "inf" is not finite; all three give
    // nothing.
    errno = 0;
    double value = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Texts that are not valid UTF-8 are stored with replacement characters rather than refused.
std::string serialized(const Json& values) {
    return values.dump(1, ' ', false, Json::error_handler_t::replace);
}

// The lengths are compared first because strncasecmp over the length of a alone would accept "ye"
// for "yes".
bool equalsIgnoringCase(const std::string& a, const char* b) {
    return a.size() == std::strlen(b) && ::strncasecmp(a.c_str(), b, a.size()) == 0;
}

} // namespace

UserDefaults::UserDefaults(std::string dataFolder, const std::shared_ptr<RunLoop>& runLoop)
    : m_folder(std::move(dataFolder)), m_runLoop(runLoop) {}

// A task still posted holds only a weak pointer and finds no store any more, so pending changes
// have to be handed over here.
UserDefaults::~UserDefaults() {
    flush();
}

std::string UserDefaults::defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/goldsaving";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/goldsaving";
    return {};
}

std::string UserDefaults::filePath() const {
    return filePathIn(m_folder);
}

std::string UserDefaults::filePathIn(const std::string& dataFolder) {
    // An empty folder gives the bare file name, which is relative to the working directory.
    return dataFolder.empty() ? std::string(kFileName) : dataFolder + "/" + kFileName;
}

bool UserDefaults::lastSaveSucceeded(const std::string& dataFolder, std::string* error) {
    return DefaultsWriter::shared().flush(filePathIn(dataFolder), error);
}

Json UserDefaults::objectForKey(const std::string& key) {
    ensureLoaded();
    auto it = m_values.find(key);
    return it == m_values.end() ? Json() : *it;
}

void UserDefaults::setObject(const Json& value, const std::string& key) {
    ensureLoaded();
    if (value.is_null()) {
        removeObjectForKey(key);
        return;
    }
    m_values[key] = value;
    markChanged();
}

void UserDefaults::removeObjectForKey(const std::string& key) {
    ensureLoaded();
    // Removing an absent key leaves the store clean, so it causes no save.
    if (m_values.erase(key) > 0) markChanged();
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) {
    Json value = objectForKey(key);
    if (value.is_string()) return value.get<std::string>();
    // The number's JSON text is given: 5 becomes "5" and 2.5 becomes "2.5". Booleans fall through
    // to nothing.
    if (value.is_number()) return value.dump();
    return std::nullopt;
}

bool UserDefaults::boolForKey(const std::string& key) {
    Json value = objectForKey(key);
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    if (value.is_string()) {
        auto text = value.get<std::string>();
        return equalsIgnoringCase(text, "yes") || equalsIgnoringCase(text, "true") || text == "1";
    }
    return false;
}

void UserDefaults::setBool(bool value, const std::string& key) {
    setObject(value, key);
}

long long UserDefaults::integerForKey(const std::string& key) {
    Json value = objectForKey(key);
    // Integers are taken directly, since a double cannot hold every integer above 2^53 exactly.
    if (value.is_number_integer()) return value.get<long long>();
    double number = doubleForKey(key);
    // The limit lies just below 2^63, about 9.22e18, beyond which the cast is undefined. The
    // negated test also catches NaN. The text "12.7" gives 12, and 1e19 gives 0.
    if (!(std::fabs(number) < 9.2e18)) return 0;
    return static_cast<long long>(number);
}

void UserDefaults::setInteger(long long value, const std::string& key) {
    setObject(value, key);
}

double UserDefaults::doubleForKey(const std::string& key) {
    Json value = objectForKey(key);
    if (value.is_number()) return value.get<double>();
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) return numberInText(value.get<std::string>()).value_or(0);
    return 0;
}

void UserDefaults::setDouble(double value, const std::string& key) {
    // JSON has no form for NaN or infinities; they would be written as null.
    setObject(std::isfinite(value) ? Json(value) : Json(0.0), key);
}

std::optional<double> UserDefaults::dateForKey(const std::string& key) {
    return dateFromValue(objectForKey(key));
}

void UserDefaults::setDate(double secondsSinceEpoch, const std::string& key) {
    setObject(dateValue(secondsSinceEpoch), key);
}

Json UserDefaults::dictionaryForKey(const std::string& key) {
    Json value = objectForKey(key);
    // A stored date is itself a JSON object, so it is ruled out here: {"$date": 5} gives null.
    return value.is_object() && !dateFromValue(value) ? value : Json();
}

Json UserDefaults::arrayForKey(const std::string& key) {
    Json value = objectForKey(key);
    return value.is_array() ? value : Json();
}

Json UserDefaults::dictionaryRepresentation() {
    ensureLoaded();
    return m_values;
}

bool UserDefaults::synchronize() {
    ensureLoaded();
    if (m_dirty) write();
    // While this object has handed over no save, there is none of its own that can have failed.
    // The answer is about the last write that ended, so a save handed over just above may not be
    // covered yet.
    return !m_written || DefaultsWriter::shared().lastWriteSucceeded(filePath());
}

bool UserDefaults::flush() {
    // No ensureLoaded is needed: a change loads the store before marking it dirty, so a store
    // never used is destroyed without reading its file.
    if (m_dirty) write();
    return !m_written || DefaultsWriter::shared().flush(filePath());
}

void UserDefaults::reload() {
    m_values = Json::object();
    m_loaded = false;
    // A save task already posted then finds nothing to write unless a new change follows.
    m_dirty = false;
}

Json UserDefaults::dateValue(double secondsSinceEpoch) {
    return Json{{kDateTag, secondsSinceEpoch}};
}

std::optional<double> UserDefaults::dateFromValue(const Json& value) {
    // Exactly one key is required, so {"$date": 5, "x": 1} remains an ordinary dictionary.
    if (!value.is_object() || value.size() != 1) return std::nullopt;
    auto it = value.find(kDateTag);
    if (it == value.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

void UserDefaults::ensureLoaded() {
    if (m_loaded) return;
    // Set whatever load finds, so that a missing or damaged file is not tried again at each
    // access.
    m_loaded = true;
    load();
}

void UserDefaults::load() {
    m_values = Json::object();
    DefaultsWriter::shared().flush(filePath()); // what was saved in this process is read back
    // With this process's saves of the file done, a temporary file beside it is one a killed process
    // left unfinished.
    if (int removed = removeStaleTemporaries(filePath()))
        Log::write("user defaults: removed " + std::to_string(removed) + " unfinished save(s)");
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined counts as a missing
    // file.
    if (!std::filesystem::exists(filePath(), ec)) return;
    std::ifstream in(filePath(), std::ios::binary);
    if (!in) {
        Log::write("user defaults: cannot read " + filePath() + "; starting empty");
        return;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Closed before the file may be renamed by setAsideDamagedFile.
    in.close();
    Json parsed = JsonReader::parse(buffer.str());
    if (parsed.is_discarded() || !parsed.is_object()) {
        setAsideDamagedFile(parsed.is_discarded() ? "not JSON" : "not a JSON object");
        return;
    }
    m_values = std::move(parsed);
}

void UserDefaults::setAsideDamagedFile(const std::string& reason) {
    std::string stamp = DateFormatter("yyyyMMdd-HHmmss").stringFromDate(RealClock().now());
    std::string aside = filePath() + ".damaged-" + stamp;
    // A rename would replace an existing file of that name, so a second damaged file within the
    // same second gets the suffix "-2", the next "-3".
    for (int n = 2; std::filesystem::exists(aside); ++n)
        aside = filePath() + ".damaged-" + stamp + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(filePath(), aside, ec);
    if (ec) {
        Log::write("user defaults: " + filePath() + " is damaged (" + reason +
                   ") and could not be moved aside (" + ec.message() + "); starting empty");
        return;
    }
    Log::write("user defaults: " + filePath() + " is damaged (" + reason + "); moved to " + aside +
               "; starting empty");
}

// Changes made before the posted task runs share one save: setting three keys in a row posts one
// task, which writes the final values.
void UserDefaults::markChanged() {
    m_dirty = true;
    if (m_saveScheduled) return;
    auto loop = m_runLoop.lock();
    std::weak_ptr<UserDefaults> self = weak_from_this();
    // weak_from_this is empty unless a shared_ptr owns the store. Without an owner or a run loop
    // nothing is posted, and the change waits for synchronize, flush or destruction.
    if (!loop || self.expired()) return;
    m_saveScheduled = true;
    loop->post([self] {
        if (auto defaults = self.lock()) {
            // Cleared before saving, so that a later change posts a task again.
            defaults->m_saveScheduled = false;
            defaults->synchronize();
        }
    });
}

void UserDefaults::write() {
    DefaultsWriter::shared().save(filePath(), serialized(m_values));
    // Not dirty means handed over, not yet on disk; the outcome is asked of DefaultsWriter by file
    // path.
    m_dirty = false;
    m_written = true;
}

} // namespace foundation
