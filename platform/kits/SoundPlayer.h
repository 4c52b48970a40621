#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kits {

// Plays a sound file once. Every file played is recorded (tests and scripts read the record); where
// an output is installed (the desktop window's speaker) the file is handed to it too.
class SoundPlayer {
public:
    using Output = std::function<void(const std::string& path)>;

    explicit SoundPlayer(std::string path) : m_path(std::move(path)) {}

    bool prepareToPlay() { return !m_path.empty(); }
    void play();
    const std::string& path() const { return m_path; }

    // Every file played, oldest first.
    static std::vector<std::string>& played();
    // Installs where sounds are heard (user-interface thread); an empty output plays nothing aloud.
    static void setOutput(Output output);

private:
    std::string m_path;
};

} // namespace kits
