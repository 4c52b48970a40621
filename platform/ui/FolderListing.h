#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_set>

namespace ui {

// The regular files of one folder by name, read once and read again only when the folder's modification
// time changes (a file added, removed or renamed), so that asking for a name costs one status call of
// the folder instead of one per file name tried.
class FolderListing {
public:
    explicit FolderListing(std::string folder);

    // The names of the folder's regular files (and links to them); none when it cannot be read.
    const std::unordered_set<std::string>& files();
    const std::string& folder() const { return m_folder; }

private:
    void refresh();

    std::string m_folder;
    std::optional<std::filesystem::file_time_type> m_readAt;
    std::unordered_set<std::string> m_names;
};

} // namespace ui
