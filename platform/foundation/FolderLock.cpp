/*
 * Opens or creates the lock file and tries once to lock it; the open descriptor is the lock, and
 * closing it gives the lock up.
 */
#include "platform/foundation/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace foundation {

FolderLock::FolderLock(const std::string& folder) {
    std::string path = (std::filesystem::path(folder) / kFileName).string();
    // Close-on-exec keeps a program started from this process from inheriting the descriptor, and
    // with it the lock.
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        m_error = "cannot open " + path + ": " + std::strerror(errno);
        return;
    }
    // Non-blocking, so a lock held elsewhere is reported at once instead of waited for.
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        m_outcome = Outcome::Locked;
        return;
    }
    m_outcome = errno == EWOULDBLOCK ? Outcome::InUse : Outcome::Failed;
    m_error = m_outcome == Outcome::InUse
                  ? "the data folder " + folder + " is in use by another running instance"
                  : "cannot lock " + path + ": " + std::strerror(errno);
    ::close(m_fd);
    // Keeps the destructor from closing the descriptor a second time.
    m_fd = -1;
}

FolderLock::~FolderLock() {
    if (m_fd >= 0) ::close(m_fd);
}

} // namespace foundation
