/*
 * Keeps one process-wide map from class name to factory, which make() looks up and calls for a new
 * screen on each request.
 */
#include "platform/testing/ScreenRegistry.h"

#include <map>

namespace harness {

namespace {

std::map<std::string, ScreenRegistry::Factory>& factories() {
    // Built on first use, so add() also works from static initialisers in other source files.
    static std::map<std::string, ScreenRegistry::Factory> registered;
    return registered;
}

} // namespace

void ScreenRegistry::add(const std::string& className, Factory factory) {
    factories()[className] = std::move(factory);
}

std::shared_ptr<ui::ViewController> ScreenRegistry::make(const std::string& className) {
    // find() leaves the map unchanged for an unknown name, where operator[] would add an empty
    // factory.
    auto found = factories().find(className);
    return found == factories().end() ? nullptr : found->second();
}

bool ScreenRegistry::contains(const std::string& className) {
    return factories().count(className) > 0;
}

std::vector<std::string> ScreenRegistry::names() {
    std::vector<std::string> all;
    for (const auto& [name, factory] : factories())
        all.push_back(name);
    return all;
}

} // namespace harness
