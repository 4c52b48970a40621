/*
 * Numbers each commit as it is written and lets threads wait until theirs is on disk, with one
 * thread syncing for all.
 */
#include "gateway/store/CommitSync.h"

#include "platform/foundation/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace gateway {

namespace {

// The last commit the thread wrote: the store's id and the commit's number.
struct LastCommit {
    // 0 means no commit: nextId() starts at 1.
    std::uint64_t store = 0;
    std::uint64_t number = 0;
};
thread_local LastCommit t_lastCommit;

std::uint64_t nextId() {
    static std::atomic<std::uint64_t> count{0};
    return ++count;
}

} // namespace

CommitSync::CommitSync(std::string walPath) : m_walPath(std::move(walPath)), m_id(nextId()) {}

CommitSync::~CommitSync() {
    if (m_fd >= 0) ::close(m_fd);
}

void CommitSync::committed() {
    std::lock_guard lock(m_mutex);
    // The latest number is enough, since waiting for it covers the thread's earlier commits to
    // this store.
    t_lastCommit = {m_id, ++m_written};
}

void CommitSync::waitForThisThread() {
    if (t_lastCommit.store != m_id) return;
    const std::uint64_t mine = t_lastCommit.number;
    t_lastCommit = {};
    std::unique_lock lock(m_mutex);
    while (m_durable < mine) {
        if (m_syncing) {
            m_synced.wait(lock);
            continue;
        }
        // Every commit counted so far has been written: one sync covers them all.
        m_syncing = true;
        // Taken before the sync: if 7 are written now and an 8th arrives meanwhile, only 7 count
        // as durable and the 8th needs another round.
        const std::uint64_t covered = m_written;
        lock.unlock();
        syncLog();
        lock.lock();
        m_syncing = false;
        m_durable = std::max(m_durable, covered);
        m_synced.notify_all();
    }
}

void CommitSync::syncLog() {
    // m_fd needs no mutex here, because m_syncing admits one thread at a time.
    if (m_fd < 0) m_fd = ::open(m_walPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd >= 0 && ::fdatasync(m_fd) == 0) return;
    foundation::Log::write("goldgw: cannot sync " + m_walPath + " (" + std::strerror(errno) +
                           "); syncing every file");
    ::sync();
}

} // namespace gateway
