#pragma once

#include <string>
#include <vector>

namespace fixtures {

// Small pictures drawn for the fixture screens (tab icons, a button background, a JPEG banner),
// written into a folder that a resource resolver then searches.
class FixtureImages {
public:
    // Writes every picture into `folder` and makes a resolver on it the current one.
    static void install(const std::string& folder);
    // The names written, as screens ask for them.
    static std::vector<std::string> names();
};

} // namespace fixtures
