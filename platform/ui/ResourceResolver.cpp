/*
 * Turns image names and resource names into pictures and file paths. An image request is cut down
 * to its base name and looked for in the cache, then in the search folders, then in the manifest;
 * what is found is cached under that base name. Since the cache would hide newer answers, adding a
 * folder or loading a manifest clears it, and setting one size drops that entry alone. Paths of
 * other resources are checked on disk at each call and use neither listings nor cache.
 */
#include "platform/ui/ResourceResolver.h"

#include "platform/foundation/ResourceFolder.h"
#include "platform/ui/Image.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace ui {

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Removes one extension at most, and just in these spellings: "a.png.jpg" becomes "a.png", while
// "a.Png" stays whole.
std::string stripImageExtension(const std::string& name) {
    for (const char* ext : {".png", ".jpg", ".jpeg", ".PNG", ".JPG"})
        if (endsWith(name, ext)) return name.substr(0, name.size() - std::char_traits<char>::length(ext));
    return name;
}

std::shared_ptr<ResourceResolver>& currentResolver() {
    // Built on first use. Returning a reference to the static lets setCurrent replace the shared
    // pointer in place.
    static std::shared_ptr<ResourceResolver> resolver = ResourceResolver::standard();
    return resolver;
}

} // namespace

std::shared_ptr<ResourceResolver> ResourceResolver::current() {
    return currentResolver();
}

void ResourceResolver::setCurrent(std::shared_ptr<ResourceResolver> resolver) {
    // Null builds a fresh standard resolver. Callers that still hold the previous one keep it
    // alive.
    currentResolver() = resolver ? std::move(resolver) : standard();
}

std::shared_ptr<ResourceResolver> ResourceResolver::standard() {
    auto resolver = std::make_shared<ResourceResolver>();
    resolver->addSearchFolder(foundation::ResourceFolder::path());
    resolver->addSearchFolder(foundation::ResourceFolder::pagesPath());
    resolver->loadManifest(foundation::ResourceFolder::imageManifestPath());
    return resolver;
}

void ResourceResolver::addSearchFolder(const std::string& folder) {
    m_folders.push_back(folder);
    m_listings.emplace_back(folder);
    m_cache.clear();
}

bool ResourceResolver::loadManifest(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    // With exceptions turned off, a syntax error gives a discarded value, which then fails the
    // is_object() test.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) return false;
    // Entries are gathered apart and merged once all have passed, so a bad entry halfway leaves
    // m_manifest as it was.
    std::map<std::string, Size> entries;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const auto& v = it.value();
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
        entries[baseName(it.key())] = Size{v[0].get<double>(), v[1].get<double>()};
    }
    // Merges over what is there: a repeated base name takes the new size, other names stay.
    for (auto& [name, size] : entries)
        m_manifest[name] = size;
    m_cache.clear();
    return true;
}

void ResourceResolver::setManifestSize(const std::string& name, Size size) {
    m_manifest[baseName(name)] = size;
    m_cache.erase(baseName(name));
}

std::string ResourceResolver::baseName(const std::string& name) {
    std::string base = stripImageExtension(name);
    if (endsWith(base, "@2x") || endsWith(base, "@3x")) base.resize(base.size() - 3);
    return base;
}

double ResourceResolver::scaleOfName(const std::string& fileName) {
    std::string base = stripImageExtension(fileName);
    if (endsWith(base, "@3x")) return 3;
    if (endsWith(base, "@2x")) return 2;
    return 1;
}

std::optional<std::string> ResourceResolver::findImageFile(const std::string& base) {
    namespace fs = std::filesystem;
    // A plain name is looked up in each folder's listing; one inside a subfolder file by file.
    bool plain = base.find('/') == std::string::npos;
    for (FolderListing& listing : m_listings) {
        const std::unordered_set<std::string>* files = plain ? &listing.files() : nullptr;
        // Within a folder "@2x" wins over "@3x", and both over a plain name, whichever extension
        // they have. The folder order counts first: a plain file in an earlier folder beats an
        // "@2x" one in a later folder.
        for (const char* suffix : {"@2x", "@3x", ""})
            for (const char* ext : {".png", ".jpg", ".jpeg"}) {
                std::string file = base + suffix + ext;
                std::error_code error;
                if (files ? files->count(file) > 0
                          : fs::is_regular_file(fs::path(listing.folder()) / file, error))
                    return (fs::path(listing.folder()) / file).string();
            }
    }
    return std::nullopt;
}

std::shared_ptr<const Image> ResourceResolver::image(const std::string& name) {
    if (name.empty()) return nullptr;
    std::string base = baseName(name);
    if (auto cached = m_cache.find(base); cached != m_cache.end()) return cached->second;
    std::shared_ptr<const Image> image;
    if (auto file = findImageFile(base)) image = Image::fromFile(*file);
    // A null picture from an existing file is handled like an absent file and falls back to the
    // manifest.
    if (!image) {
        auto listed = m_manifest.find(base);
        // A miss is not cached, so the same unknown name is searched for again at the next
        // request.
        if (listed == m_manifest.end()) return nullptr;
        image = std::make_shared<Image>(base, std::string(), listed->second, 1.0);
    }
    m_cache[base] = image;
    return image;
}

std::optional<std::string> ResourceResolver::pathForResource(const std::string& name,
                                                             const std::string& type) const {
    namespace fs = std::filesystem;
    std::string file = type.empty() ? name : name + "." + type;
    for (const std::string& folder : m_folders) {
        // With an error code, a failed file check counts as false instead of throwing, and the
        // search goes on to the next folder.
        std::error_code error;
        fs::path candidate = fs::path(folder) / file;
        if (fs::is_regular_file(candidate, error)) return candidate.string();
    }
    return std::nullopt;
}

} // namespace ui
