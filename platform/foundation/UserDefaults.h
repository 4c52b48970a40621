#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace foundation {

class RunLoop;

// The persistent key-value store of the application: one JSON object in the file "UserDefaults.json"
// of the data folder. Values are JSON: booleans, texts, numbers, dictionaries, arrays, and dates,
// which are kept as the one-key object {"$date": seconds since the Unix epoch}. A null value stands
// for "absent" (storing null removes the key).
//
// The file is read on first use. A missing file is an empty store; a file that is not a JSON object
// is moved aside as "UserDefaults.json.damaged-YYYYMMDD-HHMMSS" (the machine's local time, whatever
// clock the application runs on) with one log line, and the store starts empty. Writes replace the
// file atomically (temporary file in the same folder, flushed to disk, renamed over the old one,
// folder flushed) on the writer thread of `DefaultsWriter`, so that saving never makes the
// user-interface thread wait for the disk: the values in memory change at once. `synchronize` hands
// the values to the writer at once; other changes are handed over by a task posted to the run loop
// (when one is given). `flush` waits until they are on disk; destruction,
// going to the background and the end of the process flush. Reading the file first waits for the
// writes of the same file still under way. User-interface thread only.
class UserDefaults : public std::enable_shared_from_this<UserDefaults> {
public:
    static constexpr const char* kFileName = "UserDefaults.json";

    explicit UserDefaults(std::string dataFolder, const std::shared_ptr<RunLoop>& runLoop = nullptr);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The application's data folder when none is given: $XDG_DATA_HOME/goldsaving, else
    // $HOME/.local/share/goldsaving; empty when neither variable is set (the caller asks for a folder).
    static std::string defaultDataFolder();

    const std::string& dataFolder() const { return m_folder; }
    std::string filePath() const;
    // The file of the defaults kept in `dataFolder`.
    static std::string filePathIn(const std::string& dataFolder);
    // Waits until the saves of that file handed to the writer so far in this process, also by defaults
    // since destroyed, have ended; false, with the reason in `error`, when the last of them failed
    // (the file then holds what it held before that save).
    static bool lastSaveSucceeded(const std::string& dataFolder, std::string* error = nullptr);

    // The stored value, or null when absent.
    nlohmann::json objectForKey(const std::string& key);
    void setObject(const nlohmann::json& value, const std::string& key);
    void removeObjectForKey(const std::string& key);

    // Text values; numbers are given as their decimal text.
    std::optional<std::string> stringForKey(const std::string& key);
    // true for true, a non-zero number, or the texts "YES", "true" and "1" (any case); else false.
    bool boolForKey(const std::string& key);
    void setBool(bool value, const std::string& key);
    // Numbers, and texts that are wholly a number; 0 otherwise.
    long long integerForKey(const std::string& key);
    void setInteger(long long value, const std::string& key);
    double doubleForKey(const std::string& key);
    void setDouble(double value, const std::string& key);
    std::optional<double> dateForKey(const std::string& key);
    void setDate(double secondsSinceEpoch, const std::string& key);
    // The value when it is a dictionary (an array), else null.
    nlohmann::json dictionaryForKey(const std::string& key);
    nlohmann::json arrayForKey(const std::string& key);

    // Every key and value.
    nlohmann::json dictionaryRepresentation();

    // Hands pending changes to the writer now; false when the last write that has ended failed.
    bool synchronize();
    // Hands pending changes to the writer and waits until the file holds them; false (with a log
    // line) when the file could not be written.
    bool flush();
    // Forgets unsaved changes and reads the file again on next use.
    void reload();

    // The stored form of a date, and the date of a stored value.
    static nlohmann::json dateValue(double secondsSinceEpoch);
    static std::optional<double> dateFromValue(const nlohmann::json& value);

private:
    void ensureLoaded();
    void load();
    void setAsideDamagedFile(const std::string& reason);
    void markChanged();
    void write();

    std::string m_folder;
    std::weak_ptr<RunLoop> m_runLoop;
    nlohmann::json m_values = nlohmann::json::object();
    bool m_loaded = false;
    bool m_dirty = false;
    bool m_saveScheduled = false;
    bool m_written = false; // a save has been handed to the writer
};

} // namespace foundation
