#include "platform/ui/FolderListing.h"

#include <chrono>

namespace ui {

FolderListing::FolderListing(std::string folder) : m_folder(std::move(folder)) {}

const std::unordered_set<std::string>& FolderListing::files() {
    refresh();
    return m_names;
}

void FolderListing::refresh() {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::file_time_type modified = fs::last_write_time(m_folder, error);
    if (error) {
        m_readAt.reset();
        m_names.clear();
        return;
    }
    if (m_readAt == modified) return;
    m_names.clear();
    for (fs::directory_iterator it(m_folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        if (it->is_regular_file(kind)) m_names.insert(it->path().filename().string());
    }
    // A folder that could not be read whole is read again next time, and so is one changed in the last
    // two seconds: a file system keeps coarse times, so a file added in the same tick leaves the time.
    bool settled = fs::file_time_type::clock::now() - modified > std::chrono::seconds(2);
    if (error || !settled)
        m_readAt.reset();
    else
        m_readAt = modified;
}

} // namespace ui
