/*
 * Resolves resource locations from one process-wide folder string, falling back to the
 * compile-time GOLD_RESOURCE_DIR while that string is empty. Page and manifest paths are built
 * anew on each call, so they follow a later setPath.
 */
#include "platform/foundation/ResourceFolder.h"

#ifndef GOLD_RESOURCE_DIR
#define GOLD_RESOURCE_DIR "resources"
#endif

namespace foundation {

namespace {

std::string& chosenFolder() {
    static std::string folder;
    return folder;
}

} // namespace

std::string ResourceFolder::path() {
    return chosenFolder().empty() ? defaultPath() : chosenFolder();
}

void ResourceFolder::setPath(const std::string& folder) {
    chosenFolder() = folder;
}

std::string ResourceFolder::defaultPath() {
    return GOLD_RESOURCE_DIR;
}

std::string ResourceFolder::pagesPath() {
    return path() + "/pages";
}

std::string ResourceFolder::imageManifestPath() {
    return path() + "/images.json";
}

} // namespace foundation
