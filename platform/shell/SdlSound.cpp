/*
 * Plays sound files through a mixer that is opened by the first play and closed by the destructor.
 * The state moves once from Closed to Open or Unavailable and stays there, so a failed opening is
 * neither retried nor logged again. Decoded chunks and unreadable paths are both remembered by
 * path, so each file is loaded at most once.
 */
#include "platform/shell/SdlSound.h"

#include "platform/shell/MixerLibrary.h"

#include "platform/foundation/Log.h"

#include <SDL.h>

namespace shell {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
// At 44100 frames a second, 1024 frames last about 23 ms.
constexpr int kBufferFrames = 1024;
// Sounds that may overlap (each red packet opened plays the jingle anew).
constexpr int kVoices = 8;

} // namespace

SdlSound::SdlSound() : m_mixer(std::make_unique<MixerLibrary>()) {}

SdlSound::~SdlSound() {
    if (m_state != State::Open) return;
    // Channel -1 means all of them; playback is halted before the chunks it reads from are freed.
    m_mixer->haltChannel(-1);
    for (auto& [path, chunk] : m_chunks)
        m_mixer->freeChunk(chunk);
    m_mixer->closeAudio();
    m_mixer->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::open() {
    if (m_state != State::Closed) return m_state == State::Open;
    // Set before the attempts, so that every early return below leaves it in place.
    m_state = State::Unavailable;
    std::string error;
    if (!m_mixer->load(error)) {
        foundation::Log::write("sound: no mixer library, sounds stay silent: " + error);
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        foundation::Log::write(std::string("sound: no audio, sounds stay silent: ") + SDL_GetError());
        return false;
    }
    m_mixer->init(MIX_INIT_MP3);
    if (m_mixer->openAudio(kRate, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
        foundation::Log::write(std::string("sound: no audio device, sounds stay silent: ") + SDL_GetError());
        m_mixer->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_mixer->allocateChannels(kVoices);
    m_state = State::Open;
    return true;
}

Mix_Chunk* SdlSound::chunk(const std::string& path) {
    if (auto it = m_chunks.find(path); it != m_chunks.end()) return it->second;
    if (m_unreadable.count(path)) return nullptr;
    // The 1 hands the opened file to the mixer, which closes it after loading.
    Mix_Chunk* loaded = m_mixer->loadWAV(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!loaded) {
        foundation::Log::write("sound: cannot read " + path + ": " + SDL_GetError());
        m_unreadable.insert(path);
        return nullptr;
    }
    m_chunks[path] = loaded;
    return loaded;
}

bool SdlSound::play(const std::string& path) {
    if (!open()) return false;
    Mix_Chunk* sound = chunk(path);
    // The first -1 takes any free channel, 0 means no repeats and the last -1 sets no time limit.
    // With all kVoices channels busy the result is -1, so play returns false.
    return sound && m_mixer->playChannel(-1, sound, 0, -1) >= 0;
}

} // namespace shell
