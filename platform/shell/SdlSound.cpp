#include "platform/shell/SdlSound.h"

#include "platform/foundation/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace shell {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
// Sounds that may overlap (each red packet opened plays the jingle anew).
constexpr int kVoices = 8;

} // namespace

SdlSound::~SdlSound() {
    if (m_state != State::Open) return;
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : m_chunks)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::open() {
    if (m_state != State::Closed) return m_state == State::Open;
    m_state = State::Unavailable;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        foundation::Log::write(std::string("sound: no audio, sounds stay silent: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
        foundation::Log::write(std::string("sound: no audio device, sounds stay silent: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kVoices);
    m_state = State::Open;
    return true;
}

Mix_Chunk* SdlSound::chunk(const std::string& path) {
    if (auto it = m_chunks.find(path); it != m_chunks.end()) return it->second;
    if (m_unreadable.count(path)) return nullptr;
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    if (!loaded) {
        foundation::Log::write("sound: cannot read " + path + ": " + Mix_GetError());
        m_unreadable.insert(path);
        return nullptr;
    }
    m_chunks[path] = loaded;
    return loaded;
}

bool SdlSound::play(const std::string& path) {
    if (!open()) return false;
    Mix_Chunk* sound = chunk(path);
    return sound && Mix_PlayChannel(-1, sound, 0) >= 0;
}

} // namespace shell
