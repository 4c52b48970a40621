#pragma once

#include "platform/ui/FolderListing.h"
#include "platform/ui/Size.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class Image;

// Finds the application's resources by the names screens use. An image name may carry an extension
// (".png", ".jpg") and a scale suffix ("@2x", "@3x") or neither: "箭头@2x.png", "箭头" and "箭头.png"
// all find the same picture. Files are looked for in the search folders; an image listed in the
// manifest but without a file is an empty image of the listed size, so screens lay out alike.
class ResourceResolver {
public:
    // The resolver in use (one per process; replaced by tests and at start-up). Until replaced, and
    // again after setCurrent(nullptr), it is the standard resolver.
    static std::shared_ptr<ResourceResolver> current();
    static void setCurrent(std::shared_ptr<ResourceResolver> resolver);
    // A resolver over the application's resource folder (foundation::ResourceFolder): its pictures,
    // its local pages and its picture manifest.
    static std::shared_ptr<ResourceResolver> standard();

    void addSearchFolder(const std::string& folder);
    // Loads a manifest: a JSON object of image base names to [width, height] in points.
    // Returns false (and keeps what it had) when the file is missing or malformed.
    bool loadManifest(const std::string& path);
    void setManifestSize(const std::string& name, Size size);

    std::shared_ptr<const Image> image(const std::string& name);
    // The path of a resource file by name and type ("qvlFAQ", "html"); nothing when absent.
    std::optional<std::string> pathForResource(const std::string& name, const std::string& type) const;

    // "箭头@2x.png" gives "箭头".
    static std::string baseName(const std::string& name);
    // The scale a file name announces: 3 for "@3x", 2 for "@2x", otherwise 1.
    static double scaleOfName(const std::string& fileName);

private:
    std::optional<std::string> findImageFile(const std::string& base);

    std::vector<std::string> m_folders;
    std::vector<FolderListing> m_listings; // one for each search folder, in the same order
    std::map<std::string, Size> m_manifest;
    std::map<std::string, std::shared_ptr<const Image>> m_cache;
};

} // namespace ui
