#pragma once

#include <string>

namespace foundation {

// An exclusive lock on a data folder for the life of this object, so that two running instances never
// write the same files: a lock file inside the folder, held with flock, released by the kernel when the
// process ends however it ends.
class FolderLock {
public:
    enum class Outcome { Locked, InUse, Failed };

    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Outcome outcome() const { return m_outcome; }
    // Why the lock could not be taken (empty when it was).
    const std::string& error() const { return m_error; }

    static constexpr const char* kFileName = ".lock";

private:
    int m_fd = -1;
    Outcome m_outcome = Outcome::Failed;
    std::string m_error;
};

} // namespace foundation
