#pragma once

#include <string>

namespace foundation {

// The folder of the application's pictures and local pages. By default the folder the build fills
// (resgen's output); the program's start-up or a test may point it elsewhere.
class ResourceFolder {
public:
    static std::string path();
    // An empty folder restores the default.
    static void setPath(const std::string& folder);
    static std::string defaultPath();

    // The local HTML pages ("qvlFAQ.html" ...).
    static std::string pagesPath();
    // The picture sizes for the resource resolver: a JSON object of base names to [width, height].
    static std::string imageManifestPath();
};

} // namespace foundation
