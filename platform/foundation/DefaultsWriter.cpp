/*
 * Saves go into a map of pending bytes by path, from which one background thread takes an entry at
 * a time, writes it with the mutex released and records the result for `flush` and
 * `lastWriteSucceeded`. The mutex guards the map, the path being written, the recorded errors and
 * the stop flag.
 */
#include "platform/foundation/DefaultsWriter.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Log.h"

namespace foundation {

DefaultsWriter& DefaultsWriter::shared() {
    static DefaultsWriter writer;
    return writer;
}

DefaultsWriter::~DefaultsWriter() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that the thread cannot check its condition, miss the change and
        // then sleep through the wake-up.
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

void DefaultsWriter::save(const std::string& path, std::string bytes) {
    {
        std::lock_guard lock(m_mutex);
        m_pending[path] = std::move(bytes);
        if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_one();
}

bool DefaultsWriter::flush(const std::string& path, std::string* error) {
    std::unique_lock lock(m_mutex);
    // A save for the same path that arrives during the wait prolongs it.
    m_written.wait(lock, [&] { return !busyWith(path); });
    auto it = m_lastError.find(path);
    if (it == m_lastError.end() || it->second.empty()) return true;
    if (error) *error = it->second;
    return false;
}

bool DefaultsWriter::lastWriteSucceeded(const std::string& path) {
    std::lock_guard lock(m_mutex);
    auto it = m_lastError.find(path);
    return it == m_lastError.end() || it->second.empty();
}

// The caller must hold the mutex. A path stays busy after leaving the pending map, until its write
// has ended.
bool DefaultsWriter::busyWith(const std::string& path) const {
    return m_writing == path || m_pending.count(path) > 0;
}

void DefaultsWriter::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Pending saves are written even when stopping, so that none is lost at exit.
        m_wake.wait(lock, [&] { return m_stopping || !m_pending.empty(); });
        // Reached with nothing pending only when stopping.
        if (m_pending.empty()) return;
        auto next = m_pending.begin();
        std::string path = next->first;
        std::string bytes = std::move(next->second);
        m_pending.erase(next);
        m_writing = path;
        lock.unlock();
        std::string error;
        if (!writeFileAtomically(path, bytes, &error)) Log::write("user defaults: not saved: " + error);
        lock.lock();
        m_writing.clear();
        // Success stores an empty string, which clears the reason of an earlier failure.
        m_lastError[path] = error;
        m_written.notify_all();
    }
}

} // namespace foundation
