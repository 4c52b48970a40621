#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace foundation {

// Writes the user defaults' files on a thread of its own, so that the thread that saves never waits
// for the disk. Each file is replaced atomically (`writeFileAtomically`: temporary file, fsync,
// rename, folder fsync). Of the saves handed over for one path only the newest still waiting is
// written, so a burst of changes costs one write. `flush` waits until a path's saves are on disk;
// the writer flushes everything before it goes (at process exit). A failed write is logged.
class DefaultsWriter {
public:
    static DefaultsWriter& shared();

    DefaultsWriter() = default;
    ~DefaultsWriter();
    DefaultsWriter(const DefaultsWriter&) = delete;
    DefaultsWriter& operator=(const DefaultsWriter&) = delete;

    // Hands over the bytes the file at `path` is to hold; returns at once.
    void save(const std::string& path, std::string bytes);
    // Waits until every save handed over for `path` has been written; false, with the reason in
    // `error`, when the last one failed.
    bool flush(const std::string& path, std::string* error = nullptr);
    // Whether the last write of `path` that has ended succeeded (true when none has); does not wait.
    bool lastWriteSucceeded(const std::string& path);

private:
    void run();
    bool busyWith(const std::string& path) const;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_written;
    std::map<std::string, std::string> m_pending; // path -> newest bytes not yet taken
    std::string m_writing;                        // the path being written, or empty
    std::map<std::string, std::string>
        m_lastError; // path -> why its last write failed, empty when it did not
    bool m_stopping = false;
    std::thread m_thread; // started by the first save
};

} // namespace foundation
