#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

struct Mix_Chunk;

namespace shell {

class MixerLibrary;

// Plays sound files aloud through SDL2_mixer for the desktop window. The mixer library is loaded and
// opened on the first sound, not before; where it or an audio device cannot be had (a server, a
// virtual display) that is said once in the log and every later sound is silently dropped. Decoded
// files are kept for replaying. User-interface thread.
class SdlSound {
public:
    SdlSound();
    ~SdlSound();
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // Starts playing the file once; false when it cannot be heard (no device, or a file the mixer
    // cannot read).
    bool play(const std::string& path);
    bool isOpen() const { return m_state == State::Open; }

private:
    enum class State { Closed, Open, Unavailable };

    bool open();
    Mix_Chunk* chunk(const std::string& path);

    std::unique_ptr<MixerLibrary> m_mixer;
    State m_state = State::Closed;
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::set<std::string> m_unreadable;
};

} // namespace shell
