#pragma once

#include <string>
#include <vector>

namespace kits {

// Plays a sound file once, headlessly recording what was played.
class SoundPlayer {
public:
    explicit SoundPlayer(std::string path) : m_path(std::move(path)) {}

    bool prepareToPlay() { return !m_path.empty(); }
    void play();
    const std::string& path() const { return m_path; }

    // Every file played, oldest first.
    static std::vector<std::string>& played();

private:
    std::string m_path;
};

} // namespace kits
