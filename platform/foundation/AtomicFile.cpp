/*
 * Replaces a file by writing a sibling temporary, flushing it, renaming it over the target and
 * flushing the folder. Every step that can fail before the rename removes the temporary again. A
 * separate sweep finds temporaries left by a dead process, recognising them by the suffix and
 * random length that the writer also uses.
 */
#include "platform/foundation/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace foundation {

namespace {

constexpr const char* kTemporarySuffix = ".tmp-";
constexpr std::size_t kTemporaryRandomLength = 6; // mkostemp's XXXXXX

// Reads errno, so it must run before any cleanup call that could overwrite it; hence callers
// report first, then close and unlink.
bool fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // A write may accept only part of the bytes, so the loop drops what was taken and goes on
        // with the rest.
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    std::filesystem::path target(path);
    std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    std::error_code ec;
    // The error is not checked here: if the folder is still missing, mkostemp fails and reports
    // it.
    std::filesystem::create_directories(folder, ec);

    // Being beside the target keeps both names on one file system, which rename requires.
    std::string pattern = path + kTemporarySuffix + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return fail(error, "cannot create a temporary file beside " + path);
    ::fchmod(fd, S_IRUSR | S_IWUSR); // mkostemp's mode already; kept explicit, the file may hold secrets
    std::string temporary(name.data());

    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        bool ok = fail(error, "cannot write " + temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return ok;
    }
    if (::close(fd) != 0) {
        bool ok = fail(error, "cannot close " + temporary);
        ::unlink(temporary.c_str());
        return ok;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        bool ok = fail(error, "cannot rename " + temporary + " to " + path);
        ::unlink(temporary.c_str());
        return ok;
    }
    // The rename is durable only once the folder itself is on disk.
    if (!syncFolder(folder)) return fail(error, "cannot flush folder " + folder);
    return true;
}

int removeStaleTemporaries(const std::string& path) {
    std::filesystem::path target(path);
    const std::string prefix = target.filename().string() + kTemporarySuffix;
    std::error_code ec;
    std::filesystem::directory_iterator entries(target.has_parent_path() ? target.parent_path() : ".", ec);
    int removed = 0;
    for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
        const std::string name = entries->path().filename().string();
        // For "prefs.json" the prefix "prefs.json.tmp-" has 15 characters, so only names of
        // exactly 21 that start with it match.
        if (name.size() != prefix.size() + kTemporaryRandomLength || name.rfind(prefix, 0) != 0) continue;
        std::error_code removeError;
        if (std::filesystem::remove(entries->path(), removeError)) ++removed;
    }
    return removed;
}

} // namespace foundation
