#pragma once

#include <SDL_mixer.h>

#include <string>

namespace shell {

// SDL2_mixer and its decoders (MP3, Ogg, FLAC, MIDI, trackers, with PulseAudio and JACK behind them),
// loaded when the first sound is played rather than with the program, so that a window that plays
// nothing keeps none of them in memory. Once loaded it stays for the process's life (its decoders may
// keep allocations of their own until the end, which a leak check must still be able to name). The
// functions are the library's own; user-interface thread.
class MixerLibrary {
public:
    MixerLibrary() = default;
    MixerLibrary(const MixerLibrary&) = delete;
    MixerLibrary& operator=(const MixerLibrary&) = delete;

    // Loads the library once; false with `error` set when it or one of its functions cannot be had.
    bool load(std::string& error);

    decltype(&::Mix_Init) init = nullptr;
    decltype(&::Mix_Quit) quit = nullptr;
    decltype(&::Mix_OpenAudio) openAudio = nullptr;
    decltype(&::Mix_CloseAudio) closeAudio = nullptr;
    decltype(&::Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&::Mix_LoadWAV_RW) loadWAV = nullptr;
    decltype(&::Mix_FreeChunk) freeChunk = nullptr;
    decltype(&::Mix_PlayChannelTimed) playChannel = nullptr;
    decltype(&::Mix_HaltChannel) haltChannel = nullptr;

private:
    void* m_handle = nullptr;
};

} // namespace shell
